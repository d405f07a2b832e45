// Test scripts of the headless host.
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/TestScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTestScript script;
  std::vector<std::string> problems;
  script.parse(FuzzBytes(data, size), &problems);
  return 0;
}
