#include "ime/table_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ime/code_table.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace {

class TableFileTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = dir_.File("ktq.wb"); }

  TempDir dir_{"table-file"};
  std::string path_;
  TableFile file_;
};

TEST_F(TableFileTest, AMissingFileGivesNothing) {
  EXPECT_EQ(file_.Read(path_), nullptr);
  std::filesystem::create_directories(path_);  // a directory of that name is no table either
  EXPECT_EQ(file_.Read(path_), nullptr);
}

// One buffer while the file stays as it is; a fresh one after every kind of change.
TEST_F(TableFileTest, SharesOneBufferUntilTheFileChanges) {
  ASSERT_TRUE(files::WriteWhole(path_,
                                "\x01"
                                "a\x01"
                                "AB"));
  TableBytes first = file_.Read(path_);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first,
            "\x01"
            "a\x01"
            "AB");
  EXPECT_EQ(file_.Read(path_), first);

  // Same size, written anew (a new file put in place, as an update does).
  ASSERT_TRUE(files::WriteWhole(path_,
                                "\x01"
                                "b\x01"
                                "CD"));
  TableBytes rewritten = file_.Read(path_);
  ASSERT_NE(rewritten, first);
  EXPECT_EQ(*rewritten,
            "\x01"
            "b\x01"
            "CD");
  EXPECT_EQ(*first,
            "\x01"
            "a\x01"
            "AB");  // whoever holds the old buffer keeps it whole

  // Appended to in place.
  files::Handle h = files::Open(path_, files::OpenMode::ReadWrite);
  ASSERT_NE(h, 0);
  files::SeekToEnd(h);
  files::Write(h, "#");
  files::Close(h);
  TableBytes appended = file_.Read(path_);
  EXPECT_EQ(*appended,
            "\x01"
            "b\x01"
            "CD#");

  // Gone, then back.
  files::Delete(path_);
  EXPECT_EQ(file_.Read(path_), nullptr);
  ASSERT_TRUE(files::WriteWhole(path_,
                                "\x01"
                                "b\x01"
                                "CD#"));
  TableBytes back = file_.Read(path_);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back,
            "\x01"
            "b\x01"
            "CD#");
}

TEST_F(TableFileTest, TheEngineTableViewsTheSharedBuffer) {
  ASSERT_TRUE(files::WriteWhole(path_,
                                "\x01"
                                "a\x01"
                                "AB#\x01"
                                "b\x01"
                                "CD"));
  TableBytes bytes = file_.Read(path_);
  CodeTable table = CodeTable::FromShared(bytes);
  CodeTable copy = table;
  EXPECT_EQ(copy.Bytes(), bytes);
  EXPECT_EQ(copy.Part(2),
            "\x01"
            "b\x01"
            "CD");
  EXPECT_EQ(copy.Part(2).data(), bytes->data() + 6);
  EXPECT_EQ(CodeTable::FromShared(nullptr).PartCount(), 0);
}

}  // namespace
