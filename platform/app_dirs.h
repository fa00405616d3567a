#pragma once
// Where the program reads its shipped files and where it keeps what it writes (the user store
// and the record files).

#include <string>

struct AppDirs {
  std::string readDir;   // the code table, the texts, the readme, the skins; ends in '/'
  std::string writeDir;  // "yh.ktq" and "jl/"; ends in '/'
};

struct AppDirsInput {
  std::string programDir;        // the directory of the program; ends in '/'
  std::string installedDataDir;  // the installed read-only data, relative to programDir or absolute
  std::string xdgDataHome;       // $XDG_DATA_HOME, may be empty
  std::string home;              // $HOME, may be empty
};

// A portable copy (the code table beside the program) reads and writes its own directory while
// that directory is writable. An installed program, or a portable copy on a read-only medium,
// keeps the user's files in $XDG_DATA_HOME/mosuo/ (default ~/.local/share/mosuo/).
AppDirs ResolveAppDirs(const AppDirsInput& input);

// The same for this process: its environment and the data directory of the install layout.
AppDirs ResolveAppDirs(const std::string& programDir, const std::string& installedDataDir);

// Creates dir and its missing parents; the last one, when made here, is private to the user.
bool MakePrivateDirectory(const std::string& dir);
