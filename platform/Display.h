#pragma once
// The game window and its frame: opening and closing the graphics mode, the scaled
// coordinate space ("virtual resolution") the frame is drawn in, clipping, origin,
// clearing, page flip and window events.
#include <cstdint>
#include <memory>
#include <string>

class TPixmap;

// Opens a window (fullScreen false) or a full-screen mode. Images and fonts loaded
// before survive a close and reopen. False when no mode could be opened.
bool OpenGraphics(int width, int height, bool fullScreen, int refreshHz = 60);
void CloseGraphics();
// Whether an OpenGL renderer name (GL_RENDERER) is a stack that draws on the processor;
// an accelerated renderer on such a stack is passed over for the game's own pipeline.
bool IsSoftwareGlRenderer(const std::string& glRenderer);
bool GraphicsOpen();
int GraphicsWidth();   // real pixels
int GraphicsHeight();
void DesktopSize(int& width, int& height);
void SetWindowTitle(const std::string& title);
// Asks for another window size, as a player dragging its edge would; the new size
// takes effect when the window reports it (the next PollSystem).
void ResizeWindow(int width, int height);

// The scaled coordinate space: drawing coordinates run 0..w by 0..h across the whole
// window. Viewport and origin are given in that space.
void SetVirtualResolution(float w, float h);
float VirtualResolutionWidth();
float VirtualResolutionHeight();
void SetViewport(int x, int y, int w, int h);
void GetViewport(int& x, int& y, int& w, int& h);
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
void SetClsColor(int r, int g, int b);
void GetClsColor(int& r, int& g, int& b);
void Cls();  // clears the viewport in the clear colour

// Presents the frame; limits the rate to the mode's refresh rate (not in test mode).
void Flip();

// Polls the window's event queue: input, focus and close requests.
void PollSystem();
// Takes one pending event off the queue and drops it; false when there was none.
bool DropOneEvent();
bool AppSuspended();     // focus lost or minimised
bool AppTerminate();     // the window was asked to close
void ClearAppTerminate();
void RequestAppTerminate();  // as if the window had been asked to close

void ShowSystemPointer();
void HideSystemPointer();

// Draws the software pipeline has carried out since the start (not those it found
// hidden by what came next): for tests and benchmarks.
long DrawsExecuted();

// The back buffer as a pixel map of the window's real size.
std::shared_ptr<TPixmap> GrabBackBuffer();
