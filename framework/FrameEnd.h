#pragma once
// The end of every frame, the same in every screen loop: cursor on top, letterbox,
// page flip, then either the suspend loop or the clear for the next frame. The next
// frame starts from white, alpha 1, alpha blending, scale 1 and rotation 0.
#include <functional>

// skipSuspend: no suspend check (the suspend loop's own frames); drawCursor: the
// mouse's cursor is drawn over the frame.
void EndFrame(bool skipSuspend = false, bool drawCursor = true);
void EndFrameWithCursor();
void EndFrameNoCursor();

// Black rectangles around the virtual screen, then the default drawing state.
void DrawLetterbox();

// What runs at the frame end while the application is suspended; start-up installs
// the suspend loop. Without one the frame just ends.
void SetSuspendLoopHook(std::function<void()> hook);
