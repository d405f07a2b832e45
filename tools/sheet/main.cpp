// Lays every picture of the game folder on contact sheets (PNG pages) with
// its file name and size, on a checkerboard so transparency shows, for review.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sheet/BoardPreview.h"
#include "tools/sheet/LayoutPreview.h"

// jpeglib needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

// A cell leaves 40 pixels of height beyond the thumbnail for the two label lines. A full sheet is
// 1260 by 950 pixels.
constexpr int COLS = 6, ROWS = 5, CELL_W = 210, CELL_H = 190, THUMB_W = 190, THUMB_H = 150;

}  // namespace

// Decodes a JPEG into a new surface that the caller must destroy; a file that cannot be opened
// gives null. The standard libjpeg error handler used here ends the process on a fatal decoding
// error instead of returning.
cairo_surface_t* LoadJpegSurface(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  jpeg_decompress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, f);
  jpeg_read_header(&info, TRUE);
  // This must stand between reading the header, which sets the default, and starting the
  // decompression, which fixes it. It ensures three bytes per pixel, as the row buffer expects.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  while (info.output_scanline < info.output_height) {
    // The row number is taken before the read, because reading a line advances output_scanline.
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW rp = row.data();
    jpeg_read_scanlines(&info, &rp, 1);
    // The stride counts bytes, so the offset is applied to the byte pointer before the cast to
    // 32-bit pixels.
    auto* dst = reinterpret_cast<uint32_t*>(data + y * stride);
    // Each pixel is packed with red in the high colour byte: 255, 128, 0 becomes 0xffff8000.
    for (int x = 0; x < w; ++x)
      dst[x] = 0xff000000u | (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(f);
  // cairo has to be told that the pixels were written directly, not through its own drawing calls.
  cairo_surface_mark_dirty(s);
  return s;
}

namespace {

// Fills the area with 10 pixel squares in two greys chosen by the parity of column plus row,
// trimming those at the right and bottom edges.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
  for (int i = 0; i * 10 < w; ++i)
    for (int j = 0; j * 10 < h; ++j) {
      const double g = (i + j) % 2 ? 0.78 : 0.9;
      cairo_set_source_rgb(cr, g, g, g);
      cairo_rectangle(cr, x + i * 10, y + j * 10, std::min(10.0, w - i * 10), std::min(10.0, h - j * 10));
      cairo_fill(cr);
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <game folder> <output folder>\n", argv[0]);
    return 2;
  }
  const fs::path root(argv[1]);
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root / "gfx")) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    // Paths are kept relative to the game folder, so they begin with "gfx/"; the label code below
    // relies on that when it cuts four characters.
    if (ext == ".png" || ext == ".jpg") files.push_back(fs::relative(e.path(), root).string());
  }
  // Directory iteration has no fixed order, so sorting keeps the sheets in the same order from run
  // to run.
  std::sort(files.begin(), files.end());
  // The folder must exist before the first sheet is written, and the previews at the end write
  // into it as well.
  fs::create_directories(argv[2]);
  const size_t perPage = COLS * ROWS;
  for (size_t page = 0; page * perPage < files.size(); ++page) {
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, COLS * CELL_W, ROWS * CELL_H);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (size_t k = 0; k < perPage && page * perPage + k < files.size(); ++k) {
      const std::string& rel = files[page * perPage + k];
      const std::string full = (root / rel).string();
      cairo_surface_t* img = rel.size() > 4 && rel.substr(rel.size() - 4) == ".jpg"
                                 ? LoadJpegSurface(full)
                                 : cairo_image_surface_create_from_png(full.c_str());
      // Cells fill row by row: k = 8 is column 2, row 1, so its corner is at (420, 190).
      const double cx = static_cast<double>(k % COLS) * CELL_W, cy = static_cast<double>(k / COLS) * CELL_H;
      Checker(cr, cx + 10, cy + 5, THUMB_W, THUMB_H);
      int w = 0, h = 0;
      // cairo reports a failed PNG through an error surface, not null, so the status is tested
      // too. Such a picture keeps its cell with the size "0 x 0", and its surface is still
      // destroyed below.
      if (img && cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        w = cairo_image_surface_get_width(img);
        h = cairo_image_surface_get_height(img);
        // small pictures are enlarged (up to 3x) so their detail can be judged
        const double s = std::min({static_cast<double>(THUMB_W) / w, static_cast<double>(THUMB_H) / h, 3.0});
        cairo_save(cr);
        // Centres the scaled picture, so the shift comes before the scaling. A 1024 by 768 picture
        // is scaled by 190 / 1024 to 190 by 142.5 and moves down 3.75.
        cairo_translate(cr, cx + 10 + (THUMB_W - w * s) / 2, cy + 5 + (THUMB_H - h * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
      }
      if (img) cairo_surface_destroy(img);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(cr, 10);
      std::string label = rel.substr(4);  // without "gfx/"
      // Long paths keep their end, where the file name is: three dots and 31 characters make 34
      // again.
      if (label.size() > 34) label = "..." + label.substr(label.size() - 31);
      cairo_move_to(cr, cx + 8, cy + THUMB_H + 18);
      cairo_show_text(cr, label.c_str());
      const std::string dims = std::to_string(w) + " x " + std::to_string(h);
      cairo_move_to(cr, cx + 8, cy + THUMB_H + 31);
      cairo_show_text(cr, dims.c_str());
    }
    char name[64];
    std::snprintf(name, sizeof name, "/sheet-%02zu.png", page + 1);
    cairo_surface_write_to_png(sheet, (std::string(argv[2]) + name).c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(sheet);
  }
  RenderLevelPreviews(argv[1], argv[2]);
  RenderLayoutPreviews(argv[1], argv[2]);
  // The sheet count rounds up: 61 pictures at 30 a page give 90 / 30 = 3.
  std::printf("%zu pictures on %zu sheets in %s\n", files.size(), (files.size() + perPage - 1) / perPage, argv[2]);
  return 0;
}
