#include "accounts/profile_editor.h"

#include "accounts/password.h"
#include "accounts/pending_change.h"
#include "accounts/session.h"
#include "accounts/user_store.h"
#include "platform/gbk.h"
#include "records/detail_file.h"
#include "records/record_file.h"
#include "records/record_file_name.h"

namespace accounts {

namespace {

constexpr const char* kNameTaken = " ☆ 修改用户名失败，此用户名已有。";
constexpr const char* kNameWritten = " ★ 写入用户名成功!";
constexpr const char* kNameFailed = " ☆ 写入用户名失败!";
constexpr const char* kPasswordWritten = " ★ 写入密码成功!";
constexpr const char* kPasswordFailed = " ☆ 写入密码失败!";
constexpr const char* kRecordFileFailed = " ☆ 记录文件出错!";

// The name of the list's first item enters as the default user, and the default user's name
// is what that login's record file is named after: neither may belong to an account.
bool IsBuiltInName(std::string_view name) {
  return name == BuiltInUserItem() || name == DefaultUserName();
}

void AddLine(std::string& message, const char* line) {
  if (!message.empty()) message += "\r\n";
  message += line;
}

}  // namespace

ProfileEditor::ProfileEditor(UserStore& store, std::string dataDir, std::string& currentUser,
                             files::Handle& recordFile)
    : store_(store),
      dataDir_(std::move(dataDir)),
      currentUser_(currentUser),
      recordFile_(recordFile) {}

bool ProfileEditor::OnUsersRecord() const {
  return store_.ReadField(Field::Name) == currentUser_;
}

bool ProfileEditor::PasswordMatches(std::string_view typed) const {
  if (!OnUsersRecord()) return false;
  const std::optional<std::string> stored = store_.ReadField(Field::Pass);
  return stored && VerifyPassword(*stored, typed);
}

ProfileChange ProfileEditor::Apply(std::string_view nameText, std::string_view newPassword,
                                   std::string_view oldPassword) {
  ProfileChange change;
  const std::string_view name = gbk::Trim(nameText);
  if (name.empty() || newPassword.empty()) {
    change.incomplete = true;
    return change;
  }
  if (name != currentUser_) {
    switch (Rename(name)) {
      case RenameResult::Renamed:
        change.renamed = true;
        AddLine(change.message, kNameWritten);
        break;
      case RenameResult::Taken:
        AddLine(change.message, kNameTaken);
        break;
      case RenameResult::Failed:
        AddLine(change.message, kNameFailed);
        break;
    }
    if (recordFileFailed_) AddLine(change.message, kRecordFileFailed);
  }
  if (newPassword != oldPassword) {
    change.passwordWritten = WritePassword(newPassword);
    AddLine(change.message, change.passwordWritten ? kPasswordWritten : kPasswordFailed);
  }
  return change;
}

ProfileEditor::RenameResult ProfileEditor::Rename(std::string_view newName) {
  recordFileFailed_ = false;
  // The search moves the current record; the user's record must be current again afterwards.
  const UserStore::Position own = store_.CurrentPosition();
  const bool taken = IsBuiltInName(newName) || store_.FindByName(newName);
  store_.GoToPosition(own);
  if (taken) return RenameResult::Taken;
  if (!OnUsersRecord()) return RenameResult::Failed;
  // An earlier rename of this login whose files could not come back is repaired first: its intent
  // is what lets the next start put them back, and must not be written over.
  if (!RecoverPendingChange(store_, dataDir_)) {
    recordFileFailed_ = true;
    return RenameResult::Failed;
  }
  const std::string oldName = currentUser_;
  const std::string wanted(newName);
  // Files already under the new name hold someone's results: never replaced or joined.
  if (files::Exists(records::RecordFilePath(dataDir_, wanted)) ||
      files::Exists(records::DetailFilePath(dataDir_, wanted)))
    return RenameResult::Failed;

  // The files move first and come back when the store refuses the name, so the history sits under
  // the name the store holds. The intent, written before, lets the next start repair a move that a
  // power cut or a failure left half done.
  records::CloseRecordFile(recordFile_);
  bool renamed = false;
  bool filesAgree = true;  // the files are under the name the store holds
  if (WritePendingChange(dataDir_, {PendingChange::Kind::Rename, oldName, wanted})) {
    renamed = MoveAccountFiles(dataDir_, oldName, wanted) && store_.WriteField(Field::Name, wanted);
    if (!renamed) filesAgree = MoveAccountFiles(dataDir_, wanted, oldName);
    if (filesAgree) ClearPendingChange(dataDir_);
  }
  if (renamed) currentUser_ = wanted;
  // Files that could not come back are written where they are until the next start moves them.
  recordFile_ = records::ReopenRecordFile(dataDir_, RecordFileName(dataDir_, currentUser_));
  recordFileFailed_ = !filesAgree || recordFile_ == 0;
  return renamed ? RenameResult::Renamed : RenameResult::Failed;
}

bool ProfileEditor::WritePassword(std::string_view password) {
  if (!OnUsersRecord()) return false;
  const std::optional<std::string> hash = HashPassword(password);
  return hash && store_.WriteField(Field::Pass, *hash);
}

bool ProfileEditor::DeleteAccount() {
  if (!OnUsersRecord() && !store_.FindByName(currentUser_)) return false;
  // The store's record goes first: when the store refuses, nothing else has changed. The intent
  // lets the next start remove the files that a power cut kept. An earlier rename's files that
  // could not come back are put back first, so that they go with the account.
  if (!RecoverPendingChange(store_, dataDir_)) return false;
  if (!WritePendingChange(dataDir_, {PendingChange::Kind::Delete, currentUser_, {}})) return false;
  if (!store_.DeleteCurrent()) {
    ClearPendingChange(dataDir_);
    return false;
  }
  const bool recordGone = records::DeleteRecordFile(recordFile_, dataDir_, currentUser_) ||
                          !files::Exists(records::RecordFilePath(dataDir_, currentUser_));
  if (records::DeleteDetailFile(dataDir_, currentUser_) && recordGone) ClearPendingChange(dataDir_);
  return true;
}

}  // namespace accounts
