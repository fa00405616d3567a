#pragma once
// What the user is told when the user store cannot be read, or when the disk refuses to keep the
// store or a record file: one clear message naming the file, once per run, never a crash. What
// was on the disk before stays as it was.

#include <string>

#include "platform/dialogs.h"

namespace accounts {

// The store file exists but is damaged, foreign or from a newer version: it is left untouched and
// only the built-in user can enter.
void TellStoreUnreadable(Dialogs& dialogs, const std::string& path);

class StorageNotice {
 public:
  explicit StorageNotice(Dialogs& dialogs) : dialogs_(dialogs) {}

  // A write of the user store (registration, settings, profile) did not reach the disk.
  void StoreWriteFailed(const std::string& path);
  // A test's record line did not reach the record file.
  void RecordWriteFailed(const std::string& path);

 private:
  Dialogs& dialogs_;
  bool storeTold_ = false;
  bool recordTold_ = false;
};

}  // namespace accounts
