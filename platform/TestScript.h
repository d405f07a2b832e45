#pragma once
// Scripted input for headless runs. A script is plain text, one command a line:
//
//   # a comment; blank lines are ignored
//   @<frame> <command> [arguments]
//
// Frame N is the frame drawn after N page flips (the first frame is 0; at most 10^9). Input due at
// frame N is fed to the input layer right after flip N (frame 0's at the first poll),
// so frame N's own update sees it; a shot at frame N saves frame N as it is presented.
//
//   move x y        pointer to (x, y) on the virtual screen: the scaled coordinate
//                   space minus the drawing origin, i.e. where the game draws
//   down b, up b    mouse button b pressed or released (1 left, 2 right, 3 middle)
//   click b         button b pressed at this frame and released at the next
//   key k           key k (a Windows virtual-key number) pressed and released
//   keydown k, keyup k   key k pressed, or released
//   char c          one typed character: a single character stands for itself, a longer
//                   token is its decimal code (char 13 is Enter, char 08 Backspace: "8" is the digit)
//   text words      the rest of the line typed character by character
//   shot name       the frame saved as name.png in the screenshot folder
//   quit            the window is asked to close
//
// Lines may come in any order; commands of one frame run in the order written.
// A line that cannot be read is reported and skipped.
#include <string>
#include <vector>

enum class ScriptOp { Move, Down, Up, KeyDown, KeyUp, Char, Shot, Quit };

struct TScriptCommand {
  long frame = 0;
  ScriptOp op = ScriptOp::Quit;
  int a = 0, b = 0;  // coordinates, button, key or character
  std::string name;  // screenshot name
};

// A parsed script: the commands in frame order.
class TTestScript {
 public:
  // Replaces the commands; returns false when a line was bad (each one is described
  // in `problems`, and the good lines are kept).
  bool parse(const std::string& text, std::vector<std::string>* problems = nullptr);
  const std::vector<TScriptCommand>& commands() const { return list; }

 private:
  std::vector<TScriptCommand> list;
};
