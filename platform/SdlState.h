#pragma once
// Internal to platform/: the state shared by the display, drawing, image and font
// files. Nothing outside platform/ includes this header.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/SoftRaster.h"

namespace gfx {

// The window, the renderer and the global drawing state. Plain data only, so that
// images released during program exit may still read it safely.
struct State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The frame is drawn into this texture and copied to the window at each flip, so the
  // back buffer keeps the last frame after a flip and can be read back at any time.
  // Null when the renderer cannot draw into textures; then drawing goes to the window.
  SDL_Texture* frame = nullptr;
  // Software rendering: pictures and fills are drawn by our own pixel pipeline straight
  // into the window's pixels; SDL only presents them.
  bool soft = false;
  // In software mode with a virtual resolution other than the window's size, the frame
  // is drawn at one pixel a unit into this canvas and scaled to the window once, as it
  // is shown or read: every picture is then drawn unscaled, as at 1024 by 768.
  std::vector<uint32_t> canvas;
  int canvasW = 0, canvasH = 0;
  bool canvasOn = false;
  bool canvasDirty = false;  // drawn into since it was last scaled to the window
  // The parts of the window the finished frame changed, and whether the whole window
  // must be shown all the same (new, resized, uncovered).
  std::vector<SDL_Rect> presentRects;
  bool presentAll = true;
  // Bumped whenever a renderer goes away; a texture made for an older renderer is stale.
  int generation = 1;
  bool videoUp = false;
  bool videoFailed = false;
  int windowW = 0, windowH = 0;  // real pixels
  int refreshHz = 60;
  bool fullScreen = false;
  bool pointerVisible = true;
  bool suspended = false;
  bool terminate = false;
  // Frames nobody looks at (a headless tool that reads only the game's state): every
  // draw is dropped before it reaches a pixel.
  bool drawingOff = false;
  uint64_t lastFlip = 0;  // performance counter at the last page flip

  // Scaled coordinate space, viewport and origin in it, clear colour.
  float virtualW = 0, virtualH = 0;
  int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
  SDL_Rect clip{0, 0, 0, 0};  // the viewport in real pixels; empty draws nothing
  float originX = 0, originY = 0;
  int clsR = 0, clsG = 0, clsB = 0;

  // Drawing state.
  int colorR = 255, colorG = 255, colorB = 255;
  float alpha = 1;
  int blend = 3;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
};
inline State state;

// SDL video and events, started on first need; false when no video driver works.
bool EnsureVideo();
// The Windows virtual-key number of an SDL key; 0 for keys the game has no code for.
int VirtualKeyFromSdl(SDL_Keycode key);
// Real window pixels per scaled unit (the pointer's mapping).
float PixelsPerUnitX();
float PixelsPerUnitY();
// Pixels of the frame being drawn per scaled unit: 1 on the canvas, else the window's.
float DrawPixelsPerUnitX();
float DrawPixelsPerUnitY();
// The size of the pixels drawn into: the canvas or the window.
int TargetWidth();
int TargetHeight();
// Sizes the canvas for the window and the virtual resolution (or switches it off).
void UpdateCanvas();
// Draws what is held back and, on the canvas, scales the frame to the window; notes
// the parts of the window that changed.
void FinishFrame();
// The next frame is drawn and shown whole (the pixels may not hold the last one).
void ForgetLastFrame();
// Works out the clip rectangle from the viewport and gives it to the renderer.
void ApplyClip();
// Gives a clip rectangle to the renderer; an empty one clips everything away.
void SetSdlClip(const SDL_Rect& clip);
// The renderer's blend mode for the global blend setting.
SDL_BlendMode SdlBlend(int mode);
// Colour modulation (0-255 each) for the global colour, alpha and blend.
SDL_Color DrawColor();

// An image as pixels in memory plus, while a renderer exists, a texture made from them
// on first use after each (re)opening of the display.
class TTextureImage : public TImage, public std::enable_shared_from_this<TTextureImage> {
 public:
  TTextureImage(std::shared_ptr<TPixmap> picture, std::vector<SDL_Rect> cells, int flags);
  ~TTextureImage() override;
  int width() const override { return cellW; }
  int height() const override { return cellH; }
  int frames() const override { return static_cast<int>(cells.size()); }
  int flags() const { return imageFlags; }
  // No pixel of the picture lets anything show through: drawn plainly, it may be copied
  // without blending.
  bool opaque() const { return opaquePicture; }
  // The texture holding a cell and the cell's rectangle within it; null without a renderer.
  SDL_Texture* texture(int frame, SDL_Rect& cell) const;
  // The whole picture for our own pixel pipeline, made on first use, and a cell in it.
  const soft::Picture& softPicture() const;
  const SDL_Rect& cell(int frame) const { return cells[frame]; }

 private:
  void _build() const;
  void _release() const;
  std::shared_ptr<TPixmap> picture;
  std::vector<SDL_Rect> cells;
  int cellW = 0, cellH = 0;
  int imageFlags = 0;
  bool opaquePicture = false;
  // One texture of the whole picture, or one a cell when the picture is too big.
  mutable std::vector<SDL_Texture*> textures;
  mutable int textureGeneration = 0;
  mutable bool perCell = false;
  mutable std::unique_ptr<soft::Picture> softPixels;
};

// One thing drawn: a picture's rectangle, or a fill when image is null, with every
// setting it is drawn with, so that it can be drawn again as it was.
struct DrawOp {
  const TTextureImage* image = nullptr;
  int frame = 0;
  SDL_Rect src{0, 0, 0, 0};  // within the cell
  SDL_FRect dst{0, 0, 0, 0};  // real pixels
  double angle = 0;
  SDL_FPoint center{0, 0};  // relative to dst's corner
  int flip = SDL_FLIP_NONE;
  bool filtered = false;
  SDL_Color color{255, 255, 255, 255};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  // A fill: an upright box on whole pixels, or else a quad (corners in real pixels).
  bool box = false;
  SDL_Rect boxRect{0, 0, 0, 0};
  SDL_FPoint quad[4]{};
  SDL_Rect clip{0, 0, 0, 0};
};

// Draws the op: by our own pixel pipeline in software mode, else (or when asked) through
// SDL's renderer. Ops are recorded first while a recording runs (DrawRecord.h).
void Execute(const DrawOp& op, bool throughSdl = false);
// Draws whatever Execute has held back; called before the window's pixels are read or
// shown.
void FlushDrawing();
inline void (*recordOp)(const DrawOp& op) = nullptr;

// Draws `src` of an image's cell as a quad: its top-left lies at (lx, ly) and its size is
// (lw, lh), both relative to the anchor (ax, ay) in the scaled space (origin already
// added); global scale and rotation turn the quad about the anchor. An opaque source
// drawn with no tint and full alpha is copied without blending, which looks the same.
void DrawTexturedQuad(const TTextureImage& image, int frame, const SDL_Rect& src, float ax, float ay,
                      float lx, float ly, float lw, float lh);

}  // namespace gfx
