// Profile editing on a real store and real record files: what a press of "修改" writes and says,
// that a rename carries the history or changes nothing, and what deleting an account removes.
#include "accounts/profile_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "accounts/password.h"
#include "accounts/user_store.h"
#include "platform/gbk.h"
#include "records/detail_file.h"
#include "records/record_file.h"
#include "records/record_file_name.h"
#include "tests/support/gbk_text.h"
#include "tests/support/temp_dir.h"

namespace accounts {
namespace {

namespace fs = std::filesystem;

const std::string kLine1 = "first result line\r\n";
const std::string kLine2 = "second result line\r\n";
// The messages are compared as UTF-8, as they stand here, whereas names go to the editor in GBK.
const char* kNameTaken = " ☆ 修改用户名失败，此用户名已有。";
const char* kNameWritten = " ★ 写入用户名成功!";
const char* kNameFailed = " ☆ 写入用户名失败!";
const char* kPasswordWritten = " ★ 写入密码成功!";

std::string Contents(const std::string& path) {
  // The marker keeps a missing file apart from an empty one, which gives "".
  return files::ReadWhole(path).value_or("<missing>");
}

// Everything the editor could touch: the records in order, and every entry below the
// application directory with its bytes ("<dir>" for a directory).
struct Snapshot {
  // Each record lists name, password hash, date and set in that order, so records[1][1] is the
  // hash of the second user, basil.
  std::vector<std::vector<std::string>> records;
  std::map<std::string, std::string> entries;
  bool operator==(const Snapshot&) const = default;
};

// Hashing is slow on purpose: each test password is hashed once per run.
const std::string& HashOf(const std::string& password) {
  static std::map<std::string, std::string> hashes;
  // try_emplace adds an empty entry only if the password is new, and the flag then says that the
  // hash has still to be made. References into a std::map stay valid when more entries are added,
  // so callers may keep the result.
  auto [it, added] = hashes.try_emplace(password);
  if (added) it->second = HashPassword(password).value();
  return it->second;
}

// A store with amber, logged in with one line in her record file, and basil.
class Login {
 public:
  // EXPECT is used throughout because ASSERT returns from the function, which a constructor does
  // not allow.
  Login() {
    EXPECT_TRUE(store.Create(dir.File("yh.ktq")));
    EXPECT_TRUE(store.Open(dir.File("yh.ktq")));
    for (const char* name : {"amber", "basil"})
      EXPECT_TRUE(store.AddRecord(name, HashOf(std::string(name) + "pw"), "d"));
    // The editor works on the store's current record, so amber has to be made current again after
    // basil was added.
    EXPECT_TRUE(store.FindByName("amber"));
    currentUser = "amber";
    recordFile = records::ReopenRecordFile(appDir, "amber");
    EXPECT_TRUE(files::Write(recordFile, kLine1));
  }
  // The editor refers to this same variable and may have put another handle in it, so what is
  // closed here is the file in use at the end.
  ~Login() { files::Close(recordFile); }

  std::string PathOf(const std::string& user) const {
    return records::RecordFilePath(appDir, user);
  }
  std::string CurrentName() const { return store.ReadField(Field::Name).value_or("<none>"); }
  bool PasswordIs(const std::string& name, const std::string& password) {
    // The search moves the store to another record, so the position is saved and put back;
    // otherwise a mere check would change which record the editor writes to next.
    const UserStore::Position own = store.CurrentPosition();
    const bool found = store.FindByName(name);
    const bool matches = found && VerifyPassword(store.ReadField(Field::Pass).value(), password);
    store.GoToPosition(own);
    return matches;
  }

  Snapshot Take() {
    Snapshot s;
    // As in PasswordIs, the walk over the records must not be noticed by the editor, so the
    // position is restored after it.
    const UserStore::Position own = store.CurrentPosition();
    for (store.GoFirst(); !store.PastEnd(); store.GoNext()) {
      std::vector<std::string> fields;
      for (Field f : {Field::Name, Field::Pass, Field::Date, Field::Set})
        fields.push_back(store.ReadField(f).value_or("<none>"));
      s.records.push_back(fields);
    }
    store.GoToPosition(own);
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
      const std::string name = fs::relative(entry.path(), dir.Path()).string();
      // The store's own files are left out, since its content is already compared field by field
      // above.
      if (name.starts_with("yh.ktq")) continue;
      s.entries[name] = entry.is_directory() ? "<dir>" : Contents(entry.path().string());
    }
    return s;
  }

  // The open record file takes the next result at the end of this user's file.
  void ExpectAppendsGoTo(const std::string& user, const std::string& before) {
    // The write goes through the handle but the check reads by path, so this fails if the handle
    // is closed or still belongs to a file under another name.
    ASSERT_NE(recordFile, 0);
    ASSERT_TRUE(records::AppendRecord(recordFile, kLine2));
    EXPECT_EQ(Contents(PathOf(user)), before + kLine2);
  }

  // The order of the members matters: appDir is built from dir, and the editor is bound to the
  // store, the name and the handle, so it comes last and is destroyed first.
  TempDir dir;
  std::string appDir = dir.Path() + "/";
  UserStore store;
  std::string currentUser;
  files::Handle recordFile = 0;
  ProfileEditor editor{store, appDir, currentUser, recordFile};
};

TEST(ProfileEditor, TheCurrentPasswordIsCheckedAgainstTheUsersRecord) {
  Login login;
  EXPECT_TRUE(login.editor.PasswordMatches("amberpw"));
  // The wrong ones cover an empty password, a trailing space, the other user's password and a
  // difference in case.
  for (const char* wrong : {"", "amberpw ", "basilpw", "AMBERPW"})
    EXPECT_FALSE(login.editor.PasswordMatches(wrong)) << wrong;
}

TEST(ProfileEditor, NothingToChangeOrNothingTypedWritesNothing) {
  struct Case {
    const char* name;
    const char* newPassword;
    // True if the name is empty or blank, or the new password is empty. In the last case carol is
    // free, yet without a password she is not taken as a new name either.
    bool incomplete;
  } cases[] = {
      {"amber", "amberpw", false}, {"  amber  ", "amberpw", false},
      {"", "amberpw", true},       {"     ", "amberpw", true},
      {"carol", "", true},
  };
  Login login;
  const Snapshot before = login.Take();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("name '") + c.name + "' password '" + c.newPassword + "'");
    // The third argument is the current password; a new one equal to it counts as no change. One
    // login serves all the cases because none of them may alter anything.
    const ProfileChange change = login.editor.Apply(c.name, c.newPassword, "amberpw");
    EXPECT_EQ(change.incomplete, c.incomplete);
    EXPECT_EQ(change.message, "");
    EXPECT_FALSE(change.renamed);
    EXPECT_FALSE(change.passwordWritten);
    EXPECT_EQ(login.Take(), before);  // the hash too: a rewrite would carry a new salt
    EXPECT_EQ(login.currentUser, "amber");
  }
}

TEST(ProfileEditor, TakenNamesLeaveEverythingAsItWasAndTheUsersRecordCurrent) {
  Login login;
  const Snapshot before = login.Take();
  // The first two names are refused although no record holds them, and basil because his record
  // does. The last shows that spaces around a name are dropped before the comparison.
  for (const std::string& name :
       {G("岚舟"), G("默认用户"), std::string("basil"), std::string(" basil ")}) {
    SCOPED_TRACE(gbk::ToUtf8(name));
    const ProfileChange change = login.editor.Apply(name, "amberpw", "amberpw");
    EXPECT_EQ(change.message, kNameTaken);
    EXPECT_FALSE(change.renamed);
    EXPECT_EQ(login.Take(), before);
    // Looking for basil may move the store to his record, so the editor has to be back on amber's
    // when it returns, or a later write would go to the wrong user.
    EXPECT_EQ(login.CurrentName(), "amber");
    EXPECT_EQ(login.currentUser, "amber");
  }
  login.ExpectAppendsGoTo("amber", kLine1);
}

TEST(ProfileEditor, ATakenNameStillLetsThePasswordChange) {
  Login login;
  const ProfileChange change = login.editor.Apply("basil", "newpw", "amberpw");
  // Name and password are handled separately, each with its own line: the name's comes first and a
  // line break joins the two.
  EXPECT_EQ(change.message, std::string(kNameTaken) + "\r\n" + kPasswordWritten);
  EXPECT_TRUE(login.PasswordIs("amber", "newpw"));
  // The clash involves basil's record, so this makes sure that the new password was not written
  // there.
  EXPECT_EQ(login.Take().records[1][1], HashOf("basilpw"));
  EXPECT_EQ(login.CurrentName(), "amber");
}

TEST(ProfileEditor, RenameAndPasswordResults) {
  struct Case {
    std::string name;
    const char* newPassword;
    std::string message;
    std::string nameAfter;
    const char* passwordAfter;
  } cases[] = {
      {"amber", "pw2", kPasswordWritten, "amber", "pw2"},
      {"carol", "amberpw", kNameWritten, "carol", "amberpw"},
      {" carol ", "amberpw", kNameWritten, "carol", "amberpw"},
      {"carol", "pw2", std::string(kNameWritten) + "\r\n" + kPasswordWritten, "carol", "pw2"},
      {G("新名字"), "amberpw", kNameWritten, G("新名字"), "amberpw"},
      {"../x", "amberpw", kNameWritten, "../x", "amberpw"},
  };
  // Each case gets a fresh login, since a successful one changes the name, the hash and the open
  // file.
  for (const Case& c : cases) {
    SCOPED_TRACE(gbk::ToUtf8(c.name) + " / " + c.newPassword);
    Login login;
    // The other user's whole record is kept for comparison, to show that a change touches amber's
    // alone.
    const std::vector<std::string> basil = login.Take().records[1];

    const ProfileChange change = login.editor.Apply(c.name, c.newPassword, "amberpw");
    EXPECT_EQ(change.message, c.message);
    EXPECT_EQ(change.renamed, c.nameAfter != "amber");
    EXPECT_EQ(login.currentUser, c.nameAfter);
    EXPECT_EQ(login.CurrentName(), c.nameAfter);
    EXPECT_TRUE(login.PasswordIs(c.nameAfter, c.passwordAfter));
    EXPECT_EQ(login.Take().records[1], basil);
    // The history moved with the name, stays the only file inside "jl", and takes the next
    // result at its end.
    const fs::path jl = fs::path(login.dir.Path()) / "jl";
    // For "../x" a path built from the plain name would leave "jl"; the parent directory shows
    // that the file name is formed so that it stays inside.
    EXPECT_EQ(fs::path(login.PathOf(c.nameAfter)).parent_path(), jl);
    // Basil has no record file in this setup, so a count of one means that the old file is gone
    // and no copy was left.
    EXPECT_EQ(std::distance(fs::directory_iterator(jl), fs::directory_iterator()), 1);
    login.ExpectAppendsGoTo(c.nameAfter, kLine1);
  }
}

TEST(ProfileEditor, AFileOrDirectoryUnderTheNewNameRefusesTheRename) {
  struct Case {
    const char* what;
    // Receives the path that carol's record file would have, and puts something there before the
    // snapshot is taken.
    std::function<void(const std::string&)> occupy;
  } cases[] = {
      {"a file left by an earlier account",
       [](const std::string& path) { files::WriteWhole(path, "someone else's line\r\n"); }},
      {"a directory", [](const std::string& path) { fs::create_directories(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Login login;
    c.occupy(login.PathOf("carol"));
    const Snapshot before = login.Take();
    const ProfileChange change = login.editor.Apply("carol", "pw2", "amberpw");
    // The refused rename does not hold back the password, so a failure line is followed by a
    // success line.
    EXPECT_EQ(change.message, std::string(kNameFailed) + "\r\n" + kPasswordWritten);
    EXPECT_FALSE(change.renamed);
    EXPECT_EQ(login.currentUser, "amber");
    EXPECT_EQ(login.CurrentName(), "amber");
    // Only the files are compared, because amber's record now has a new hash.
    EXPECT_EQ(login.Take().entries, before.entries);  // neither file merged nor replaced
    EXPECT_TRUE(login.PasswordIs("amber", "pw2"));
    login.ExpectAppendsGoTo("amber", kLine1);
  }
}

TEST(ProfileEditor, ANameTheStoreRefusesPutsTheFileBack) {
  // The limit is ten bytes. The first name has eleven; the second has exactly ten, but its last
  // byte is the first half of a two-byte character.
  Login login;
  // Names the box cannot produce: eleven bytes, and ten bytes ending in half a character.
  for (const std::string& name : {std::string("abcdefghijk"), "abcdefghi" + G("中").substr(0, 1)}) {
    SCOPED_TRACE(name);
    const Snapshot before = login.Take();
    const ProfileChange change = login.editor.Apply(name, "amberpw", "amberpw");
    EXPECT_EQ(change.message, kNameFailed);
    // These names are not taken and no file is in their way, so it is the store that says no. The
    // equal snapshots show the history under amber's name again, with nothing left under the new
    // one.
    EXPECT_EQ(login.Take(), before);
    EXPECT_EQ(login.currentUser, "amber");
    EXPECT_EQ(login.CurrentName(), "amber");
  }
  login.ExpectAppendsGoTo("amber", kLine1);
}

TEST(ProfileEditor, ARenameWithoutARecordFileStillRenames) {
  Login login;
  // The handle is closed and set to 0 before the file is removed, leaving a login with neither an
  // open file nor a history.
  files::Close(login.recordFile);
  login.recordFile = 0;
  fs::remove(login.PathOf("amber"));
  EXPECT_EQ(login.editor.Apply("carol", "amberpw", "amberpw").message, kNameWritten);
  EXPECT_EQ(login.CurrentName(), "carol");
  // The helper insists on a handle other than 0, so the rename has to have opened a file for
  // carol; with no history to carry over, it starts empty.
  login.ExpectAppendsGoTo("carol", "");
}

TEST(ProfileEditor, ASecondPasswordChangeComparesWithTheFirstNewPassword) {
  Login login;
  ProfileEditor& editor = login.editor;
  EXPECT_EQ(editor.Apply("amber", "pw2", "amberpw").message, kPasswordWritten);
  const std::string firstHash = login.store.ReadField(Field::Pass).value();
  // The new password equals the one given as current, so nothing is written and the stored hash
  // keeps its salt.
  EXPECT_EQ(editor.Apply("amber", "pw2", "pw2").message, "");
  EXPECT_EQ(login.store.ReadField(Field::Pass).value(), firstHash);
  EXPECT_EQ(editor.Apply("amber", "pw3", "pw2").message, kPasswordWritten);
  EXPECT_TRUE(login.PasswordIs("amber", "pw3"));
  EXPECT_FALSE(login.PasswordIs("amber", "pw2"));
  // The same password stored again gets a fresh salt.
  const std::string thirdHash = login.store.ReadField(Field::Pass).value();
  // Apply compares its two arguments with each other, not with the stored hash: "other" differs
  // from "pw3", so the password is written again even though it is the one already stored.
  EXPECT_EQ(editor.Apply("amber", "pw3", "other").message, kPasswordWritten);
  EXPECT_NE(login.store.ReadField(Field::Pass).value(), thirdHash);
  EXPECT_TRUE(login.PasswordIs("amber", "pw3"));
}

TEST(ProfileEditor, NothingIsWrittenWhenTheUsersRecordIsNotCurrent) {
  Login login;
  // The store now stands on basil while currentUser is still amber, a mismatch the editor has to
  // notice before it reads or writes.
  ASSERT_TRUE(login.store.FindByName("basil"));
  const Snapshot before = login.Take();
  // This is the right password for the current record, but that record is not the logged-in
  // user's, so it does not match.
  EXPECT_FALSE(login.editor.PasswordMatches("basilpw"));
  EXPECT_EQ(login.editor.Apply("carol", "pw2", "amberpw").message,
            std::string(kNameFailed) + "\r\n ☆ 写入密码失败!");
  EXPECT_EQ(login.Take(), before);
}

TEST(ProfileEditor, DeletingAnAccountRemovesItsRecordAndItsFileOnly) {
  struct Case {
    std::vector<std::string> users;
    std::string leaving;
    // The cases delete the sole account, the first and the last. In the fourth the account is
    // named "..", which must lead neither to a parent directory nor to another user's file.
    std::vector<std::string> namesAfter;
  } cases[] = {
      {{"amber"}, "amber", {}},
      {{"amber", "basil"}, "amber", {"basil"}},
      {{"amber", "basil"}, "basil", {"amber"}},
      {{"amber", ".."}, "..", {"amber"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leaving);
    TempDir fresh;
    const std::string appDir = fresh.Path() + "/";
    UserStore store;
    ASSERT_TRUE(store.Create(fresh.File("yh.ktq")));
    ASSERT_TRUE(store.Open(fresh.File("yh.ktq")));
    for (const std::string& user : c.users) {
      ASSERT_TRUE(store.AddRecord(user, HashOf("pw"), "d"));
      // This runs once per user, so it has to succeed as well when the directory is already there.
      ASSERT_TRUE(files::CreateDirectory(records::RecordDirectory(appDir)));
      ASSERT_TRUE(files::WriteWhole(records::RecordFilePath(appDir, user), kLine1));
    }
    ASSERT_TRUE(store.FindByName(c.leaving));
    std::string currentUser = c.leaving;
    // The account's file is open when the deletion begins, as it is during a login; the editor has
    // to close it and set the caller's handle to 0.
    files::Handle recordFile = records::ReopenRecordFile(appDir, c.leaving);
    ProfileEditor editor(store, appDir, currentUser, recordFile);

    EXPECT_TRUE(editor.DeleteAccount());
    EXPECT_EQ(recordFile, 0);
    std::vector<std::string> names;
    for (store.GoFirst(); !store.PastEnd(); store.GoNext())
      names.push_back(store.ReadField(Field::Name).value());
    EXPECT_EQ(names, c.namesAfter);
    EXPECT_FALSE(fs::exists(records::RecordFilePath(appDir, c.leaving)));
    for (const std::string& user : c.namesAfter)
      EXPECT_EQ(Contents(records::RecordFilePath(appDir, user)), kLine1) << user;
    // The store file itself stays, even when its last account has gone.
    EXPECT_TRUE(fs::exists(fresh.File("yh.ktq")));
  }
}

// The detail of the tests lives beside the record file and shares its fate: it moves with a
// rename, stays with a refused one, and goes with the account, leaving other users' alone.
TEST(ProfileEditor, TheTestDetailFollowsTheAccount) {
  Login login;
  // The path is worked out from the name on each call, so the same helper finds the file before
  // and after the rename.
  const auto detail = [&](const std::string& user) {
    return records::DetailFilePath(login.appDir, user);
  };
  ASSERT_TRUE(files::WriteWhole(detail("amber"), "amber's detail"));
  ASSERT_TRUE(files::WriteWhole(detail("basil"), "basil's detail"));
  // Rename is called directly, so its own result is seen here instead of the message that Apply
  // makes of it.
  EXPECT_EQ(login.editor.Rename("basil"), ProfileEditor::RenameResult::Taken);
  EXPECT_EQ(Contents(detail("amber")), "amber's detail");
  EXPECT_EQ(login.editor.Rename("ambra"), ProfileEditor::RenameResult::Renamed);
  EXPECT_FALSE(fs::exists(detail("amber")));
  EXPECT_EQ(Contents(detail("ambra")), "amber's detail");
  // The deletion comes after the rename, so it has to look for the detail under ambra, the name
  // now in use, and not under the one from the login.
  EXPECT_TRUE(login.editor.DeleteAccount());
  EXPECT_FALSE(fs::exists(detail("ambra")));
  EXPECT_EQ(Contents(detail("basil")), "basil's detail");
}

}  // namespace
}  // namespace accounts
