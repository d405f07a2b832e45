// Text tables: decoding (UTF-16, UTF-8, Latin-1) and the split into lines.
#include "framework/StringUtils.h"
#include "framework/TTxtFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTxtFilePtr table = TxtFileFromText(DecodeFileText(FuzzBytes(data, size)));
  for (int n = 0; n <= table->lines() + 1 && n < 64; ++n) {
    const std::string line = GetTxtLine(table, n);
    UpperCase(line);
    SplitStringQuoted(line, "|");
  }
  EncodeFileText(table->lines() ? table->txt[0] : std::string());
  return 0;
}
