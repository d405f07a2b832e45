/*
 * Words the report by path type; a folder at the path counts as missing.
 */
#include "framework/PictureReport.h"

#include "platform/Files.h"

std::string PictureLoadReport(const std::string& what, const std::string& path) {
  if (FileType(path) == PathType::File) return what + " FILE COULD NOT BE READ : " + path;
  return "NO " + what + " FILE : " + path;
}
