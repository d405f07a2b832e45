#pragma once
// The virtual screen: the game draws in 1024 by 768 units whatever the window size.
// The units are scaled to fit the window and centred in it, with borders (letterbox)
// on two opposite sides when the aspect ratios differ. The pointer is converted into
// the same units.
#include <string>

// Mode flags of SetVirtualGraphics.
namespace VirtualMode {
inline constexpr int BORDERED = 1;       // clear outside in the border colour, clip inside
inline constexpr int INTEGER_SCALE = 4;  // whole-number scale (at least 1) and offsets
}  // namespace VirtualMode

// Where the virtual screen lies in a window of a given size. Pure arithmetic, so the
// letterbox and the pointer mapping can be checked without a window.
struct TVirtualLayout {
  int windowWidth = 0, windowHeight = 0;   // real pixels
  float virtualWidth = 0, virtualHeight = 0;
  float scale = 1;                         // pixels per unit (the x scale without a mode)
  float scaledWidth = 0, scaledHeight = 0; // the scaled coordinate space across the window
  float offsetX = 0, offsetY = 0;          // the virtual origin inside the scaled space
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // the viewport the set-up leaves

  // Window pixels to virtual units (border areas give values outside the screen).
  float virtualX(float windowX) const;
  float virtualY(float windowY) const;
  // Virtual units to the window pixel whose virtual position, truncated toward zero,
  // gives the unit back whenever such a pixel exists.
  int windowX(float virtualX) const;
  int windowY(float virtualY) const;
};

TVirtualLayout ComputeVirtualLayout(int windowWidth, int windowHeight, float virtualWidth,
                                    float virtualHeight, int mode);

// Set-up for the current window, after every opening of the graphics mode. A mode of 1
// keeps the stored mode; any other value replaces it.
void SetVirtualGraphics(float virtualWidth, float virtualHeight, int mode);
void ReapplyVirtualGraphics(int mode);
void SetBorderColor(int r, int g, int b);
const TVirtualLayout& CurrentVirtualLayout();
int VirtualGraphicsMode();

// Clears the frame: the borders in the border colour (bordered mode), then the
// virtual screen in the clear colour.
void ClsVirtual();

// The pointer in virtual units, and moving it to a virtual position.
float VirtualMouseX();
float VirtualMouseY();
void MoveVirtualMouse(float x, float y);

float VirtualWidth();
float VirtualHeight();

// Origin and viewport in virtual units (the offsets added and removed).
void SetVirtualOrigin(float x, float y);
void GetVirtualOrigin(float& x, float& y);
void SetVirtualViewport(int x, int y, int w, int h);
void GetVirtualViewport(int& x, int& y, int& w, int& h);

// The window icon comes from the desktop entry on Linux: nothing to do here.
void SetWindowIcon(const std::string& programPath);
