#pragma once
// Records what is drawn, so that a benchmark can draw the same list again with no game
// code: once by the drawing the game uses, once straight through SDL's own renderer.
// Pictures drawn while recording are kept alive until the recording is dropped.
namespace DrawRecord {
void Start();  // drops the last recording and starts a new one
void Stop();
int Count();  // things drawn in the recording
void Replay();
// Through SDL's renderer, waiting until SDL has drawn it all.
void ReplayThroughSdl();
void Clear();
}  // namespace DrawRecord
