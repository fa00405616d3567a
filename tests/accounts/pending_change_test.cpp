// The intent of a rename or a deletion, and what a start does with one that a power cut or a
// failure left behind: the files end under the name the store holds, or go with the account.

#include "accounts/pending_change.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "accounts/user_store.h"
#include "platform/files.h"
#include "records/detail_file.h"
#include "records/record_file_name.h"
#include "tests/support/temp_dir.h"

namespace accounts {
namespace {

namespace fs = std::filesystem;

// Gives each test its own directory with an open, empty store and an empty "jl" for the record and
// detail files.
class PendingChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store_.Create(dir_.File("yh.ktq")));
    ASSERT_TRUE(store_.Open(dir_.File("yh.ktq")));
    fs::create_directory(dir_ / "jl");
  }
  std::string Data() const { return dir_.Slashed(); }
  // For amber this writes jl/amber.jl and jl/amber.jl.db; the detail file's name is the record
  // file's name with ".db" added.
  void PutFiles(const std::string& name) {
    dir_.Write("jl/" + records::RecordFileName(name), "history");
    dir_.Write("jl/" + records::RecordFileName(name) + ".db", "detail");
  }
  // "R" record file, "D" detail file, under name.
  std::string FilesOf(const std::string& name) const {
    // The letters are added in a fixed order, so a full pair reads "RD" and can be compared as
    // plain text.
    std::string present;
    if (files::Exists(records::RecordFilePath(Data(), name))) present += "R";
    if (files::Exists(records::DetailFilePath(Data(), name))) present += "D";
    return present;
  }

  // Members are destroyed in reverse order, so the store goes first, while its directory object
  // still exists.
  TempDir dir_;
  UserStore store_;
};

TEST_F(PendingChangeTest, TheIntentReadsBackAsWritten) {
  const std::vector<PendingChange> changes = {
      {PendingChange::Kind::Rename, "amber", "carol"},
      {PendingChange::Kind::Rename, "\xd5\xc5 \n\x01", "a b"},  // any GBK bytes, spaces, breaks
      {PendingChange::Kind::Delete, "amber", ""},
  };
  for (const PendingChange& change : changes) {
    // Each intent is written over the one before without clearing it, so this also shows that a
    // write replaces what was there.
    ASSERT_TRUE(WritePendingChange(Data(), change));
    EXPECT_EQ(ReadPendingChange(Data()), change) << change.oldName;
  }
  ASSERT_TRUE(ClearPendingChange(Data()));
  EXPECT_FALSE(ReadPendingChange(Data()).has_value());
  EXPECT_TRUE(ClearPendingChange(Data()));  // nothing there is fine
}

TEST_F(PendingChangeTest, ARecoveryPutsTheFilesWhereTheStoreSays) {
  struct Case {
    const char* what;
    PendingChange change;
    const char* account;   // the name the store holds; "" none
    const char* filesAt;   // where the files were left
    const char* oldFiles;  // afterwards
    const char* newFiles;
  };
  // The store decides, not the intent. In the fourth case it already holds carol while the files
  // are still under amber, so they are moved on to carol; in the first it still holds amber, so
  // files found under carol are moved back. A deletion removes the files only if the record is
  // gone.
  const Case cases[] = {
      {"rename not taken, files moved",
       {PendingChange::Kind::Rename, "amber", "carol"},
       "amber",
       "carol",
       "RD",
       ""},
      {"rename not taken, nothing moved",
       {PendingChange::Kind::Rename, "amber", "carol"},
       "amber",
       "amber",
       "RD",
       ""},
      {"rename taken, files moved",
       {PendingChange::Kind::Rename, "amber", "carol"},
       "carol",
       "carol",
       "",
       "RD"},
      {"rename taken, files left behind",
       {PendingChange::Kind::Rename, "amber", "carol"},
       "carol",
       "amber",
       "",
       "RD"},
      {"deletion taken", {PendingChange::Kind::Delete, "amber", ""}, "", "amber", "", ""},
      {"deletion not taken",
       {PendingChange::Kind::Delete, "amber", ""},
       "amber",
       "amber",
       "RD",
       ""},
  };
  for (const Case& c : cases) {
    // The cases share one directory and one store, so each begins by removing what the last one
    // left under either name. FindByName makes the record current, which is what DeleteCurrent
    // then works on.
    for (const char* name : {"amber", "carol"}) {
      files::Delete(records::RecordFilePath(Data(), name));
      files::Delete(records::DetailFilePath(Data(), name));
      if (store_.FindByName(name)) store_.DeleteCurrent();
    }
    if (*c.account) ASSERT_TRUE(store_.AddRecord(c.account, "p", "2026-12-14")) << c.what;
    PutFiles(c.filesAt);
    ASSERT_TRUE(WritePendingChange(Data(), c.change)) << c.what;

    EXPECT_TRUE(RecoverPendingChange(store_, Data())) << c.what;
    EXPECT_EQ(FilesOf("amber"), c.oldFiles) << c.what;
    EXPECT_EQ(FilesOf("carol"), c.newFiles) << c.what;
    // A finished recovery removes the intent, so the next start has nothing to repeat.
    EXPECT_FALSE(ReadPendingChange(Data()).has_value()) << c.what;
  }
}

TEST_F(PendingChangeTest, AMoveStoppedHalfWayIsFinishedOrUndone) {
  // The same half-done move is tried with both outcomes in the store: with amber the record file
  // has to come back, with carol the detail file has to follow.
  for (const char* account : {"amber", "carol"}) {
    for (const char* name : {"amber", "carol"}) {
      files::Delete(records::RecordFilePath(Data(), name));
      files::Delete(records::DetailFilePath(Data(), name));
      if (store_.FindByName(name)) store_.DeleteCurrent();
    }
    ASSERT_TRUE(store_.AddRecord(account, "p", "2026-12-14"));
    dir_.Write("jl/carol.jl", "history");    // the record file had moved
    dir_.Write("jl/amber.jl.db", "detail");  // the detail file had not
    ASSERT_TRUE(WritePendingChange(Data(), {PendingChange::Kind::Rename, "amber", "carol"}));
    EXPECT_TRUE(RecoverPendingChange(store_, Data()));
    EXPECT_EQ(FilesOf(account), "RD") << account;
    EXPECT_EQ(FilesOf(std::string(account) == "amber" ? "carol" : "amber"), "") << account;
  }
}

TEST_F(PendingChangeTest, AFileInTheWayKeepsTheIntentForTheNextStart) {
  ASSERT_TRUE(store_.AddRecord("amber", "p", "2026-12-14"));
  // Under both names: nothing is replaced or joined, the intent stays.
  PutFiles("amber");
  PutFiles("carol");
  ASSERT_TRUE(WritePendingChange(Data(), {PendingChange::Kind::Rename, "amber", "carol"}));
  EXPECT_FALSE(RecoverPendingChange(store_, Data()));
  // With a file under both names the recovery cannot tell which to keep, so it reports false and
  // leaves the intent in place to be tried again.
  EXPECT_TRUE(ReadPendingChange(Data()).has_value());
  EXPECT_EQ(files::ReadWhole(records::RecordFilePath(Data(), "amber")), "history");
}

TEST_F(PendingChangeTest, AForeignOrDamagedIntentIsNotActedOn) {
  // The store has no amber, so an intent to delete her would remove these files; that they stay
  // shows that none of the texts was taken for one.
  PutFiles("amber");
  // In turn: nothing at all, a name with letters that are not hex digits, a deletion without a
  // name, and an unknown verb before a well-formed name, where 61 6d 62 65 72 spells amber.
  for (const char* text : {"", "rename xzz x00\n", "delete\n", "erase x616d626572\n"}) {
    dir_.Write("yh.ktq.pending", text);
    EXPECT_FALSE(ReadPendingChange(Data()).has_value()) << text;
    // The result is not checked, because what counts here is that the files stay.
    RecoverPendingChange(store_, Data());
    EXPECT_EQ(FilesOf("amber"), "RD") << text;
  }
}

}  // namespace
}  // namespace accounts
