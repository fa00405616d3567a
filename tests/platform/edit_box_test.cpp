#include "platform/edit_box.h"

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "platform/gbk.h"

namespace {

const std::string kZhong = "\xD6\xD0";  // 中

TEST(EditBox, InsertionNotifiesSynchronously) {
  EditBox box;
  std::vector<std::string> seen;
  box.SetOnChanged([&] { seen.push_back(box.Text()); });
  box.Insert("ab");
  box.Insert(kZhong);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "ab");
  EXPECT_EQ(seen[1], "ab" + kZhong);
  EXPECT_EQ(box.Caret(), 4u);
}

TEST(EditBox, AChangeMadeInsideTheNotificationIsNotifiedToo) {
  EditBox box;
  std::vector<std::string> seen;
  box.SetOnChanged([&] {
    seen.push_back(box.Text());
    if (box.Length() == 3) box.SetText("");  // the handler empties a full line
  });
  box.Insert("abc");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "abc");
  EXPECT_EQ(seen[1], "");
  EXPECT_EQ(box.Text(), "");
}

TEST(EditBox, MaximumLengthCountsBytes) {
  struct Case {
    std::size_t max;
    std::string before, insert, after;
  } cases[] = {
      {4, "ab", "cde", "abcd"},
      {4, "ab", kZhong + kZhong, "ab" + kZhong},
      {3, "ab", kZhong, "ab" + kZhong},  // one byte of room still takes the character
      {2, "ab", "c", "ab"},              // full: refused
      {0, "", "x", "x"},                 // an empty line takes its first character
      {0, "", kZhong, kZhong},
  };
  for (const auto& c : cases) {
    EditBox box;
    box.SetText(c.before);
    box.SetMaxLength(c.max);
    box.Insert(c.insert);
    EXPECT_EQ(box.Text(), c.after) << "max " << c.max << " insert " << c.insert;
  }
}

TEST(EditBox, BackspaceRemovesWholeCharacters) {
  EditBox box;
  box.SetText("a" + kZhong);
  int changes = 0;
  box.SetOnChanged([&] { ++changes; });
  EXPECT_TRUE(box.Backspace());
  EXPECT_EQ(box.Text(), "a");
  EXPECT_TRUE(box.Backspace());
  EXPECT_FALSE(box.Backspace());
  EXPECT_EQ(changes, 2);
}

TEST(EditBox, FilterRunsBeforeTheBox) {
  EditBox box;
  std::vector<int> filtered;
  box.SetCharFilter([&](int ch) {
    filtered.push_back(ch);
    return ch != 'x';
  });
  box.show();
  QTest::keyClicks(&box, "axb");
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.Text(), "a");
  EXPECT_EQ(filtered, (std::vector<int>{'a', 'x', 'b', EditBox::kBackspace}));
}

}  // namespace
