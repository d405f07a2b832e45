#pragma once
// Helpers of the shell tests: a scratch folder, file writing and reading, and the
// working folder switched for one test.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lumbrise-shell-XXXXXX").string();
    folder = ::mkdtemp(tmpl.data()) ? tmpl : "";
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return folder; }
  std::string at(const std::string& rel) const { return folder + "/" + rel; }
  void write(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(at(rel)).parent_path());
    std::ofstream(at(rel), std::ios::binary) << text;
  }

 private:
  std::string folder;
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
