#include "campaign/ProfileId.h"

#include "framework/StringUtils.h"

std::string ProfileIdFromName(const std::string& name) {
  // One-to-one upper case per character, so "ß" stays one unit and ids never shift.
  const std::string upper = UpperCase(name);
  std::string id;
  auto unit = [&id](uint32_t u) { id += std::to_string(u) + "-"; };
  size_t pos = 0;
  while (pos < upper.size()) {
    const uint32_t cp = NextCodePoint(upper, pos);
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return id;
}
