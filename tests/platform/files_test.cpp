/*
 * Exercises file access by handle and by path inside a temporary directory. Failures come back as
 * values, so the tests compare results and expect no exceptions. A handle carries a position that
 * reads, writes, seeks and truncation share, which is why the order of calls within a test
 * matters. Handles over bytes in memory go through the same reading calls but refuse changes.
 */
#include "platform/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class FilesTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return temp_.File(name); }
  TempDir temp_{"mosuo-files"};
  // Must stay declared after temp_: members are initialised in declaration order, and this one
  // calls temp_.Path().
  std::string dir_ = temp_.Path();
};

TEST_F(FilesTest, FailuresAreResults) {
  EXPECT_FALSE(files::Exists(Path("missing")));
  EXPECT_FALSE(files::ReadWhole(Path("missing")).has_value());
  EXPECT_EQ(files::Open(Path("missing"), files::OpenMode::Read), 0);
  EXPECT_EQ(files::Open(dir_, files::OpenMode::Create), 0);  // a directory is no file
  // Handle 0 is what a failed Open returns. Its length is -1, because 0 is the length of an empty
  // file.
  EXPECT_EQ(files::Length(0), -1);
  EXPECT_FALSE(files::Write(0, "x"));
  EXPECT_FALSE(files::ReadLine(0).has_value());
  files::Close(0);  // harmless
}

TEST_F(FilesTest, LinesWithAndWithoutCarriageReturns) {
  ASSERT_TRUE(files::WriteWhole(Path("t"), "one\r\ntwo\nthree"));
  files::Handle h = files::Open(Path("t"), files::OpenMode::Read);
  ASSERT_NE(h, 0);
  EXPECT_EQ(files::ReadLine(h), "one");
  EXPECT_EQ(files::ReadLine(h), "two");
  // The last line has no line break and still counts; only the call after it returns no value.
  EXPECT_EQ(files::ReadLine(h), "three");
  EXPECT_FALSE(files::ReadLine(h).has_value());
  EXPECT_TRUE(files::AtEnd(h));
  files::Close(h);
  EXPECT_FALSE(files::IsOpen(h));
}

TEST_F(FilesTest, ReadSeekWriteTruncate) {
  files::Handle h = files::Open(Path("r"), files::OpenMode::Create);
  ASSERT_NE(h, 0);
  EXPECT_EQ(files::Length(h), 0);
  EXPECT_TRUE(files::Write(h, "0123456789"));
  EXPECT_EQ(files::Length(h), 10);
  // Reading 4 bytes from 3 leaves the position at 7. The next read asks for 10, but 3 bytes
  // remain, so it returns just those.
  ASSERT_TRUE(files::Seek(h, 3));
  EXPECT_EQ(files::Read(h, 4), "3456");
  EXPECT_EQ(files::Position(h), 7);
  EXPECT_EQ(files::Read(h, 10), "789");
  // Cutting at 5 leaves "01234"; "ab" then goes on at the end, 7 bytes in all.
  ASSERT_TRUE(files::Seek(h, 5));
  EXPECT_TRUE(files::TruncateAtPosition(h));
  EXPECT_EQ(files::Length(h), 5);
  ASSERT_TRUE(files::SeekToEnd(h));
  EXPECT_TRUE(files::Write(h, "ab"));
  files::Close(h);
  EXPECT_EQ(files::ReadWhole(Path("r")), "01234ab");
  // Create keeps an existing file as it is.
  h = files::Open(Path("r"), files::OpenMode::Create);
  EXPECT_EQ(files::Length(h), 7);
  files::Close(h);
}

TEST_F(FilesTest, BytesInMemoryReadLikeAFileAndRefuseWrites) {
  // The explicit lengths 4 and 3 keep the zero byte, where a string made from the bare literal
  // would stop.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"no bytes", "", {}},
      {"lines with and without CR", "one\r\ntwo\nthree", {"one", "two", "three"}},
      {"zero bytes inside", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const Case& c : cases) {
    files::Handle h = files::OpenBytes(c.bytes);
    ASSERT_NE(h, 0) << c.name;
    EXPECT_EQ(files::Length(h), static_cast<std::int64_t>(c.bytes.size())) << c.name;
    std::vector<std::string> lines;
    while (auto line = files::ReadLine(h)) lines.push_back(*line);
    // A line break at the very end opens no further, empty line.
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_TRUE(files::AtEnd(h)) << c.name;
    // Read returns the raw bytes, carriage returns included; only ReadLine drops them.
    ASSERT_TRUE(files::Seek(h, 0)) << c.name;
    EXPECT_EQ(files::Read(h, 100), c.bytes) << c.name;
    EXPECT_FALSE(files::Write(h, "x")) << c.name;
    EXPECT_FALSE(files::TruncateAtPosition(h)) << c.name;
    EXPECT_EQ(files::Length(h), static_cast<std::int64_t>(c.bytes.size())) << c.name;
    files::Close(h);
    EXPECT_FALSE(files::IsOpen(h)) << c.name;
  }
}

TEST_F(FilesTest, HandlesAreNotReused) {
  files::Handle a = files::Open(Path("a"), files::OpenMode::Create);
  files::Close(a);
  files::Handle b = files::Open(Path("b"), files::OpenMode::Create);
  EXPECT_NE(a, b);
  // The write through the closed handle must fail and not land in b, which is read back empty
  // below.
  EXPECT_FALSE(files::Write(a, "stale"));
  files::Close(b);
  EXPECT_EQ(files::ReadWhole(Path("b")), "");
}

TEST_F(FilesTest, DirectoriesRenameDeleteAndCaseInsensitiveFind) {
  EXPECT_TRUE(files::CreateDirectory(Path("jl")));
  EXPECT_TRUE(files::CreateDirectory(Path("jl")));  // already there
  EXPECT_TRUE(files::IsDirectory(Path("jl")));
  ASSERT_TRUE(files::WriteWhole(Path("README.TXT"), "r"));
  // The result carries the spelling found on disk, not the one asked for.
  EXPECT_EQ(files::FindCaseInsensitive(dir_, "Readme.txt"), Path("README.TXT"));
  EXPECT_FALSE(files::FindCaseInsensitive(dir_, "other.txt").has_value());
  EXPECT_TRUE(files::Rename(Path("README.TXT"), Path("x")));
  EXPECT_TRUE(files::Exists(Path("x")));
  EXPECT_TRUE(files::Delete(Path("x")));
  EXPECT_FALSE(files::Delete(Path("x")));
}

}  // namespace
