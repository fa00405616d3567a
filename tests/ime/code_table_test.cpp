/*
 * Checks how a table's bytes are cut at '#' into parts numbered from 1, first from bytes in
 * memory, then from a file on disk. A part number out of range gives empty text, and a missing
 * file gives an empty optional.
 */
#include "ime/code_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(CodeTable, CutsAtEveryHashIntoAtMost26Parts) {
  struct Case {
    std::string bytes;
    int parts;
    int probe;
    std::string expected;
  };
  std::string many;
  for (char c = 'a'; c <= 'z'; ++c) many += std::string(1, c) + "#";
  many += "tail#more";  // past the 26th cut: no letter left
  // Empty input still counts as one empty part. In "##b" each '#' closes an empty part, which
  // makes "b" part 3.
  const Case cases[] = {
      {"", 1, 1, ""},      {"x#y#z", 3, 2, "y"}, {"x#y#z", 3, 3, "z"}, {"x#y#z", 3, 4, ""},
      {"x#y#z", 3, 0, ""}, {"##b", 3, 3, "b"},   {many, 26, 26, "z"},  {many, 26, 27, ""},
  };
  for (const Case& c : cases) {
    CodeTable table = CodeTable::FromBytes(c.bytes);
    EXPECT_EQ(table.PartCount(), c.parts) << c.bytes;
    EXPECT_EQ(table.Part(c.probe), c.expected) << c.bytes << " part " << c.probe;
  }
}

TEST(CodeTable, ReadsAFileOrReportsItMissing) {
  TempDir dir("ime-table");
  const std::string path = dir.File("ktq.wb");
  EXPECT_FALSE(ReadCodeTableFile(path).has_value());
  // The literal is split because "\x01a" would be read as a single hex escape. Its 11 bytes are
  // two 5-byte entries and the '#'.
  ASSERT_TRUE(files::WriteWhole(path, std::string("\x01"
                                                  "a\x01\xB9\xA4#\x01"
                                                  "b\x01\xD7\xD3",
                                                  11)));
  std::optional<CodeTable> table = ReadCodeTableFile(path);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->PartCount(), 2);
  EXPECT_EQ(table->Part(2), std::string("\x01"
                                        "b\x01\xD7\xD3",
                                        5));
}

}  // namespace
