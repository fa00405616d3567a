#pragma once
// The logged-in user looks after their own account: a new password, a new name (carried over to
// the record file that holds their results) or the end of the account. Works on the store's current
// record, which is the user's while they are logged in, and on the login's user name and record
// file, which the main window owns and lends here. No widgets.

#include <string>
#include <string_view>

#include "platform/files.h"

namespace accounts {

class UserStore;

// What one press of "修改" did.
struct ProfileChange {
  bool incomplete = false;  // an empty name or password: nothing was tried
  bool renamed = false;
  bool passwordWritten = false;
  std::string message;  // UTF-8 result lines to show; empty when nothing was to change
};

class ProfileEditor {
 public:
  enum class RenameResult { Renamed, Taken, Failed };

  // dataDir: the directory that holds "jl" (UTF-8, as the record file functions take it).
  // currentUser (GBK) and recordFile are the login's; a rename changes both.
  ProfileEditor(UserStore& store, std::string dataDir, std::string& currentUser,
                files::Handle& recordFile);

  const std::string& CurrentUser() const { return currentUser_; }

  // The typed password is the user's current one.
  bool PasswordMatches(std::string_view typed) const;

  // The stage-2 press: nameText as typed (spaces around it are dropped), newPassword compared with
  // oldPassword, the password the window holds now.
  ProfileChange Apply(std::string_view nameText, std::string_view newPassword,
                      std::string_view oldPassword);

  // Gives the account, its record file and its detail file the new name: all change or none does.
  // The built-in names and names in the store are Taken; a file already under the new name is
  // never replaced or joined, the rename then Failed. The store's current record stays the user's.
  // The record file is open again afterwards, under the name the store holds.
  RenameResult Rename(std::string_view newName);
  // The last rename could not put the files back under the name the store holds, or could not
  // open the record file again; the next start repairs the files.
  bool RecordFileFailed() const { return recordFileFailed_; }
  // Keeps a fresh salted hash of password in the user's record.
  bool WritePassword(std::string_view password);

  // Removes the user's record, then closes and deletes the record file and the detail file. When
  // the store refuses, false, and nothing has changed: the record file stays open. Afterwards the
  // store's current record is another user's: nothing of the leaving user may be stored any more.
  bool DeleteAccount();

 private:
  bool OnUsersRecord() const;

  UserStore& store_;
  std::string dataDir_;
  std::string& currentUser_;
  files::Handle& recordFile_;
  bool recordFileFailed_ = false;
};

}  // namespace accounts
