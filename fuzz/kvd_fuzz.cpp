// The configuration format: parse, look values up, write the document and read that.
#include "framework/StringUtils.h"
#include "framework/TKvdFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TKvdFile file;
  file.loadFromText(DecodeFileText(FuzzBytes(data, size)), "fuzz");
  std::string text;
  for (const auto& group : file._grupa->_listaGrup) {
    text += group->save("");
    for (const auto& entry : group->_listaWpisow) {
      // Each value is asked for again by its group::entry path, through several typed getters,
      // whatever the text holds.
      const std::string path = group->_id + "::" + entry->_id;
      double number = 0;
      file.getNumber(path, number);
      file.getInt(path, -1000, 1000);
      file.getFloat(path, 1);
      file.getLastRecord(path, 1, 1000);
    }
  }
  TKvdFile again;
  // Nothing is compared here: the written text only has to parse again without a crash or
  // sanitizer report.
  again.loadFromText(text, "fuzz-again");
  return 0;
}
