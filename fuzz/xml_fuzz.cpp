// XML: read and write; what is written must read back without an error.
#include <cstdlib>
#include <cstdio>

#include "framework/Xml.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = FuzzBytes(data, size);
  XmlUnescape(bytes);
  XmlEscape(bytes);
  xmlDocument doc;
  if (!doc.loadFromText(bytes)) return 0;
  // What is written reads back without an error, and from then on stays the same
  // (the first writing may leave out what XML cannot carry).
  const std::string written = doc.toText();
  xmlDocument again;
  if (!again.loadFromText(written)) {
    std::fprintf(stderr, "written XML does not read back:\n%s\n", written.c_str());
    std::abort();
  }
  const std::string rewritten = again.toText();
  xmlDocument third;
  if (!third.loadFromText(rewritten) || third.toText() != rewritten) {
    std::fprintf(stderr, "written XML changes on each reading:\n%s\n", rewritten.c_str());
    std::abort();
  }
  doc.Free();
  return 0;
}
