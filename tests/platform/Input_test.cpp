/*
 * Checks the input layer by pushing made-up events into SDL's queue, letting PollSystem turn them
 * into key and button states, hit counts, typed characters and window flags, and then querying
 * those. A pushed event has no effect until it is polled, so the steps run push, poll, query.
 * Reading a hit count or a character uses it up, while reading a down state leaves it as it is.
 */
#include "platform/Input.h"

#include <SDL.h>

#include "tests/platform/HeadlessDisplay.h"

namespace {

// Input arrives as SDL events through the platform's own event loop.
class Input : public HeadlessDisplay {
 protected:
  void SetUp() override {
    open(100, 100);
    // Opening a window can queue events of its own. Polling takes them in first, so that the
    // flushes can then forget them; the other way round they would leak into the test.
    PollSystem();
    FlushKeys();
    FlushMouse();
  }
  // Scancode and modifiers stay zero, so the key has to be recognised by its keycode alone.
  static void key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  }
  // The event holds a small fixed array, so a longer text would be cut off.
  static void text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
  static void button(Uint8 b, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = b;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
};

TEST_F(Input, sdlKeysArriveAsWindowsKeyCodes) {
  struct Case {
    SDL_Keycode sym;
    int code;
  } cases[] = {{SDLK_a, 65},         {SDLK_z, 90},      {SDLK_l, 76},       {SDLK_0, 48},
               {SDLK_9, 57},         {SDLK_F1, 112},    {SDLK_F6, 117},     {SDLK_F12, 123},
               {SDLK_LEFT, 37},      {SDLK_UP, 38},     {SDLK_RIGHT, 39},   {SDLK_DOWN, 40},
               {SDLK_RETURN, 13},    {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_BACKSPACE, 8},
               {SDLK_TAB, 9},        {SDLK_SPACE, 32},  {SDLK_LSHIFT, 160}, {SDLK_RSHIFT, 161},
               {SDLK_LCTRL, 162},    {SDLK_RCTRL, 163}, {SDLK_LALT, 164},   {SDLK_RALT, 165},
               {SDLK_DELETE, 46},    {SDLK_KP_5, 101}};
  // Each key is released and its hit read before the next, which matters where two share a code:
  // Return and keypad Enter both give 13.
  for (const Case& c : cases) {
    key(c.sym, true);
    PollSystem();
    EXPECT_TRUE(KeyDown(c.code)) << c.code;
    EXPECT_EQ(KeyHit(c.code), 1) << c.code;
    key(c.sym, false);
    PollSystem();
    EXPECT_FALSE(KeyDown(c.code)) << c.code;
  }
}

TEST_F(Input, hitsCountPressesUntilQueried) {
  for (int i = 0; i < 2; ++i) {
    key(SDLK_a, true);
    key(SDLK_a, false);
  }
  // Two full presses and this one, left held, make the 3 hits expected below.
  key(SDLK_a, true);
  key(SDLK_a, true, true);  // auto-repeat is no new press
  PollSystem();
  EXPECT_EQ(KeyHit(65), 3);
  EXPECT_EQ(KeyHit(65), 0);
  EXPECT_TRUE(KeyDown(65));
  EXPECT_EQ(KeyHit(66), 0);
  // Either Ctrl also counts as the side-less Ctrl.
  key(SDLK_LCTRL, true);
  PollSystem();
  EXPECT_TRUE(KeyDown(17));
  EXPECT_EQ(KeyHit(17), 1);
  // Held keys are forgotten too, although no release was sent for them.
  FlushKeys();
  EXPECT_FALSE(KeyDown(65));
  EXPECT_FALSE(KeyDown(162));

  button(SDL_BUTTON_LEFT, true, 10, 20);
  button(SDL_BUTTON_LEFT, false, 10, 20);
  button(SDL_BUTTON_LEFT, true, 30, 40);
  button(SDL_BUTTON_RIGHT, true, 30, 40);
  PollSystem();
  EXPECT_EQ(MouseHit(1), 2);
  EXPECT_EQ(MouseHit(1), 0);
  EXPECT_TRUE(MouseDown(1));
  EXPECT_TRUE(MouseDown(2));
  EXPECT_FALSE(MouseDown(3));
  // No motion event was pushed: the position comes from the last button event.
  EXPECT_EQ(MouseX(), 30);
  EXPECT_EQ(MouseY(), 40);
  FlushMouse();
  EXPECT_EQ(MouseHit(2), 0);
  EXPECT_FALSE(MouseDown(1));
  // Buttons 0 and 4 and key codes -1 and 1000 lie outside the known ranges and read as not
  // pressed.
  EXPECT_EQ(MouseHit(0), 0);
  EXPECT_EQ(MouseHit(4), 0);
  EXPECT_FALSE(KeyDown(-1));
  EXPECT_EQ(KeyHit(1000), 0);
}

TEST_F(Input, typedCharactersInLatin1WithBackspaceAndEnter) {
  text("a\xc3\xa9\xe2\x82\xac");  // a, e acute, euro sign (not Latin-1: dropped)
  key(SDLK_BACKSPACE, true);
  key(SDLK_BACKSPACE, true, true);  // held: types again
  key(SDLK_RETURN, true);
  key(SDLK_ESCAPE, true);
  PollSystem();
  // The bytes C3 A9 become the single code E9 and the euro sign leaves nothing. Here the
  // auto-repeat does count, giving two 8s, and the final 0 means that no character is left.
  int expected[] = {'a', 0xe9, 8, 8, 13, 27, 0};
  for (int c : expected) EXPECT_EQ(GetChar(), c);
  text("xyz");
  PollSystem();
  FlushKeys();
  EXPECT_EQ(GetChar(), 0);
}

TEST_F(Input, windowEventsSetSuspendAndCloseFlags) {
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  PollSystem();
  EXPECT_TRUE(AppSuspended());
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  PollSystem();
  EXPECT_FALSE(AppSuspended());
  window(SDL_WINDOWEVENT_MINIMIZED);
  PollSystem();
  EXPECT_TRUE(AppSuspended());
  window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_TRUE(DropOneEvent());
  EXPECT_TRUE(AppSuspended()) << "a dropped event is not handled";
  EXPECT_FALSE(DropOneEvent());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  PollSystem();
  EXPECT_TRUE(AppTerminate());
  ClearAppTerminate();
  EXPECT_FALSE(AppTerminate());
  // The minimise still counts here, because the restore meant to end it was dropped. This one is
  // handled, so the test does not end suspended.
  window(SDL_WINDOWEVENT_RESTORED);
  PollSystem();
}

}  // namespace
