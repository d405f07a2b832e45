#pragma once
// The name entry: a one-line text typed over the calling screen, letters and digits
// only, at most 15 characters, with a blinking caret. Enter or "ok" confirms a
// non-empty text; Escape or "cancel" answers "//".
#include <functional>
#include <memory>
#include <string>

#include "platform/Font.h"
#include "framework/TEkran.h"

class TEnterText : public TEkran {
 public:
  static constexpr size_t MAX_CHARS = 15;
  static constexpr int BLINK_MS = 500;
  static constexpr const char* CANCELLED = "//";

  std::string entry;
  int64_t time = 0;  // clock value of the next caret blink
  int caretShown = 0;
  FontPtr font;
  FontPtr messageFont;
  int addY = -25;
  // Why the entry cannot be confirmed ("" to accept it); the caller sets it for one
  // run. The reason is shown under the entry until the text changes.
  std::function<std::string(const std::string&)> check;
  std::string refusal;
  // The main menu's fade step, run each frame beneath; the shell fills it.
  std::function<void()> updateBack;

  void setup() override;
  void draw() override;
  void update() override;
  void prepare(TEkran* caller, const std::string& initial, const std::string& title, int noCancel);
  std::string mainloop(TEkran* caller, const std::string& initial, const std::string& title, int noCancel);
  void frame();
  void _drawBack();
  void _drawEntry();
  void _updateEntry();
  void _updateBack();
  void _controlGUI();
  void _controlKeyboard();
  static int charOk(int code);
  void goOk();
  void goCancel();
};

// The game's name entry, created by the start-up.
extern std::unique_ptr<TEnterText> enterText;
