/*
 * Asks for the path of a level file, through the system's requester where there is one and
 * otherwise through a typed line in a modal loop of its own. That loop reads keys in step(),
 * repaints the screen underneath, lays the entry over it and ends the frame, until step() gives a
 * nonzero result. The typed name then goes through LevelPathInFolder, which turns it into a path
 * or refuses it.
 */
#include "editor/TPathEntry.h"

#include <filesystem>

#include "editor/TEditor.h"
#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "platform/Draw.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "framework/UpdateCommon.h"
#include "framework/Paths.h"

namespace {
constexpr int ENTER = 13, BACKSPACE = 8, ESCAPE = 27;
}

TPathEntry::TPathEntry(std::string promptText, TEkran* screen) : prompt(std::move(promptText)), underneath(screen) {}

std::string TPathEntry::run() {
  // Characters still queued from before the prompt would otherwise show up as typed text.
  while (GetChar() != 0) {
  }
  int result = 0;
  while (result == 0) {
    UpdateCommon(0);
    result = step();
    if (underneath) underneath->draw();
    draw();
    EndFrame();
  }
  // Nothing typed here may reach the editor's keys afterwards.
  FlushKeys();
  // Enter on an empty line gives "" as well, so callers cannot tell it from a cancel.
  return result > 0 ? text : std::string();
}

int TPathEntry::step() {
  if (KeyHit(Key::ESCAPE)) return -1;
  // Several characters can arrive within one frame, so the queue is emptied each time. The Enter
  // key is tested only after this loop, or the last letters typed before it could be lost.
  for (int ch; (ch = GetChar()) != 0;) {
    if (ch == ENTER) return 1;
    if (ch == ESCAPE) return -1;
    if (ch == BACKSPACE) {
      // Only ASCII gets into the text, so dropping one byte removes one whole character.
      if (!text.empty()) text.pop_back();
    } else if (ch >= 32 && ch < 127 && text.size() < MAX_LENGTH) {
      text += static_cast<char>(ch);
    }
  }
  if (KeyHit(Key::ENTER)) return 1;
  return 0;
}

void TPathEntry::draw() const {
  // The screen underneath may leave any drawing state behind, so all of it is set again here.
  SetScale(1, 1);
  SetRotation(0);
  SetBlend(Blend::ALPHA);
  SetColor(0, 0, 0);
  SetAlpha(0.75f);
  DrawRect(212, 334, 600, 90);
  SetAlpha(1);
  SetColor(255, 255, 255);
  SetImageFont(GetFont(dataRoot + "gfx/fonts/bluehigh.ttf", 14));
  DrawText(prompt, 228, 346);
  DrawText(text + "_", 228, 372);
  DrawText("Enter: OK    Esc: cancel", 228, 398);
}

std::string LevelPathInFolder(const std::string& folder, const std::string& typed) {
  size_t a = typed.find_first_not_of(' '), b = typed.find_last_not_of(' ');
  if (a == std::string::npos) return "";
  std::string name = typed.substr(a, b - a + 1);
  // The bytes must be unsigned: as signed chars, those of accented letters could be negative and
  // fail the c < 32 test.
  for (unsigned char c : name)
    if (c < 32 || c == 127 || c == '/' || c == '\\') return "";
  if (name == "." || name == "..") return "";
  // Any dot counts as an extension: "cave" becomes "cave.lvl", while "cave.2" stays as it is.
  if (name.find('.') == std::string::npos) name += ".lvl";
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  return base + name;
}

std::string AskLevelPath(bool save, const std::string& folder, TEkran* underneath) {
  if (HasFileRequester()) {
    std::error_code ec;
    std::string start = std::filesystem::absolute(folder.empty() ? "." : folder, ec).string();
    if (ec) start = folder;
    if (!start.empty() && start.back() != '/') start += '/';
    return RequestFile(TEditor::REQUESTER_TITLE, TEditor::FILE_FILTER, save, start);
  }
  TPathEntry entry(std::string(save ? "Save the level as (a file in " : "Open the level (a file in ") + folder + "):",
                   underneath);
  const std::string typed = entry.run();
  if (typed.empty()) return "";
  const std::string path = LevelPathInFolder(folder, typed);
  // A cancelled entry has already returned silently, so this notice is for refused names only.
  if (path.empty()) Notify("Type a file name only, without a folder: " + typed);
  return path;
}
