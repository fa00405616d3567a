#include "ime/table_file.h"

#include <sys/stat.h>

#include "platform/files.h"

bool TableFile::StampOf(const std::string& path, Stamp& stamp) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  stamp.size = static_cast<std::uintmax_t>(info.st_size);
  stamp.modified =
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  stamp.inode = static_cast<std::uintmax_t>(info.st_ino);
  return true;
}

TableBytes TableFile::Read(const std::string& path) {
  Stamp now;
  if (!StampOf(path, now)) {
    bytes_.reset();  // gone: a later copy at the same path is read afresh
    return nullptr;
  }
  if (bytes_ && path == path_ && now == stamp_) return bytes_;
  // The stamp is taken before the read: a change during the read shows as a change next time.
  std::optional<std::string> whole = files::ReadWhole(path);
  if (!whole) {
    bytes_.reset();
    return nullptr;
  }
  path_ = path;
  stamp_ = now;
  bytes_ = std::make_shared<const std::string>(std::move(*whole));
  return bytes_;
}
