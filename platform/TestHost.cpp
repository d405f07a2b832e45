#include "platform/TestHost.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/SdlState.h"
#include "platform/TestScript.h"

namespace {

struct HostState {
  bool headless = false;
  long frames = 0;
  long maxFrames = 0;
  std::string shotDir;
  TTestScript script;
  size_t nextCommand = 0;  // the first command of the script not fed yet
  std::function<void(long)> hook;
};

HostState& host() {
  static HostState s;
  return s;
}

bool switchedOn(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string(v) != "0";
}

void useHeadlessDrivers() {
  // Only defaults: a driver the caller chose explicitly wins.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The window's pixels in plain memory: otherwise SDL backs them with a texture of an
  // OpenGL renderer, which headless means a software GL stack loaded for nothing.
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}

void feed(const TScriptCommand& c) {
  switch (c.op) {
    case ScriptOp::Move: {
      // Virtual-screen coordinates: where the game draws, so add the origin back.
      float x = c.a + gfx::state.originX, y = c.b + gfx::state.originY;
      InputMouseMove(static_cast<int>(std::lround(x * gfx::PixelsPerUnitX())),
                     static_cast<int>(std::lround(y * gfx::PixelsPerUnitY())));
      break;
    }
    case ScriptOp::Down: InputMouseButton(c.a, true); break;
    case ScriptOp::Up: InputMouseButton(c.a, false); break;
    case ScriptOp::KeyDown: InputKeyEvent(c.a, true); break;
    case ScriptOp::KeyUp: InputKeyEvent(c.a, false); break;
    case ScriptOp::Char: InputCharEvent(c.a); break;
    case ScriptOp::Quit: RequestAppTerminate(); break;
    case ScriptOp::Shot: break;  // written before the frame is presented
  }
}

void writeShot(const std::string& name) {
  HostState& h = host();
  if (h.shotDir.empty()) {
    std::cerr << "screenshot \"" << name << "\" skipped: no screenshot folder (LUMBRISE_SHOTS)\n";
    return;
  }
  auto frame = GrabBackBuffer();
  std::string path = h.shotDir + "/" + name;
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) path += ".png";
  CreateFolders(h.shotDir);
  if (!frame || !SavePixmapPNG(*frame, path)) std::cerr << "screenshot not written: " << path << "\n";
}

}  // namespace

namespace TestHost {

void configureFromEnvironment() {
  // Without any display there is nothing to open a window on: run headless as well.
  bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
                   !std::getenv("SDL_VIDEODRIVER");
  enable(switchedOn("LUMBRISE_HEADLESS") || noDisplay, switchedOn("LUMBRISE_VIRTUAL_CLOCK"));
  if (const char* script = std::getenv("LUMBRISE_SCRIPT"); script && *script) {
    if (!loadScript(script)) std::cerr << "test script: problems in " << script << "\n";
  }
  if (const char* shots = std::getenv("LUMBRISE_SHOTS"); shots && *shots) setScreenshotDir(shots);
  if (const char* max = std::getenv("LUMBRISE_MAX_FRAMES"); max && *max)
    setMaxFrames(std::strtol(max, nullptr, 10));
}

void enable(bool headlessMode, bool virtualClockMode) {
  host().headless = headlessMode;
  if (headlessMode) useHeadlessDrivers();
  SetVirtualClock(virtualClockMode);
}

bool headless() { return host().headless; }
bool virtualClock() { return VirtualClockOn(); }
long frameCount() { return host().frames; }

void advanceClock() {
  if (VirtualClockOn()) AdvanceVirtualClock(1000.0 / 60.0);
}

void beforePresent() {
  HostState& h = host();
  for (const TScriptCommand& c : h.script.commands())
    if (c.op == ScriptOp::Shot && c.frame == h.frames) writeShot(c.name);
}

void feedDue() {
  HostState& h = host();
  const auto& list = h.script.commands();
  while (h.nextCommand < list.size() && list[h.nextCommand].frame <= h.frames)
    feed(list[h.nextCommand++]);
}

void onFlip() {
  HostState& h = host();
  advanceClock();
  ++h.frames;
  if (h.hook) h.hook(h.frames);
  feedDue();
  if (h.maxFrames > 0 && h.frames >= h.maxFrames) RequestAppTerminate();
}

void setFrameHook(std::function<void(long frame)> hook) { host().hook = std::move(hook); }

bool loadScript(const std::string& path) {
  std::string text;
  if (!LoadFileBytes(ResolvePath(path), text)) {
    std::cerr << "test script not found: " << path << "\n";
    return false;
  }
  return loadScriptText(text);
}

bool loadScriptText(const std::string& text) {
  HostState& h = host();
  std::vector<std::string> problems;
  bool ok = h.script.parse(text, &problems);
  for (const std::string& p : problems) std::cerr << p << "\n";
  // Commands of frames already past are dropped; those due now (frame 0's at program
  // start) are fed at the next poll.
  h.nextCommand = 0;
  const auto& list = h.script.commands();
  while (h.nextCommand < list.size() && list[h.nextCommand].frame < h.frames) ++h.nextCommand;
  return ok;
}

void setScreenshotDir(const std::string& dir) { host().shotDir = dir; }
void setMaxFrames(long frames) { host().maxFrames = frames; }

void setDrawingOff(bool off) {
  gfx::FlushDrawing();
  gfx::state.drawingOff = off;
  gfx::ForgetLastFrame();
}

}  // namespace TestHost
