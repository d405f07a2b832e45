#pragma once
// Records the SDL rendering calls the game makes while a frame runs, so the same frame
// can be drawn again straight through SDL with no game code: the bare renderer's cost
// for the same draw list. The bench executable defines these SDL entry points itself
// (they pass every call on to SDL); textures freed while recording are kept alive
// until the recording is dropped, so a replay never draws a freed texture.
namespace SdlRecorder {
void start();    // drops the last recording and starts a new one
void stop();
void replay();   // the recorded calls, in order, through SDL
void clear();    // drops the recording and frees the textures it kept
int calls();     // calls in the recording
}  // namespace SdlRecorder
