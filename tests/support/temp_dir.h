#pragma once
// A fresh directory for one test, removed with everything in it when the test ends.

#include <filesystem>
#include <string>
#include <string_view>

class TempDir {
 public:
  // Stops the test program when no directory can be made: a test must never write into the
  // directory it happens to run in.
  explicit TempDir(std::string_view prefix = "mosuo-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }    // without a trailing slash
  std::string Slashed() const { return path_ + "/"; }  // as the program names directories
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
  std::filesystem::path operator/(std::string_view name) const {
    return std::filesystem::path(path_) / name;
  }
  // Writes bytes to a file in the directory and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;

 private:
  std::string path_;
};

// A code table of one entry, "a" for 工, in dir: enough for a window that must find one.
void WriteTinyCodeTable(const TempDir& dir);
