#pragma once
// Helpers of the shell tests: a scratch folder, file writing and reading, and the
// working folder switched for one test.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/TempFolder.h"

// A scratch folder with files written into it by relative path.
class ScratchFolder : public TempFolder {
 public:
  std::string at(const std::string& rel) const { return path() + "/" + rel; }
  void write(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(at(rel)).parent_path());
    std::ofstream(at(rel), std::ios::binary) << text;
  }
};

inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Runs the test in another working folder and comes back afterwards.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& path) : old(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~WorkingFolder() { std::filesystem::current_path(old); }

 private:
  std::filesystem::path old;
};
