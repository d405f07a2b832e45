/*
 * Turns script text into a list of timed input commands. parse() takes the text line by line,
 * reads the "@frame" part itself and hands the rest to parseCommand(), which expands one written
 * command into one or more entries. A bad token makes the helpers answer false, and that answer
 * travels up to parse(), which drops the whole line and goes on with the next. A final sort by
 * frame puts the kept entries in the order they fall due.
 */
#include "platform/TestScript.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {

// A day of play at 60 frames a second is about five million frames; a frame number
// beyond this is a typo, and refusing it keeps "click" (frame + 1) from overflowing.
constexpr long MAX_FRAME = 1000000000;

// The whole token must be a decimal number: "12x" stops at the x and is refused, as are an empty
// token and a leading plus. `out` may already hold the 12 by then, so use it only after a true
// answer.
bool number(const std::string& token, long& out) {
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool intArg(std::istringstream& in, int& out) {
  std::string token;
  long value = 0;
  if (!(in >> token) || !number(token, value) || value < -1000000 || value > 1000000) return false;
  out = static_cast<int>(value);
  return true;
}

// Screenshot names become file names inside the shots folder: no folders, no dot files.
bool safeName(const std::string& name) {
  if (name.empty() || name[0] == '.' || name.size() > 100) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '-' || c == '.';
  });
}

// Reads one command line (without its "@frame") into `out`; false when it is malformed.
bool parseCommand(long frame, std::istringstream& in, std::vector<TScriptCommand>& out) {
  std::string word;
  if (!(in >> word)) return false;
  auto add = [&](long f, ScriptOp op, int a = 0, int b = 0) { out.push_back({f, op, a, b, ""}); };
  int a = 0, b = 0;
  if (word == "move") {
    if (!intArg(in, a) || !intArg(in, b)) return false;
    add(frame, ScriptOp::Move, a, b);
  } else if (word == "down" || word == "up" || word == "click") {
    if (!intArg(in, a) || a < 1 || a > 3) return false;
    if (word == "up") {
      add(frame, ScriptOp::Up, a);
    } else {
      add(frame, ScriptOp::Down, a);
      // "@10 click 1" becomes Down at frame 10 and Up at frame 11, so a frame is drawn with the
      // button held.
      if (word == "click") add(frame + 1, ScriptOp::Up, a);
    }
  } else if (word == "key" || word == "keydown" || word == "keyup") {
    if (!intArg(in, a) || a < 1 || a > 255) return false;
    if (word != "keyup") add(frame, ScriptOp::KeyDown, a);
    if (word != "keydown") add(frame, ScriptOp::KeyUp, a);
  } else if (word == "char") {
    std::string token;
    long code = 0;
    if (!(in >> token)) return false;
    if (token.size() == 1) {
      code = static_cast<unsigned char>(token[0]);
    } else if (!number(token, code) || code < 1 || code > 255) {
      return false;
    }
    add(frame, ScriptOp::Char, static_cast<int>(code));
  } else if (word == "text") {
    std::string rest;
    std::getline(in, rest);
    // Only the one space that ends the command word goes; further spaces are typed, so two spaces
    // before "hi" give a space, h and i.
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    if (rest.empty()) return false;
    for (unsigned char c : rest) add(frame, ScriptOp::Char, c);
    return true;
  } else if (word == "shot") {
    std::string name;
    if (!(in >> name) || !safeName(name)) return false;
    out.push_back({frame, ScriptOp::Shot, 0, 0, name});
  } else if (word == "quit") {
    add(frame, ScriptOp::Quit);
  } else {
    return false;
  }
  // Leftover words spoil the line, though its commands are already in `out`; the caller has to
  // discard them on false.
  std::string extra;
  return !(in >> extra);
}

}  // namespace

bool TTestScript::parse(const std::string& text, std::vector<std::string>* problems) {
  list.clear();
  bool ok = true;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream in(line.substr(start));
    std::string at;
    long frame = -1;
    std::vector<TScriptCommand> parsed;
    in >> at;
    bool good = at.size() > 1 && at[0] == '@' && number(at.substr(1), frame) && frame >= 0 && frame <= MAX_FRAME &&
                parseCommand(frame, in, parsed);
    if (good) {
      list.insert(list.end(), parsed.begin(), parsed.end());
      continue;
    }
    ok = false;
    if (problems) problems->push_back("script line " + std::to_string(lineNumber) + ": " + line);
  }
  // The sort must be stable: "key" puts its press and release on the same frame, and an unstable
  // sort could swap them.
  std::stable_sort(list.begin(), list.end(),
                   [](const TScriptCommand& x, const TScriptCommand& y) { return x.frame < y.frame; });
  return ok;
}
