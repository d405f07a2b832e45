/*
 * Makes single-colour JPEGs in memory by repeating one pixel into a row and giving libjpeg that
 * same row for every scanline.
 */
#pragma once
// A flat-coloured JPEG written with libjpeg, so the decoder reads a real file.
#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// One pixel's components (3 for RGB, 4 for CMYK) repeated over the picture.
inline std::string FlatJpegBytes(int w, int h, J_COLOR_SPACE space, const std::vector<uint8_t>& pixel) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = static_cast<int>(pixel.size());
  info.in_color_space = space;
  // Picks its defaults from the input colour space, so that must be set before. It also resets the
  // quality, which therefore comes after.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row;
  for (int x = 0; x < w; ++x) row.insert(row.end(), pixel.begin(), pixel.end());
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // The buffer was allocated by libjpeg, as it started out null, and its final address and size
  // are known only after finishing. The bytes are copied out before it is freed.
  std::string bytes(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  jpeg_destroy_compress(&info);
  return bytes;
}

inline std::string JpegBytes(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  return FlatJpegBytes(w, h, JCS_RGB, {r, g, b});
}
