/*
 * Checks the history window against real record files: lines built by FormatRecordLine are
 * appended through a file handle, a window is built on that handle, and its child widgets are
 * looked up by object name and read back. The fixture owns a temporary directory, the scripted
 * answers and the one open handle. The last test renders a window to an image and compares its
 * pixels with the byte layout of a line.
 */
#include "records/history_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "records/record_file.h"
#include "records/record_file_name.h"
#include "records/record_line.h"
#include "tests/support/gbk_text.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

namespace {

QString U(const std::string& gbkText) {
  return QString::fromStdString(gbk::ToUtf8(gbkText));
}

std::string Line(int minute, const char* kind, const char* speed) {
  return records::FormatRecordLine({2001, 8, 21, 14, minute, 9}, G(kind), G("1分05秒"), speed, "49",
                                   "98");
}

class HistoryWindowTest : public ::testing::Test {
 protected:
  void TearDown() override { files::Close(recordFile); }
  void Open(const std::string& user) {
    recordFile = records::OpenRecordFile(dir.Path(), user, dialogs);
  }
  QStringList Rows(const records::HistoryWindow& window) {
    auto* list = window.findChild<QListWidget*>("historyList");
    QStringList rows;
    for (int i = 0; list && i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
  }
  // A label that cannot be found yields a marker text, so the comparison fails with a readable
  // value instead of a null dereference.
  QString LabelText(const records::HistoryWindow& window, const char* name) {
    auto* label = window.findChild<QLabel*>(name);
    return label ? label->text() : "<missing>";
  }

  TempDir dir;
  ScriptedDialogs dialogs;
  files::Handle recordFile = 0;
};

TEST_F(HistoryWindowTest, DefaultUserSeesTitleLabelsAndNewestFirst) {
  std::string user = G("默认用户");
  Open(user);
  std::string older = Line(5, "中文一", "45"), newer = Line(6, "英文", "60");
  records::AppendRecord(recordFile, older);
  records::AppendRecord(recordFile, newer);

  records::HistoryWindow window(recordFile, user, G("无注册"));
  EXPECT_EQ(window.windowTitle(), " 成长经历－－默认用户");
  EXPECT_EQ(LabelText(window, "historyUserLabel"), "默认用户");
  EXPECT_EQ(LabelText(window, "historyDateLabel"), "无注册");
  EXPECT_TRUE(window.isModal());
  EXPECT_EQ(window.size(), QSize(435, 341));
  // A line is 65 bytes with its closing \r\n; a row shows the first 63.
  EXPECT_EQ(Rows(window), QStringList({U(newer.substr(0, 63)), U(older.substr(0, 63))}));
}

// Every result and its detail go at one click: the question comes first, and Enter keeps them.
TEST_F(HistoryWindowTest, ClearButtonAsksBeforeEmptyingListAndFile) {
  const struct {
    Answer answer;
    std::size_t rowsLeft;
  } cases[] = {{Answer::Cancel, 2}, {Answer::Ok, 0}};
  for (const auto& c : cases) {
    // Each case gets its own user and so its own file, since lines kept by the Cancel case would
    // otherwise be counted in the next one.
    const std::string user = c.answer == Answer::Ok ? "bob" : "ann";
    Open(user);
    records::AppendRecord(recordFile, Line(1, "中文二", "30"));
    records::AppendRecord(recordFile, Line(2, "中文二", "31"));
    const std::size_t bytes = 2 * Line(1, "中文二", "30").size();
    // Replaced after Open so that the one message expected below is the window's own.
    dialogs = ScriptedDialogs({c.answer});
    {
      records::HistoryWindow window(recordFile, user, "2026-01-01", nullptr, &dialogs);
      auto* clear = window.findChild<QPushButton*>("clearButton");
      ASSERT_NE(clear, nullptr);
      EXPECT_EQ(clear->text(), "清空");
      QTest::mouseClick(clear, Qt::LeftButton);
      EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"真的要清空全部成绩记录吗?|289|注意"});
      EXPECT_EQ(static_cast<std::size_t>(Rows(window).size()), c.rowsLeft);
    }
    const std::string path = records::RecordFilePath(dir.Path(), user);
    EXPECT_EQ(std::filesystem::file_size(path), c.rowsLeft == 0 ? 0u : bytes);
    std::string next = Line(3, "自助餐", "40");
    records::AppendRecord(recordFile, next);
    records::HistoryWindow reopened(recordFile, user, "2026-01-01", nullptr, &dialogs);
    EXPECT_EQ(Rows(reopened).front(), U(next.substr(0, 63)));
    EXPECT_EQ(static_cast<std::size_t>(Rows(reopened).size()), c.rowsLeft + 1);
    files::Close(recordFile);
    // Open overwrites the handle without closing it, and TearDown closes it once more, so a closed
    // value must not stay here.
    recordFile = 0;
  }
}

TEST_F(HistoryWindowTest, DeclinedSizeQuestionKeepsEveryLine) {
  std::string path = records::RecordFilePath(dir.Path(), "bob");
  std::filesystem::create_directories(dir.Path() + "/jl");
  std::string content;
  // 158 lines of 65 bytes are 10270 bytes, just over the 10240 above which opening asks; 157 lines
  // would be 10205. The speed i makes each line unique although i % 60 repeats the minutes.
  for (int i = 0; i < 158; ++i) content += Line(i % 60, "中文一", std::to_string(i).c_str());
  std::ofstream(path, std::ios::binary) << content;
  dialogs = ScriptedDialogs({Answer::Cancel});
  Open("bob");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  records::HistoryWindow window(recordFile, "bob", "2026-01-01");
  QStringList rows = Rows(window);
  ASSERT_EQ(rows.size(), 158);
  EXPECT_EQ(rows.front(), U(Line(157 % 60, "中文一", "157").substr(0, 63)));
  EXPECT_EQ(rows.back(), U(Line(0, "中文一", "0").substr(0, 63)));
}

TEST_F(HistoryWindowTest, NoRecordFileShowsAnEmptyList) {
  records::HistoryWindow window(0, "bob", "2026-01-01");
  EXPECT_TRUE(Rows(window).isEmpty());
  EXPECT_EQ(window.windowTitle(), " 成长经历－－bob");
}

// Ink in window columns [from, to) of the first row, ignoring the 1-pixel column rules.
bool HasInk(const QImage& image, int from, int to, int top, int bottom, QRgb background) {
  for (int x = from; x < to; ++x) {
    // Five of these rules cross the blank spans tested below and would count as ink there: 128,
    // for one, lies in bytes 17 to 19, which cover x 120 to 131. The rule at 397 is already past
    // the last span, which ends at 395.
    if (x == 128 || x == 175 || x == 234 || x == 299 || x == 351 || x == 397) continue;
    for (int y = top; y < bottom; ++y)
      if (image.pixel(x, y) != background) return true;
  }
  return false;
}

// The fields must fall between the column rules: blank where the line has padding spaces, ink where
// it has text, with 6 pixels per byte from x = 18.
TEST_F(HistoryWindowTest, RowsAreDrawnOnTheSixPixelGrid) {
  Open("bob");
  records::AppendRecord(recordFile, Line(5, "中文一", "45"));
  records::HistoryWindow window(recordFile, "bob", "2026-01-01");
  auto* list = window.findChild<QListWidget*>("historyList");
  ASSERT_NE(list, nullptr);
  // A selected or current row may be painted in other colours, which HasInk would take for ink.
  list->clearSelection();
  list->setCurrentRow(-1);
  QImage image = window.grab().toImage();
  QRect row =
      list->visualItemRect(list->item(0)).translated(list->viewport()->mapTo(&window, QPoint()));
  // Taken 5 pixels below the only row, where the list is empty.
  QRgb background = image.pixel(row.right() - 2, row.bottom() + 5);
  auto X = [](int byte) { return 18 + 6 * byte; };
  // The kind field is one space and six GBK bytes at offsets 18 to 24, so bytes 17 to 19 (x 120 to
  // 131) must be blank and bytes 19 to 25 (x 132 to 167) must hold text.
  struct Span {
    int fromByte, toByte;
    bool ink;
  } spans[] = {{0, 17, true},  {17, 19, false}, {19, 25, true}, {25, 28, false},
               {28, 35, true}, {35, 39, false}, {39, 46, true}, {46, 50, false},
               {50, 54, true}, {54, 58, false}, {58, 61, true}, {61, 63, false}};
  // QRect::bottom() is the last pixel line inside the row, so one is added for the exclusive end.
  for (const Span& s : spans)
    EXPECT_EQ(HasInk(image, X(s.fromByte), X(s.toByte), row.top(), row.bottom() + 1, background),
              s.ink)
        << "bytes " << s.fromByte << "-" << s.toByte;
}

}  // namespace
