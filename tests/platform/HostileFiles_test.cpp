// Pictures and fonts made broken on purpose: each is refused, or read within fixed
// bounds of memory, before the reader allocates what the file claims.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "tests/platform/JpegBytes.h"
#include "tests/platform/LargestAllocation.h"

namespace {

void Put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

void Chunk(std::string& png, const std::string& type, const std::string& data) {
  Put32(png, static_cast<uint32_t>(data.size()));
  const std::string body = type + data;
  png += body;
  Put32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A PNG of about 70 bytes whose header claims the given size (RGBA, 8 bits).
std::string Png(uint32_t width, uint32_t height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, width);
  Put32(header, height);
  header += std::string("\x08\x06\x00\x00\x00", 5);
  Chunk(png, "IHDR", header);
  const std::string row(1 + 4 * 2, '\0');
  std::vector<Bytef> packed(128);
  uLongf packedSize = packed.size();
  compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(row.data()), row.size());
  Chunk(png, "IDAT", std::string(reinterpret_cast<char*>(packed.data()), packedSize));
  Chunk(png, "IEND", "");
  return png;
}

// An 8 by 8 JPEG whose frame header is then made to claim the given size.
std::string Jpeg(uint16_t width, uint16_t height) {
  std::string jpeg = JpegBytes(8, 8, 200, 200, 200);
  const size_t sof = jpeg.find("\xff\xc0");
  if (sof == std::string::npos) return "";
  jpeg[sof + 5] = static_cast<char>(height >> 8);
  jpeg[sof + 6] = static_cast<char>(height & 0xff);
  jpeg[sof + 7] = static_cast<char>(width >> 8);
  jpeg[sof + 8] = static_cast<char>(width & 0xff);
  return jpeg;
}

TEST(HostileFiles, picturesOfSizesNoScreenShowsAreRefusedBeforeAllocating) {
  const struct {
    const char* name;
    std::string bytes;
    bool decodes;
  } cases[] = {
      {"png 2 by 1", Png(2, 1), true},
      {"png 16384 by 16384", Png(16384, 16384), false},
      {"png 4096 by 4096", Png(4096, 4096), false},
      {"png 100000 by 1", Png(100000, 1), false},
      {"jpeg 8 by 8", Jpeg(8, 8), true},
      {"jpeg 16384 by 16384", Jpeg(16384, 16384), false},
      {"jpeg 65535 by 2", Jpeg(65535, 2), false},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.bytes.empty()) << c.name;
    ResetLargestAllocation();
    auto pixmap = DecodePixmap(c.bytes);
    EXPECT_EQ(pixmap != nullptr, c.decodes) << c.name;
    // Far below the gigabytes the headers claim.
    EXPECT_LT(LargestAllocation(), size_t{1} << 20) << c.name;
  }
}

// The system font with its em made tiny: every glyph then comes out thousands of
// pixels large at 12 px, as in a malformed font file.
std::string FontWithTinyEm(const std::string& font) {
  const uint16_t tables = static_cast<uint16_t>((static_cast<unsigned char>(font[4]) << 8) |
                                                static_cast<unsigned char>(font[5]));
  std::string out = font;
  for (size_t k = 0; k < tables; ++k) {
    const size_t entry = 12 + 16 * k;
    if (font.compare(entry, 4, "head") != 0) continue;
    size_t offset = 0;
    for (int b = 0; b < 4; ++b) offset = (offset << 8) | static_cast<unsigned char>(font[entry + 8 + b]);
    out[offset + 18] = 0;  // unitsPerEm = 16
    out[offset + 19] = 16;
    return out;
  }
  return "";
}

TEST(HostileFiles, glyphsFarLargerThanTheSizeAreLeftOut) {
  std::string font;
  if (!LoadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font)) GTEST_SKIP() << "no DejaVu font";
  FontPtr normal = LoadImageFontFromMemory(font, 12);
  ASSERT_TRUE(normal);
  const std::string broken = FontWithTinyEm(font);
  ASSERT_FALSE(broken.empty());
  ResetLargestAllocation();
  FontPtr huge = LoadImageFontFromMemory(broken, 12);
  // Once seconds and hundreds of megabytes; now no more than the normal font's atlas.
  if (huge) {
    EXPECT_LE(huge->bytes(), normal->bytes());
  }
  EXPECT_LT(LargestAllocation(), size_t{4} << 20);

  EXPECT_FALSE(LoadImageFontFromMemory(font, 400));  // no text of the game is that large
  FontPtr largest = LoadImageFontFromMemory(font, 128);
  ASSERT_TRUE(largest);
  EXPECT_LE(largest->bytes(), size_t{512} * 4096 * 4);
}

TEST(HostileFiles, filesLargerThanAnyGameFileAreNotRead) {
  const std::string path = (std::filesystem::path(testing::TempDir()) / "lumbrise_large.bin").string();
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    // A sparse file: no disk is used for its length.
    ASSERT_EQ(std::fseek(f, static_cast<long>(MAX_FILE_BYTES), SEEK_SET), 0);
    std::fputc('x', f);
    std::fclose(f);
  }
  std::string bytes;
  EXPECT_FALSE(LoadFileBytes(path, bytes));
  EXPECT_TRUE(bytes.empty());
  std::filesystem::remove(path);
}

}  // namespace
