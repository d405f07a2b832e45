#pragma once
// Polled keyboard and mouse. Key codes are Windows virtual-key numbers, the codes the
// game's data and screens use: 8 Backspace, 13 Enter, 27 Esc, 37-40 arrows,
// 48-57 digits, 65-90 letters, 112-123 F1-F12, 160/161 Shift, 162/163 Ctrl, 164/165 Alt.
namespace Key {
inline constexpr int BACKSPACE = 8, TAB = 9, ENTER = 13, ESCAPE = 27, SPACE = 32;
inline constexpr int LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40;
inline constexpr int F1 = 112, F4 = 115;
inline constexpr int LSHIFT = 160, RSHIFT = 161, LCONTROL = 162, RCONTROL = 163, LALT = 164, RALT = 165;
}  // namespace Key

int KeyHit(int code);    // hits since the last query of that key; the query consumes them
bool KeyDown(int code);
int GetChar();           // next typed character (8 Backspace, 13 Enter), 0 when none
void FlushKeys();        // forget pending hits, held keys and typed characters

// Mouse buttons: 1 left, 2 right, 3 middle. Positions in real window pixels.
int MouseHit(int button);  // presses since the last query; consumes them
bool MouseDown(int button);
int MouseX();
int MouseY();
void MoveMouse(int x, int y);
void FlushMouse();

// Scaled-space pointer position (real pixels through the virtual resolution).
float ScaledMouseX();
float ScaledMouseY();
void MoveScaledMouse(float x, float y);

// Feeding input, for the platform's event loop and for scripted test input alike.
void InputKeyEvent(int code, bool down);
void InputCharEvent(int ch);
void InputMouseMove(int x, int y);
void InputMouseButton(int button, bool down);
