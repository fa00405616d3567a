/*
 * Keeps a one-line note on disk of an account's rename or deletion, and uses it to bring the
 * account's files back in step with the store. At recovery the store decides: the files belong
 * under the name that has an account there. The note is cleared last, so a recovery that fails can
 * run again from it. Until then the file name lookups consult it to find where a login's files
 * stand.
 */
#include "accounts/pending_change.h"

#include <sstream>

#include "accounts/user_store.h"
#include "platform/files.h"
#include "records/detail_file.h"
#include "records/record_file.h"
#include "records/record_file_name.h"

namespace accounts {

namespace {

std::string PendingPath(const std::string& dataDir) {
  return dataDir + "yh.ktq.pending";
}

// Names are GBK bytes of any value: written as hex, one field each.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  // The leading x keeps an empty name from becoming an empty field, which would be lost between
  // the spaces. The name "A1" gives "x4131".
  std::string hex = "x";
  // Unsigned, because a GBK byte above 0x7f in a signed char would be negative and index outside
  // digits.
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

std::optional<std::string> FromHex(const std::string& hex) {
  if (hex.empty() || hex[0] != 'x' || hex.size() % 2 == 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string bytes;
  for (std::size_t i = 1; i + 1 < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

// FindByName moves the store's current record, so the position is kept and put back for the
// caller.
bool HasAccount(UserStore& store, const std::string& name) {
  const UserStore::Position before = store.CurrentPosition();
  const bool found = store.FindByName(name);
  store.GoToPosition(before);
  return found;
}

std::string StandingName(const std::string& dataDir, const std::string& name,
                         std::string (*pathOf)(std::string_view, std::string_view)) {
  const std::optional<PendingChange> change = ReadPendingChange(dataDir);
  // The new name is used only when the file is missing under name and present under newName.
  // pathOf picks the file, so the record and detail files are judged separately: a move that
  // stopped between them leaves one under each name.
  if (!change || change->kind != PendingChange::Kind::Rename || change->oldName != name ||
      files::Exists(pathOf(dataDir, name)) || !files::Exists(pathOf(dataDir, change->newName)))
    return name;
  return change->newName;
}

}  // namespace

std::string RecordFileName(const std::string& dataDir, const std::string& name) {
  return StandingName(dataDir, name, records::RecordFilePath);
}

std::string DetailFileName(const std::string& dataDir, const std::string& name) {
  return StandingName(dataDir, name, records::DetailFilePath);
}

bool MoveAccountFiles(const std::string& dataDir, const std::string& from, const std::string& to) {
  const records::RecordMove record = records::MoveRecordFile(dataDir, from, to);
  if (record == records::RecordMove::Failed) return false;
  const records::RecordMove detail = records::MoveDetailFile(dataDir, from, to);
  // Under both names at once only when an earlier move stopped half way: the one under to is the
  // one that moved.
  return !files::Exists(records::RecordFilePath(dataDir, from)) &&
         !files::Exists(records::DetailFilePath(dataDir, from)) &&
         detail != records::RecordMove::Failed;
}

bool WritePendingChange(const std::string& dataDir, const PendingChange& change) {
  const std::string text = change.kind == PendingChange::Kind::Rename
                               ? "rename " + Hex(change.oldName) + " " + Hex(change.newName) + "\n"
                               : "delete " + Hex(change.oldName) + "\n";
  return files::WriteWhole(PendingPath(dataDir), text);
}

std::optional<PendingChange> ReadPendingChange(const std::string& dataDir) {
  const std::optional<std::string> text = files::ReadWhole(PendingPath(dataDir));
  if (!text) return std::nullopt;
  std::istringstream fields(*text);
  std::string kind, first, second;
  fields >> kind >> first >> second;
  const std::optional<std::string> oldName = FromHex(first);
  // A deletion has no second field, and FromHex gives nothing for an empty text. The delete test
  // below therefore looks at second itself, and refuses a deletion with an extra field.
  const std::optional<std::string> newName = FromHex(second);
  if (kind == "rename" && oldName && newName && !oldName->empty() && !newName->empty())
    return PendingChange{PendingChange::Kind::Rename, *oldName, *newName};
  if (kind == "delete" && oldName && !oldName->empty() && second.empty())
    return PendingChange{PendingChange::Kind::Delete, *oldName, {}};
  return std::nullopt;
}

bool ClearPendingChange(const std::string& dataDir) {
  return !files::Exists(PendingPath(dataDir)) || files::Delete(PendingPath(dataDir));
}

bool RecoverPendingChange(UserStore& store, const std::string& dataDir) {
  const std::optional<PendingChange> change = ReadPendingChange(dataDir);
  if (!change) return true;
  // Stays true when there is nothing to do: a deletion whose account is still in the store, or a
  // rename with neither name in it.
  bool done = true;
  if (change->kind == PendingChange::Kind::Rename) {
    // The store's write is the rename's moment: before it the files belong under the old name.
    if (HasAccount(store, change->oldName))
      done = MoveAccountFiles(dataDir, change->newName, change->oldName);
    else if (HasAccount(store, change->newName))
      done = MoveAccountFiles(dataDir, change->oldName, change->newName);
  } else if (!HasAccount(store, change->oldName)) {
    files::Handle none = 0;
    // A record file that is already gone counts as deleted, so this can be repeated after a
    // partial run.
    done = records::DeleteDetailFile(dataDir, change->oldName) &&
           (records::DeleteRecordFile(none, dataDir, change->oldName) ||
            !files::Exists(records::RecordFilePath(dataDir, change->oldName)));
  }
  // Cleared last: without the note the next start would not know of files still to be moved or
  // removed.
  return done && ClearPendingChange(dataDir);
}

}  // namespace accounts
