#include "framework/TKvdFile.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "framework/StringUtils.h"
#include "platform/Files.h"

namespace {

constexpr const char* ROOT_NAME = "MAINGROUP";
// Deeper nesting than any game file has is taken as a broken file: it keeps writing,
// printing and freeing the tree, which recurse, within the stack.
constexpr size_t MAX_DEPTH = 1000;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Decimal reading as the format defines it: leading white space skipped, the longest
// prefix that forms a number, 0 when there is none. Never locale-dependent, and no
// "inf", "nan" or hexadecimal forms.
double ReadReal(const std::string& text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  bool digitAhead = p < end && (std::isdigit(static_cast<unsigned char>(*p)) ||
                                (*p == '.' && p + 1 < end &&
                                 std::isdigit(static_cast<unsigned char>(p[1]))));
  if (!digitAhead) return 0.0;
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(p, end, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) value = std::strtod(std::string(p, end).c_str(), nullptr);
  (void)ptr;
  return negative ? -value : value;
}

// ReadReal's reading when the text holds a finite number at all.
bool ReadNumber(const std::string& text, double& out) {
  size_t k = 0;
  while (k < text.size() && IsSpace(text[k])) ++k;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
  const bool digit = k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
  const bool pointDigit = k + 1 < text.size() && text[k] == '.' &&
                          std::isdigit(static_cast<unsigned char>(text[k + 1]));
  if (!digit && !pointDigit) return false;
  const double value = ReadReal(text);
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

// Integer reading: white space, optional sign, digits; saturates instead of wrapping.
int64_t ReadInteger(const std::string& text) {
  size_t k = 0;
  while (k < text.size() && IsSpace(text[k])) ++k;
  bool negative = false;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) negative = text[k++] == '-';
  int64_t value = 0;
  constexpr int64_t LIMIT = std::numeric_limits<int64_t>::max() / 10;
  for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) {
    if (value > LIMIT) return negative ? std::numeric_limits<int64_t>::min()
                                       : std::numeric_limits<int64_t>::max();
    value = value * 10 + (text[k] - '0');
  }
  return negative ? -value : value;
}

// Nine significant digits keeping the point and trailing zeros: 0.3f -> 0.300000012.
std::string FormatReal(float value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%#.9g", static_cast<double>(value));
  std::string text = buf;
  for (char& c : text)
    if (c == ',') c = '.';  // a foreign numeric locale must not change the file format
  return text;
}

// How a number value is written: integer form when that loses nothing at 32-bit
// precision, otherwise the stored text. The stored text keeps the blank read after
// "=" or ","; writing it trimmed stops every load-and-save cycle adding one more.
std::string NumberText(const std::string& stored) {
  int64_t asInt = ReadInteger(stored);
  double asReal = ReadReal(stored);
  if (static_cast<double>(static_cast<float>(asInt)) == asReal) return std::to_string(asInt);
  return Trim(stored);
}

// The format has no escapes: these characters would end or split the value.
std::string Storable(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value)
    if (c != '"' && c != '\n' && c != '\r' && c != '=') out += c;
  return out;
}

TKvdGroupPtr NewGroup(const std::string& name) {
  auto group = std::make_shared<TKvdGroup>();
  group->_id = name;
  return group;
}

}  // namespace

// ---- TKvdEntry

std::string TKvdEntry::toTxt() const {
  std::string line = _id + " = ";
  for (size_t k = 0; k < _value.size(); ++k) {
    if (k > 0) line += ", ";
    if (_type == NUMBER_ENTRY)
      line += NumberText(_value[k]);
    else
      line += "\"" + _value[k] + "\"";
  }
  return line;
}

void TKvdEntry::setValue(const std::string& value, int index) {
  if (index < 0) return;
  size_t at = static_cast<size_t>(index);
  if (at < _value.size()) {
    _value[at] = value;
    return;
  }
  std::vector<std::string> old = std::move(_value);
  createArray(index + 1);
  for (size_t k = 0; k < old.size(); ++k) _value[k] = std::move(old[k]);
  _value[at] = value;
}

void TKvdEntry::createArray(int n) { _value.assign(n > 0 ? static_cast<size_t>(n) : 0, ""); }

// ---- TKvdGroup

std::string TKvdGroup::save(const std::string& indent) const {
  std::string text;
  if (!_id.empty()) text += indent + _id + " {\n";
  if (_listaWpisow.empty()) text += "\n";
  for (const auto& entry : _listaWpisow) text += indent + "\t" + entry->toTxt() + "\n";
  for (const auto& group : _listaGrup) text += group->save(indent + "\t");
  if (!_id.empty()) text += indent + "}\n\n";
  return text;
}

void TKvdGroup::showGroup(const std::string& indent) const {
  std::string text = indent + _id + "{\n";
  if (_listaWpisow.empty()) text += "\n";
  for (const auto& entry : _listaWpisow) text += indent + "\t" + entry->toTxt() + "\n";
  std::fputs(text.c_str(), stdout);
  for (const auto& group : _listaGrup) group->showGroup(indent + "\t");
  std::fputs((indent + "}\n").c_str(), stdout);
}

TKvdGroupPtr TKvdGroup::getGroup(const std::string& name) const {
  for (const auto& group : _listaGrup)
    if (EqualsIgnoreCase(group->_id, name)) return group;
  return nullptr;
}

TKvdEntryPtr TKvdGroup::getEntry(const std::string& key) const {
  for (const auto& entry : _listaWpisow)
    if (EqualsIgnoreCase(entry->_id, key)) return entry;
  return nullptr;
}

void TKvdGroup::deleteString(const std::string& key) {
  for (auto it = _listaWpisow.begin(); it != _listaWpisow.end(); ++it) {
    if (EqualsIgnoreCase((*it)->_id, key)) {
      _listaWpisow.erase(it);
      return;
    }
  }
}

void TKvdGroup::setStringEntry(const std::string& key, const std::string& value, int index) {
  if (auto entry = getEntry(key))
    entry->setValue(value, index);
  else
    _addEntry(key, value, index)->_type = TKvdEntry::STRING_ENTRY;
}

void TKvdGroup::setFloatEntry(const std::string& key, const std::string& value, int index) {
  if (auto entry = getEntry(key))
    entry->setValue(value, index);
  else
    _addEntry(key, value, index)->_type = TKvdEntry::NUMBER_ENTRY;
}

TKvdEntryPtr TKvdGroup::_addEntry(const std::string& key, const std::string& value, int index) {
  auto entry = std::make_shared<TKvdEntry>();
  entry->_id = key;
  entry->setValue(value, index);
  _listaWpisow.push_back(entry);
  return entry;
}

// ---- TKvdFile

TKvdFile::TKvdFile() : _grupa(NewGroup("")) {}

void TKvdFile::errorMsg(const std::string& message) {
  std::string line = "Napotkano problem : " + message + "\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

std::string TKvdFile::myTrim(const std::string& text) {
  std::string out = Trim(text);
  for (char& c : out)
    if (c == '*') c = '0';
  return out;
}

void TKvdFile::Load(const std::string& path) {
  _path = path;
  _txt.clear();
  _grupa = NewGroup("");
  std::string resolved = ResolvePath(path);
  std::string bytes;
  if (FileType(resolved) != PathType::File || !LoadFileBytes(resolved, bytes)) {
    errorMsg("Nie znaleziono pliku : " + path);
    return;
  }
  loadFromText(DecodeFileText(bytes), path);
}

void TKvdFile::loadFromText(const std::string& text, const std::string& sourceName) {
  _path = sourceName;
  _grupa = NewGroup("");
  _txt = text;
  if (!_txt.empty() && _txt.back() == '}') _txt += "\n";
  if (!checkGroups(_txt)) return;
  if (TKvdGroupPtr root = readAll(_txt, ROOT_NAME)) _grupa = root;
}

bool TKvdFile::checkGroups(const std::string& text) const {
  int opened = 0;
  int closed = 0;
  bool inQuote = false;
  for (char c : text) {
    if (c == '"')
      inQuote = !inQuote;
    else if (!inQuote && c == '{')
      ++opened;
    else if (!inQuote && c == '}')
      ++closed;
  }
  if (opened == closed) return true;
  errorMsg("Blad nawiasow klamrowych! \"{\" - " + std::to_string(opened) + " \"}\" - " +
           std::to_string(closed));
  return false;
}

// One pass with a stack of open groups. Braces inside double quotes are plain
// characters, as in the brace check, so a value holding one neither opens nor closes
// a group. Null, reported, when the groups nest too deep.
TKvdGroupPtr TKvdFile::readAll(const std::string& text, const std::string& name) const {
  struct Open {
    TKvdGroupPtr group;
    std::string buffer;
    bool equals = false;
  };
  std::vector<Open> stack;
  stack.push_back({NewGroup(name), "", false});
  bool inQuote = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    Open& top = stack.back();
    if (c == '{' && !inQuote) {
      if (stack.size() > MAX_DEPTH) {
        errorMsg("Zbyt gleboko zagniezdzone grupy (ponad " + std::to_string(MAX_DEPTH) +
                 " poziomow)");
        return nullptr;
      }
      auto sub = NewGroup(Trim(top.buffer));
      top.group->_listaGrup.push_back(sub);
      top.buffer.clear();
      top.equals = false;
      stack.push_back({sub, "", false});
    } else if (c == '}' && !inQuote) {
      // Whatever the buffer holds is dropped: an entry on the line of a closing
      // brace is lost, as saved files never have one.
      top.group->_pos = static_cast<int>(i + 1);
      if (stack.size() == 1) break;  // closes nothing: the rest of the text is ignored
      stack.pop_back();
    } else if (c == '\n') {
      // A line without "=" stays in the buffer and becomes the front of the next
      // line's text: this is how a group name stands on the line before its brace.
      if (top.equals) {
        top.group->_listaWpisow.push_back(readEntry(Trim(top.buffer)));
        top.buffer.clear();
        top.equals = false;
      }
    } else {
      if (c == '"') inQuote = !inQuote;
      if (c == '=') top.equals = true;
      top.buffer += c;
    }
  }
  return stack.front().group;
}

TKvdEntryPtr TKvdFile::readEntry(const std::string& line) const {
  auto entry = std::make_shared<TKvdEntry>();
  std::vector<std::string> halves = SplitString(line, "=");
  if (!halves.empty()) entry->_id = Trim(halves[0]);
  // Only the text up to a second "=" is the value.
  std::string valueText = halves.size() > 1 ? halves[1] : "";
  std::string first = Trim(valueText);
  bool number = !first.empty() && ((first[0] >= '0' && first[0] <= '9') || first[0] == '-');
  entry->_type = number ? TKvdEntry::NUMBER_ENTRY : TKvdEntry::STRING_ENTRY;
  for (const std::string& part : SplitStringQuoted(valueText, ",")) {
    if (number) {
      entry->_value.push_back(part);
    } else {
      // Written as blank, quote, text, quote: the text is the third character up to
      // the one before the last, whatever stands there.
      size_t n = CodePointCount(part);
      entry->_value.push_back(n >= 3 ? SubstrCodePoints(part, 2, n - 3) : "");
    }
  }
  return entry;
}

bool TKvdFile::save(const std::string& path) const {
  std::string text;
  for (const auto& group : _grupa->_listaGrup) text += group->save("");
  std::string error;
  if (SaveFileBytes(path, EncodeFileText(text), &error)) return true;
  errorMsg("Nie udalo sie zapisac pliku : " + path + " (" + error + ")");
  return false;
}

TKvdGroupPtr TKvdFile::getGroup(const std::vector<std::string>& parts) const {
  if (parts.empty()) return nullptr;
  TKvdGroupPtr group = _grupa;
  for (size_t k = 0; k + 1 < parts.size() && group; ++k) group = group->getGroup(parts[k]);
  return group;
}

TKvdGroupPtr TKvdFile::getGroupSet(const std::vector<std::string>& parts) {
  if (parts.empty()) return nullptr;
  TKvdGroupPtr group = _grupa;
  for (size_t k = 0; k + 1 < parts.size(); ++k) {
    TKvdGroupPtr next = group->getGroup(parts[k]);
    if (!next) {
      next = NewGroup(parts[k]);
      group->_listaGrup.push_back(next);
    }
    group = next;
  }
  return group;
}

TKvdEntryPtr TKvdFile::getEntry(const std::string& path) const {
  std::vector<std::string> parts = SplitString(path, "::");
  TKvdGroupPtr group = getGroup(parts);
  return group ? group->getEntry(parts.back()) : nullptr;
}

std::string TKvdFile::getString(const std::string& path, int index) const {
  TKvdEntryPtr entry = getEntry(path);
  if (!entry || index < 0 || static_cast<size_t>(index) >= entry->_value.size()) return "";
  return entry->_value[static_cast<size_t>(index)];
}

float TKvdFile::getFloat(const std::string& path, int index, bool dump) const {
  if (dump) {
    if (TKvdGroupPtr group = getGroup(SplitString(path, "::"))) group->showGroup("");
  }
  return static_cast<float>(ReadReal(getString(path, index)));
}

bool TKvdFile::getNumber(const std::string& path, double& out, int index) const {
  TKvdEntryPtr entry = getEntry(path);
  if (!entry || index < 0 || static_cast<size_t>(index) >= entry->_value.size()) return false;
  return ReadNumber(entry->_value[static_cast<size_t>(index)], out);
}

int TKvdFile::getInt(const std::string& path, int lo, int hi, int fallback, int index) const {
  TKvdEntryPtr entry = getEntry(path);
  if (!entry || index < 0 || static_cast<size_t>(index) >= entry->_value.size()) return fallback;
  const std::string& text = entry->_value[static_cast<size_t>(index)];
  double value = 0;
  // Text without a number reads as 0, as getFloat reads it; an infinite one is out of
  // every range.
  if (!ReadNumber(text, value))
    value = std::isfinite(ReadReal(text)) ? 0.0 : std::numeric_limits<double>::infinity();
  int whole = fallback;
  if (!RealToInt(value, lo, hi, whole))
    errorMsg("Liczba poza zakresem " + std::to_string(lo) + ".." + std::to_string(hi) + " : " + path +
             " = " + Trim(text) + " : " + _path);
  return whole;
}

int TKvdFile::getLastRecord(const std::string& path, int first, int cap) const {
  std::vector<std::string> parts = SplitString(path, "::");
  TKvdGroupPtr table = getGroup(parts);
  const int claimed = getInt(path, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!table || claimed < first) return -1;
  const size_t held = std::min(table->_listaGrup.size(), static_cast<size_t>(std::max(cap, 0)));
  const int64_t last = static_cast<int64_t>(first) + static_cast<int64_t>(held) - 1;
  if (claimed <= last) return claimed;
  errorMsg(path + " too large: " + std::to_string(claimed) + " (the table holds records up to " +
           std::to_string(last) + ") : " + _path);
  return static_cast<int>(last);
}

void TKvdFile::setString(const std::string& path, const std::string& value, int index) {
  std::vector<std::string> parts = SplitString(path, "::");
  if (TKvdGroupPtr group = getGroupSet(parts)) group->setStringEntry(parts.back(), Storable(value), index);
}

void TKvdFile::setFloat(const std::string& path, float value, int index) {
  std::vector<std::string> parts = SplitString(path, "::");
  if (TKvdGroupPtr group = getGroupSet(parts)) group->setFloatEntry(parts.back(), FormatReal(value), index);
}

void TKvdFile::removeString(const std::string& path) {
  std::vector<std::string> parts = SplitString(path, "::");
  if (TKvdGroupPtr group = getGroupSet(parts)) group->deleteString(parts.back());
}

void TKvdFile::printAll() const { _grupa->showGroup(""); }

TKvdFilePtr LoadKvdFile(const std::string& path) {
  auto file = std::make_shared<TKvdFile>();
  file->Load(path);
  return file;
}

TKvdFilePtr NewKvdFile() { return std::make_shared<TKvdFile>(); }
