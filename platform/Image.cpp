/*
 * Turns PNG or JPEG bytes into RGBA pixel maps, cuts those into equal cells and keeps SDL textures
 * for drawing them. File loads pass through DecodePixmap, which picks a decoder by leading bytes;
 * imageOfCells then validates the cell grid, applies the black mask and builds a
 * gfx::TTextureImage. Textures are made lazily on the first texture() call and rebuilt when
 * state.generation changes, so the decoded picture stays in memory as their source. Failures come
 * back as null or false.
 */
#include "platform/Image.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/Files.h"
#include "platform/SdlState.h"

// Negative sides become 0. The buffer is sized from the members w and h, already clamped because
// they are declared before bytes; a 2 by 3 map takes 24 zeroed bytes, which is transparent black.
TPixmap::TPixmap(int width, int height)
    : w(std::max(width, 0)), h(std::max(height, 0)), bytes(static_cast<size_t>(w) * h * 4, 0) {}

// Outside the map this reads as 0, the same value as a transparent black pixel. Stored bytes 11 22
// 33 ff (hex) come back as 0xff112233.
uint32_t TPixmap::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return 0;
  const uint8_t* p = &bytes[(static_cast<size_t>(y) * w + x) * 4];
  return (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

// Writes outside the map are ignored, so callers may draw over the edges without clipping first.
void TPixmap::setPixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  uint8_t* p = &bytes[(static_cast<size_t>(y) * w + x) * 4];
  p[0] = static_cast<uint8_t>(argb >> 16);
  p[1] = static_cast<uint8_t>(argb >> 8);
  p[2] = static_cast<uint8_t>(argb);
  p[3] = static_cast<uint8_t>(argb >> 24);
}

namespace {

// The game's largest picture is a 1024 by 768 screen background. A header claiming
// far more (16384 by 16384 in a 69-byte file) is refused before anything is
// allocated: four times that side, and four megapixels (16 MB decoded) in all.
constexpr uint32_t MAX_PICTURE_SIDE = 4096;
constexpr uint64_t MAX_PICTURE_PIXELS = uint64_t{4} << 20;

// Both limits must hold: 4096 by 1024 is exactly four megapixels and passes, while 4096 by 1025
// has legal sides but too many pixels. The side limit also keeps the later casts to int in range.
bool usableSize(uint32_t width, uint32_t height) {
  return width > 0 && height > 0 && width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE &&
         uint64_t{width} * height <= MAX_PICTURE_PIXELS;
}

// Uses libpng's simplified API in two steps: the first reads only the header, so the size can be
// checked before the pixel buffer exists.
std::shared_ptr<TPixmap> decodePng(const std::string& bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
  // Asking for RGBA makes libpng convert palette, grey and 16-bit files to the layout of TPixmap;
  // files without transparency get alpha 255.
  image.format = PNG_FORMAT_RGBA;
  // Refuse absurd sizes before allocating: a broken header must not eat the memory.
  if (!usableSize(image.width, image.height)) {
    png_image_free(&image);
    return nullptr;
  }
  auto pixmap = std::make_shared<TPixmap>(static_cast<int>(image.width), static_cast<int>(image.height));
  // A row stride of 0 means tightly packed rows, which is how TPixmap stores them. On success
  // libpng releases its own read state, so only the failure path frees it.
  if (!png_image_finish_read(&image, nullptr, pixmap->data(), 0, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  return pixmap;
}

// libjpeg reports fatal errors through a callback that must not return.
struct JpegError {
  // Must stay the first member: jpegFail gets a pointer to mgr and casts it back to the whole
  // JpegError.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// Unwinds out of libjpeg to the setjmp in decodeJpeg, which sees the value 1 and takes the failure
// path.
void jpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Drops libjpeg's warnings and trace messages, so damage it can recover from neither prints
// anything nor stops the decode.
void jpegSilence(j_common_ptr, int) {}

std::shared_ptr<TPixmap> decodeJpeg(const std::string& bytes) {
  jpeg_decompress_struct info;
  JpegError error;
  // The error manager has to be in place before jpeg_create_decompress, which can itself report a
  // fatal error.
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = jpegFail;
  error.mgr.emit_message = jpegSilence;
  // Everything that owns memory lives outside the jump's reach.
  std::shared_ptr<TPixmap> pixmap;
  std::vector<uint8_t> row;
  // Returns 0 when first called and 1 after a jump from jpegFail. Any fatal libjpeg error in the
  // calls below therefore ends here, with the decoder destroyed and null returned.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  // libjpeg reads straight from this buffer without copying it, so bytes must stay alive until
  // decoding ends.
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !usableSize(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  // libjpeg turns CMYK (and YCCK) into nothing but CMYK: convert those here.
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // Adobe's files store the inks inverted (0 = full ink).
  const bool inverted = cmyk && info.saw_Adobe_marker;
  // Greyscale and YCbCr files are converted to RGB by libjpeg, leaving the row loop only two
  // layouts to handle.
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  const size_t channels = cmyk ? 4 : 3;
  if (static_cast<size_t>(info.output_components) != channels) {
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  pixmap = std::make_shared<TPixmap>(static_cast<int>(info.output_width),
                                     static_cast<int>(info.output_height));
  row.resize(static_cast<size_t>(info.output_width) * channels);
  while (info.output_scanline < info.output_height) {
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    uint8_t* out = pixmap->data() + static_cast<size_t>(y) * info.output_width * 4;
    for (size_t x = 0; x < info.output_width; ++x) {
      const uint8_t* in = row.data() + x * channels;
      if (cmyk) {
        // What is left of white under each ink, darkened by the black.
        auto left = [&](int k) { return inverted ? in[k] : 255 - in[k]; };
        const int black = left(3);
        // Multiplies the two remainders and scales back to 0..255; adding 127 rounds to nearest.
        // With 200 left of a colour and 128 left by black, (25600 + 127) / 255 gives 100.
        for (int c = 0; c < 3; ++c) out[x * 4 + c] = static_cast<uint8_t>((left(c) * black + 127) / 255);
      } else {
        out[x * 4] = in[0];
        out[x * 4 + 1] = in[1];
        out[x * 4 + 2] = in[2];
      }
      // JPEG carries no alpha, so each pixel starts opaque; this is also what lets prepared()
      // apply the black mask.
      out[x * 4 + 3] = 255;
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return pixmap;
}

// True when no pixel has alpha below 255, which includes a picture with no pixels. One translucent
// pixel is enough to make it false.
bool opaque(const TPixmap& pixmap) {
  const uint8_t* p = pixmap.data();
  size_t n = static_cast<size_t>(pixmap.width()) * pixmap.height();
  for (size_t i = 0; i < n; ++i)
    if (p[i * 4 + 3] != 255) return false;
  return true;
}

// A masked picture without transparency of its own (a JPEG, an RGB PNG) treats pure
// black as transparent; pictures with an alpha channel keep theirs. Changes the
// picture in place: a decoded picture is not copied again.
std::shared_ptr<TPixmap> prepared(std::shared_ptr<TPixmap> picture, int flags) {
  // The test looks at the pixels and not at the file format, so an RGBA file whose alpha is 255
  // throughout is masked too. Only exact black is cleared; a pixel of 1, 0, 0 stays visible.
  if ((flags & ImageFlags::MASKED) && opaque(*picture)) {
    uint8_t* p = picture->data();
    size_t n = static_cast<size_t>(picture->width()) * picture->height();
    for (size_t i = 0; i < n; ++i)
      if (p[i * 4] == 0 && p[i * 4 + 1] == 0 && p[i * 4 + 2] == 0) p[i * 4 + 3] = 0;
  }
  return picture;
}

// Frame 0 of the result is cell firstCell of the source. A 100 by 64 picture with 32 by 32 cells
// has 3 columns and 2 rows, the last 4 pixel columns being unused; firstCell 4 starts at (32, 32)
// and leaves room for at most 2 cells.
ImagePtr imageOfCells(std::shared_ptr<TPixmap> source, int cellWidth, int cellHeight, int firstCell,
                      int cellCount, int flags) {
  if (!source || cellWidth <= 0 || cellHeight <= 0 || firstCell < 0 || cellCount <= 0) return nullptr;
  int columns = source->width() / cellWidth;
  int rows = source->height() / cellHeight;
  // Compared by subtraction, since firstCell + cellCount could overflow an int for large
  // arguments.
  if (columns == 0 || rows == 0 || cellCount > columns * rows - firstCell) return nullptr;
  std::vector<SDL_Rect> cells;
  for (int i = firstCell; i < firstCell + cellCount; ++i)
    cells.push_back({(i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight});
  // prepared() runs before the constructor, so the opacity the image records already takes the
  // mask into account.
  return std::make_shared<gfx::TTextureImage>(prepared(std::move(source), flags), std::move(cells), flags);
}

}  // namespace

std::shared_ptr<TPixmap> LoadPixmap(const std::string& path) {
  std::string bytes;
  if (!LoadFileBytes(ResolvePath(path), bytes)) return nullptr;
  return DecodePixmap(bytes);
}

// The content decides the format and the file's extension plays no part. The casts to unsigned
// char matter where char is signed: 0xff would otherwise compare as -1.
std::shared_ptr<TPixmap> DecodePixmap(const std::string& bytes) {
  static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngSignature, 8) == 0) return decodePng(bytes);
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
      static_cast<unsigned char>(bytes[1]) == 0xd8 && static_cast<unsigned char>(bytes[2]) == 0xff)
    return decodeJpeg(bytes);
  return nullptr;
}

bool SavePixmapPNG(const TPixmap& pixmap, const std::string& path) {
  if (pixmap.width() == 0 || pixmap.height() == 0) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixmap.width());
  image.height = static_cast<png_uint_32>(pixmap.height());
  image.format = PNG_FORMAT_RGBA;
  // Room for the worst case, so the picture is encoded once (asking for the size
  // first would encode it twice).
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string bytes(size, '\0');
  // size goes in as the buffer's capacity and comes out as the length written, to which the string
  // is then cut.
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixmap.data(), 0, nullptr))
    return false;
  bytes.resize(size);
  return SaveFileBytes(path, bytes);
}

ImagePtr LoadImage(const std::string& path, int flags) {
  auto pixmap = LoadPixmap(path);
  if (!pixmap) return nullptr;
  // The size is read before the call because pixmap is moved away in its argument list.
  const int w = pixmap->width(), h = pixmap->height();
  return imageOfCells(std::move(pixmap), w, h, 0, 1, flags);
}

ImagePtr LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                       int cellCount, int flags) {
  // A failed load needs no check here: imageOfCells returns null for a null source.
  auto pixmap = LoadPixmap(path);
  return imageOfCells(std::move(pixmap), cellWidth, cellHeight, firstCell, cellCount, flags);
}

// Works on a copy, so masking does not change the caller's pixmap and later edits to that pixmap
// do not reach the image.
ImagePtr LoadImageFromPixmap(const TPixmap& pixmap, int flags) {
  return imageOfCells(std::make_shared<TPixmap>(pixmap), pixmap.width(), pixmap.height(), 0, 1, flags);
}

void SetImageHandle(TImage& image, float x, float y) {
  image.handleX = x;
  image.handleY = y;
}

// Centres on one cell, not on the whole strip; a cell 33 pixels wide gets a handle at 16.5.
void MidHandleImage(TImage& image) {
  SetImageHandle(image, image.width() * 0.5f, image.height() * 0.5f);
}

namespace gfx {

// The first cell's size stands for the whole image, as imageOfCells makes all cells equal.
TTextureImage::TTextureImage(std::shared_ptr<TPixmap> source, std::vector<SDL_Rect> cellRects,
                             int flags)
    : picture(std::move(source)), cells(std::move(cellRects)), imageFlags(flags) {
  opaquePicture = picture && ::opaque(*picture);
  if (!cells.empty()) {
    cellW = cells[0].w;
    cellH = cells[0].h;
  }
}

TTextureImage::~TTextureImage() { _release(); }

void TTextureImage::_release() const {
  // Textures of a renderer that is gone were freed with it.
  if (textureGeneration == state.generation && state.renderer)
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  textures.clear();
  textureGeneration = 0;
}

namespace {

// Copies one area of the picture into a new static texture. Null means SDL could not create it,
// for instance because the area exceeds the renderer's size limit.
SDL_Texture* makeTexture(const TPixmap& picture, const SDL_Rect& area, bool filtered) {
  // Textures share the frame's pixel order: a software renderer then blends them on its
  // fast path instead of its generic per-channel one.
  SDL_Texture* t = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, area.w, area.h);
  if (!t) return nullptr;
  // Points at the area's top-left pixel. The source pitch below is the full picture's row while
  // the target's is the area's, which is what cuts a cell out of a wider picture.
  const uint8_t* start = picture.data() + (static_cast<size_t>(area.y) * picture.width() + area.x) * 4;
  std::vector<uint8_t> pixels(static_cast<size_t>(area.w) * area.h * 4);
  SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGBA32, start, picture.width() * 4,
                    SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4);
  SDL_UpdateTexture(t, nullptr, pixels.data(), area.w * 4);
  SDL_SetTextureScaleMode(t, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return t;
}

}  // namespace

// Tries one texture for the whole picture first and falls back to one per cell if that cannot be
// created. The generation is recorded even when creation fails, so a failure is not retried on
// each draw.
void TTextureImage::_build() const {
  _release();
  textureGeneration = state.generation;
  bool filtered = (imageFlags & ImageFlags::FILTERED) != 0;
  SDL_Rect whole{0, 0, picture->width(), picture->height()};
  perCell = false;
  if (SDL_Texture* t = makeTexture(*picture, whole, filtered)) {
    textures.push_back(t);
    return;
  }
  perCell = true;
  // A cell that fails still adds a null entry, keeping the index in textures equal to the frame
  // number.
  for (const SDL_Rect& cell : cells) textures.push_back(makeTexture(*picture, cell, filtered));
}

// Built on first use from the decoded pixels and then kept; it does not depend on the renderer, so
// a generation change leaves it alone.
const soft::Picture& TTextureImage::softPicture() const {
  if (!softPixels) softPixels = std::make_unique<soft::Picture>(picture->data(), picture->width(), picture->height());
  return *softPixels;
}

// Returns the texture holding a frame and sets cell to the part of it to draw. For a null renderer
// or a frame out of range it returns null and leaves cell untouched.
SDL_Texture* TTextureImage::texture(int frame, SDL_Rect& cell) const {
  if (!state.renderer || frame < 0 || frame >= frames()) return nullptr;
  if (textureGeneration != state.generation) _build();
  if (!perCell) {
    cell = cells[frame];
    return textures[0];
  }
  // A per-cell texture holds just its own cell, so the area starts at 0, 0 and not at the cell's
  // place in the picture.
  cell = {0, 0, cellW, cellH};
  return textures[frame];
}

}  // namespace gfx
