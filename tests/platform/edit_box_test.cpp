#include "platform/edit_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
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

// A single-line box takes no line breaks, Esc or Delete as text. Enter and Esc still reach the
// filter (the input method ends a composition on them); Delete is no character at all.
TEST(EditBox, EnterEscAndDeleteAreNoText) {
  struct Case {
    const char* what;
    Qt::Key key;
    char16_t text;  // as the X server's keyboard mapping gives it
    std::vector<int> filtered;
    std::string after;
  } cases[] = {
      {"Return", Qt::Key_Return, u'\r', {13}, "ab"},
      {"keypad Enter", Qt::Key_Enter, u'\r', {13}, "ab"},
      {"Escape", Qt::Key_Escape, u'\x1b', {27}, "ab"},
      {"Delete", Qt::Key_Delete, u'\x7f', {}, "ab"},
      {"Backspace", Qt::Key_Backspace, u'\b', {EditBox::kBackspace}, "a"},
  };
  for (const Case& c : cases) {
    EditBox box;
    box.show();
    box.SetText("ab");
    std::vector<int> filtered;
    box.SetCharFilter([&](int ch) {
      filtered.push_back(ch);
      return true;
    });
    int changes = 0;
    box.SetOnChanged([&] { ++changes; });
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString(QChar(c.text)));
    QApplication::sendEvent(&box, &press);
    EXPECT_EQ(filtered, c.filtered) << c.what;
    EXPECT_EQ(box.Text(), c.after) << c.what;
    EXPECT_EQ(changes, c.after == "ab" ? 0 : 1) << c.what;
    // The same characters handed in directly.
    for (int ch : {13, 27, 127, 9}) box.TypeChar(ch);
    EXPECT_EQ(box.Text(), c.after) << c.what;
  }
}

}  // namespace
