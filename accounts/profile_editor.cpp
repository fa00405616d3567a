#include "accounts/profile_editor.h"

#include "accounts/password.h"
#include "accounts/session.h"
#include "accounts/user_store.h"
#include "platform/gbk.h"
#include "records/detail_file.h"
#include "records/record_file.h"

namespace accounts {

namespace {

constexpr const char* kNameTaken = " ☆ 修改用户名失败，此用户名已有。";
constexpr const char* kNameWritten = " ★ 写入用户名成功!";
constexpr const char* kNameFailed = " ☆ 写入用户名失败!";
constexpr const char* kPasswordWritten = " ★ 写入密码成功!";
constexpr const char* kPasswordFailed = " ☆ 写入密码失败!";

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
  }
  if (newPassword != oldPassword) {
    change.passwordWritten = WritePassword(newPassword);
    AddLine(change.message, change.passwordWritten ? kPasswordWritten : kPasswordFailed);
  }
  return change;
}

ProfileEditor::RenameResult ProfileEditor::Rename(std::string_view newName) {
  // The search moves the current record; the user's record must be current again afterwards.
  const UserStore::Position own = store_.CurrentPosition();
  const bool taken = IsBuiltInName(newName) || store_.FindByName(newName);
  store_.GoToPosition(own);
  if (taken) return RenameResult::Taken;
  if (!OnUsersRecord()) return RenameResult::Failed;

  // The file moves first and comes back when the store refuses the name, so the history always
  // sits under the name the store holds.
  const std::string oldName = currentUser_;
  records::CloseRecordFile(recordFile_);
  const records::RecordMove move = records::MoveRecordFile(dataDir_, oldName, newName);
  bool renamed = false;
  if (move == records::RecordMove::Moved || move == records::RecordMove::NoFile) {
    renamed = store_.WriteField(Field::Name, newName);
    if (!renamed && move == records::RecordMove::Moved)
      records::MoveRecordFile(dataDir_, newName, oldName);
  }
  if (renamed) {
    // The detail of the tests goes where the results went.
    records::MoveDetailFile(dataDir_, oldName, newName);
    currentUser_ = std::string(newName);
  }
  recordFile_ = records::ReopenRecordFile(dataDir_, currentUser_);
  return renamed ? RenameResult::Renamed : RenameResult::Failed;
}

bool ProfileEditor::WritePassword(std::string_view password) {
  if (!OnUsersRecord()) return false;
  const std::optional<std::string> hash = HashPassword(password);
  return hash && store_.WriteField(Field::Pass, *hash);
}

bool ProfileEditor::DeleteAccount() {
  records::CloseRecordFile(recordFile_);
  if (!OnUsersRecord() && !store_.FindByName(currentUser_)) return false;
  if (!store_.DeleteCurrent()) return false;
  records::DeleteRecordFile(recordFile_, dataDir_, currentUser_);
  records::DeleteDetailFile(dataDir_, currentUser_);
  return true;
}

}  // namespace accounts
