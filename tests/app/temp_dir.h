#pragma once
// A temporary directory for one test, removed afterwards.

#include <cstdlib>
#include <string>

#include "platform/files.h"

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/mosuo-test-XXXXXX";
    path_ = ::mkdtemp(pattern);
    path_ += "/";
  }
  ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  const std::string& path() const { return path_; }
  std::string Write(const std::string& name, const std::string& bytes) const {
    files::WriteWhole(path_ + name, bytes);
    return path_ + name;
  }
  // A code table of one entry, "a" for 工, enough for a window that must find one.
  void WriteTinyCodeTable() const {
    const char table[] = {1, 'a', 1, '\xB9', '\xA4', '#'};
    Write("ktq.wb", std::string(table, sizeof table));
  }

 private:
  std::string path_;
};
