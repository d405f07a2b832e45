/*
 * Keeps the keyboard and mouse state that the game polls. The Input...Event and InputMouse...
 * functions write it, and the query functions read it, with KeyHit, MouseHit and GetChar also
 * consuming what they return. Everything lives in one InputState without locking, so feeding and
 * polling belong on the same thread.
 */
#include "platform/Input.h"

#include <array>
#include <cmath>
#include <deque>

#include "platform/SdlState.h"
#include "platform/TestHost.h"

namespace {

// Indexed directly by key code and button number, so slot 0 stays unused. Hits count presses until
// queried, while held flags follow the latest event.
struct InputState {
  std::array<int, 256> keyHits{};
  std::array<bool, 256> keyHeld{};
  std::deque<int> chars;
  std::array<int, 4> mouseHits{};
  std::array<bool, 4> mouseHeld{};
  int mouseX = 0, mouseY = 0;
};

// Created on first use, so it is ready even if called during static initialisation.
InputState& input() {
  static InputState s;
  return s;
}

// Code 0 is refused because VirtualKeyFromSdl and sidelessKey use it for "no key".
bool validKey(int code) { return code > 0 && code < 256; }
bool validButton(int button) { return button >= 1 && button <= 3; }

// Either side's Shift, Ctrl or Alt also counts as the side-less code (16, 17, 18).
int sidelessKey(int code) {
  switch (code) {
    case Key::LSHIFT:
    case Key::RSHIFT: return 16;
    case Key::LCONTROL:
    case Key::RCONTROL: return 17;
    case Key::LALT:
    case Key::RALT: return 18;
    default: return 0;
  }
}

}  // namespace

namespace gfx {

// Letters, digits and F-keys are contiguous in SDL, so an offset is enough: SDLK_c gives 65 + 2 =
// 67. Unmapped keys give 0, which InputKeyEvent ignores.
int VirtualKeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    // Both Enter keys share code 13, so releasing either one marks it as up.
    case SDLK_KP_ENTER: return 13;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_PRINTSCREEN: return 44;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    // Listed singly because SDL places keypad 0 after keypad 9, so an offset would not work.
    case SDLK_KP_0: return 96;
    case SDLK_KP_1: return 97;
    case SDLK_KP_2: return 98;
    case SDLK_KP_3: return 99;
    case SDLK_KP_4: return 100;
    case SDLK_KP_5: return 101;
    case SDLK_KP_6: return 102;
    case SDLK_KP_7: return 103;
    case SDLK_KP_8: return 104;
    case SDLK_KP_9: return 105;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_LSHIFT: return 160;
    case SDLK_RSHIFT: return 161;
    case SDLK_LCTRL: return 162;
    case SDLK_RCTRL: return 163;
    case SDLK_LALT: return 164;
    case SDLK_RALT: return 165;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
  }
}

}  // namespace gfx

int KeyHit(int code) {
  if (!validKey(code)) return 0;
  int hits = input().keyHits[code];
  input().keyHits[code] = 0;
  return hits;
}

bool KeyDown(int code) { return validKey(code) && input().keyHeld[code]; }

int GetChar() {
  auto& chars = input().chars;
  if (chars.empty()) return 0;
  int c = chars.front();
  chars.pop_front();
  return c;
}

// Clearing the held flags too means that the next down event of a key still pressed counts as a
// new hit.
void FlushKeys() {
  input().keyHits.fill(0);
  input().keyHeld.fill(false);
  input().chars.clear();
}

int MouseHit(int button) {
  if (!validButton(button)) return 0;
  int hits = input().mouseHits[button];
  input().mouseHits[button] = 0;
  return hits;
}

bool MouseDown(int button) { return validButton(button) && input().mouseHeld[button]; }
int MouseX() { return input().mouseX; }
int MouseY() { return input().mouseY; }

// Stores the position at once, so MouseX and MouseY agree before any motion event arrives. The
// real pointer moves only with a window and outside headless runs.
void MoveMouse(int x, int y) {
  input().mouseX = x;
  input().mouseY = y;
  if (gfx::state.window && !TestHost::headless()) SDL_WarpMouseInWindow(gfx::state.window, x, y);
}

// Buttons only; the pointer position is kept.
void FlushMouse() {
  input().mouseHits.fill(0);
  input().mouseHeld.fill(false);
}

// At 2 pixels per unit, a pointer at pixel 300 reads as 150.
float ScaledMouseX() { return input().mouseX / gfx::PixelsPerUnitX(); }
float ScaledMouseY() { return input().mouseY / gfx::PixelsPerUnitY(); }

// Rounds to the nearest pixel; truncating would turn a product of 99.6 into 99.
void MoveScaledMouse(float x, float y) {
  MoveMouse(static_cast<int>(std::lround(x * gfx::PixelsPerUnitX())),
            static_cast<int>(std::lround(y * gfx::PixelsPerUnitY())));
}

void InputKeyEvent(int code, bool down) {
  if (!validKey(code)) return;
  auto& s = input();
  // Only a change from up to down counts, so repeated down events for a held key add no hits.
  if (down && !s.keyHeld[code]) ++s.keyHits[code];
  s.keyHeld[code] = down;
  if (int both = sidelessKey(code)) {
    // Left codes are even and right codes odd, so the partner of 160 is 161 and the reverse.
    int other = (code % 2 == 0) ? code + 1 : code - 1;
    if (down && !s.keyHeld[both]) ++s.keyHits[both];
    // With both Shifts down, releasing 160 leaves 16 held because 161 still is. Pressing the
    // second Shift adds a hit to 161 but none to 16.
    s.keyHeld[both] = down || s.keyHeld[other];
  }
}

void InputCharEvent(int ch) {
  if (ch > 0 && ch < 256) input().chars.push_back(ch);
}

void InputMouseMove(int x, int y) {
  input().mouseX = x;
  input().mouseY = y;
}

// Unlike keys, each down event counts as a hit, even if the button is already held.
void InputMouseButton(int button, bool down) {
  if (!validButton(button)) return;
  auto& s = input();
  if (down) ++s.mouseHits[button];
  s.mouseHeld[button] = down;
}
