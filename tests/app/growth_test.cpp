// The per-test detail as the main window keeps it: written after the record line, never instead
// of it or into it.

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "app/main_window.h"
#include "platform/gbk.h"
#include "records/detail_store.h"
#include "records/record_file.h"
#include "records/record_file_name.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"

namespace {

std::string G(const char* utf8) {
  return gbk::FromUtf8(utf8);
}

class GrowthDetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.WriteTinyCodeTable();
    std::string chinese;
    for (int i = 0; i < 40; ++i) chinese += G("中文测试") + "\r\n";
    dir_.Write("dj.ktq", chinese);
  }
  MainWindow& Open(const std::string& user) {
    clock_.SetTick(100000);
    window_ = std::make_unique<MainWindow>(
        accounts::Session{dir_.path(), user, G("无注册")},
        MainWindowServices{clock_, dialogs_, sound_, [](int lo, int) { return lo; }});
    window_->InitMainWindow();
    window_->show();
    return *window_;
  }
  void Type(const std::string& gbkText) {
    for (std::size_t i = 0; i < gbkText.size(); i += 2) {
      clock_.Advance(500);
      window_->inputBox->TypeChar(static_cast<unsigned char>(gbkText[i]) << 8 |
                                  static_cast<unsigned char>(gbkText[i + 1]));
    }
  }
  // A restarted test (no record), then a test of four characters stopped after 31 seconds.
  void RunTests(const std::string& user) {
    MainWindow& w = Open(user);
    w.StartTest();
    Type(G("中文"));
    w.StartTest();
    Type(G("中文测式"));
    clock_.Advance(30000 - 2000);  // the clock shows 0分31秒
    w.TestTimerTick();
    w.FinishTest();
    window_.reset();
  }
  std::vector<std::string> RecordLines(const std::string& user) {
    files::Handle file =
        files::Open(records::RecordFilePath(dir_.path(), user), files::OpenMode::Read);
    std::vector<std::string> lines = records::LoadHistory(file);
    files::Close(file);
    return lines;
  }
  std::string RecordBytes(const std::string& user) {
    return files::ReadWhole(records::RecordFilePath(dir_.path(), user)).value_or("<missing>");
  }

  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  SilentSound sound_;
  std::unique_ptr<MainWindow> window_;
};

// The record file holds exactly what it held before there was any detail: the same bytes whether
// the detail is written or cannot be written at all.
TEST_F(GrowthDetailTest, TheRecordFileKeepsItsExactBytes) {
  dialogs_.answers = {Answer::Cancel, Answer::Cancel};  // no settings now, for either user
  // ben's detail file cannot be made: a directory stands in its place.
  std::filesystem::create_directories(records::DetailFilePath(dir_.path(), "ben"));
  RunTests("amy");
  RunTests("ben");
  const std::string expected =
      G("26/12/13 09:30:00  中文一   0分31秒     7字/分     4字    75%  ") + "\r\n";
  EXPECT_EQ(RecordBytes("amy"), expected);
  EXPECT_EQ(RecordBytes("ben"), expected);

  const auto details =
      records::LoadTestDetails(records::DetailFilePath(dir_.path(), "amy"), RecordLines("amy"));
  ASSERT_EQ(details.size(), 1u);  // the restarted test left nothing
  EXPECT_EQ(details[0].recordLine + "\r\n", expected);
  ASSERT_EQ(details[0].chars.size(), 4u);
  EXPECT_TRUE(details[0].chinese);
  const char* expectedChars[] = {"中", "文", "测", "试"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(details[0].chars[i].expected, G(expectedChars[i])) << i;
    EXPECT_EQ(details[0].chars[i].right, i != 3) << i;
    EXPECT_EQ(details[0].chars[i].executionMs, 0) << i;  // one key each
  }
  EXPECT_EQ(details[0].chars[1].recallMs, 500);
}

}  // namespace
