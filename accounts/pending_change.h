#pragma once
// An account change that touches several files (a rename moves the record file and the detail
// file and writes the store; a deletion removes all three) cannot be made atomic by ordering
// alone. Its intent is written and synced first, in "yh.ktq.pending" beside the store, and removed
// when the change is done; a start that finds it finishes or undoes the change.

#include <optional>
#include <string>

namespace accounts {

class UserStore;

struct PendingChange {
  enum class Kind { Rename, Delete };
  Kind kind = Kind::Rename;
  std::string oldName;  // GBK
  std::string newName;  // GBK; the rename's only
  friend bool operator==(const PendingChange&, const PendingChange&) = default;
};

// dataDir: the directory of the store, ending in "/".
bool WritePendingChange(const std::string& dataDir, const PendingChange& change);
std::optional<PendingChange> ReadPendingChange(const std::string& dataDir);
bool ClearPendingChange(const std::string& dataDir);

// Moves what of from's record file and detail file is not yet under to's names there; true when
// nothing of them is left under from.
bool MoveAccountFiles(const std::string& dataDir, const std::string& from, const std::string& to);

// Where a login's files stand while a rename of name that could not be undone waits for the next
// start: the rename's new name for a file that is there and not under name; name otherwise. What
// the login writes goes to the file that holds its history, never to a new one beside it.
std::string RecordFileName(const std::string& dataDir, const std::string& name);
std::string DetailFileName(const std::string& dataDir, const std::string& name);

// At start, with the store open: a rename the store did not take is undone (the files go back to
// the old name), one it took is finished (the files follow); a deletion the store took is
// finished (the files go), one it did not take leaves everything as it was. The intent is then
// removed. False when a file could not be moved or removed: the intent stays for the next start.
bool RecoverPendingChange(UserStore& store, const std::string& dataDir);

}  // namespace accounts
