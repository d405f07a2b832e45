// Pictures: PNG and JPEG decoding and the drawable image made from the result.
#include "fuzz/FuzzSupport.h"
#include "platform/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto pixmap = DecodePixmap(FuzzBytes(data, size));
  if (pixmap) LoadImageFromPixmap(*pixmap);
  return 0;
}
