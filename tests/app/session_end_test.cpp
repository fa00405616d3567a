// Leaving the program without losing anything: the end of the session (a signal, a logout), the
// window manager's close button during a test, a store that cannot read the settings, and a custom
// text path that the settings cannot keep.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>

#include "app/application.h"
#include "app/main_window.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/qt_dialogs.h"
#include "settings/settings_text.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/gbk_text.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/silent_sound.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::size_t kRecordLineBytes = 65;

// Scripted answers, except that from the question numbered realFrom (0-based) on, the questions
// are the program's real message boxes, each with its own event loop.
class PartlyRealDialogs : public ScriptedDialogs {
 public:
  Answer Message(const std::string& text, int style, const std::string& title) override {
    if (shown.size() < realFrom) return ScriptedDialogs::Message(text, style, title);
    shown.push_back({text, style, title});
    return real_.Message(text, style, title);
  }
  std::size_t realFrom = SIZE_MAX;

 private:
  QtDialogs real_;
};

void WriteTexts(const TempDir& dir) {
  WriteTinyCodeTable(dir);
  std::string chinese;
  for (int i = 0; i < 40; ++i) chinese += G("中文测试") + "\r\n";
  dir.Write("dj.ktq", chinese);
  dir.Write("english.ktq", std::string(200, 'e'));
}

std::size_t RecordLines(const TempDir& dir, const char* user) {
  return files::ReadWhole(dir.Slashed() + "jl/" + user + ".jl").value_or("").size() /
         kRecordLineBytes;
}

class SessionEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTexts(dir_);
    app_ = std::make_unique<Application>(dir_.Slashed(), clock_, dialogs_, sound_);
    app_->Start();
  }
  // A new user who keeps the default settings (Cancel to the settings question).
  MainWindow& Register(const char* name) {
    dialogs_.answers = {Answer::Ok, Answer::Cancel};
    accounts::LoginWindow* login = app_->loginWindow();
    login->findChild<QComboBox*>("userNameBox")->setEditText(QString::fromUtf8(name));
    login->findChild<QLineEdit*>("passwordBox")->setText(QStringLiteral("pw"));
    login->LogIn();
    QCoreApplication::processEvents();
    dialogs_.shown.clear();
    return *app_->mainWindow();
  }
  UserSettings StoredSettings(const char* name) {
    accounts::UserStore& store = app_->store();
    EXPECT_TRUE(store.FindByName(G(name)));
    return ParseSettingsText(store.ReadField(accounts::Field::Set).value_or(""));
  }
  // Runs the event loop until the program ends; false when it did not end within a few seconds.
  bool RunUntilTheEnd() {
    QObject guard;  // goes with the test, so no later event loop meets its timer
    QTimer::singleShot(5000, &guard, [] { QCoreApplication::exit(1); });
    return QCoreApplication::exec() == 0;
  }

  TempDir dir_;
  FixedClock clock_;
  PartlyRealDialogs dialogs_;
  SilentSound sound_;
  std::unique_ptr<Application> app_;
};

// Nobody is there to answer: whatever was open, the choices of the session are stored, a test in
// progress is recorded as 停止 records it, and the program ends.
TEST_F(SessionEndTest, TheEndOfTheSessionKeepsTheChoicesAndTheTestInProgress) {
  enum class During { Idle, Test, ExitQuestion, SaveQuestion, ChangeUserQuestion };
  const struct {
    const char* name;
    During during;
    std::size_t lines;
  } cases[] = {
      {"idle", During::Idle, 0},
      {"a running test", During::Test, 1},
      {"退出's first question open", During::ExitQuestion, 1},
      {"退出's save question open", During::SaveQuestion, 1},
      {"更改用户's question open", During::ChangeUserQuestion, 1},
  };
  int n = 0;
  for (const auto& c : cases) {
    SetUp();
    const std::string user = "user" + std::to_string(++n);
    MainWindow& w = Register(user.c_str());
    w.minutesBox->setText(QStringLiteral("7"));
    w.musicItem->trigger();  // music off
    if (c.during != During::Idle) w.StartTest();
    clock_.Advance(20000);
    w.TestTimerTick();
    dialogs_.realFrom = dialogs_.shown.size();
    if (c.during == During::SaveQuestion) {
      dialogs_.realFrom += 1;
      dialogs_.answers = {Answer::Ok};  // leave the test; the save question is real
    }
    if (c.during == During::ExitQuestion || c.during == During::SaveQuestion)
      QTimer::singleShot(0, &w, &MainWindow::ExitRequest);
    if (c.during == During::ChangeUserQuestion) QTimer::singleShot(0, &w, &MainWindow::ChangeUser);
    // Inside the question's own event loop, when one is open.
    QTimer::singleShot(200, app_.get(), &Application::EndSession);
    EXPECT_TRUE(RunUntilTheEnd()) << c.name;
    EXPECT_EQ(RecordLines(dir_, user.c_str()), c.lines) << c.name;
    const UserSettings stored = StoredSettings(user.c_str());
    EXPECT_EQ(stored.minutes, "7") << c.name;
    EXPECT_FALSE(stored.music) << c.name;
    EXPECT_TRUE(app_->mainWindow() == nullptr || !app_->mainWindow()->isVisible()) << c.name;
    EXPECT_TRUE(app_->loginWindow() == nullptr || !app_->loginWindow()->isVisible()) << c.name;
    dialogs_.realFrom = SIZE_MAX;
    app_.reset();
  }
}

TEST_F(SessionEndTest, AtTheLoginWindowTheProgramEndsAtOnce) {
  QTimer::singleShot(0, app_.get(), &Application::EndSession);
  EXPECT_TRUE(RunUntilTheEnd());
  EXPECT_TRUE(app_->loginWindow() == nullptr || !app_->loginWindow()->isVisible());
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(SessionEndTest, TheRecordOfTheEndIsTheOneThatStopWouldWrite) {
  MainWindow& w = Register("amber");
  w.StartTest();
  clock_.Advance(30000);
  w.TestTimerTick();
  const std::string stopped = "0分31秒";
  ASSERT_EQ(w.timeLabel->text().toStdString(), stopped);
  QTimer::singleShot(0, app_.get(), &Application::EndSession);
  ASSERT_TRUE(RunUntilTheEnd());
  const std::string record = files::ReadWhole(dir_.Slashed() + "jl/amber.jl").value_or("");
  ASSERT_EQ(record.size(), kRecordLineBytes);
  EXPECT_NE(gbk::ToUtf8(record).find(stopped), std::string::npos) << gbk::ToUtf8(record);
  EXPECT_TRUE(dialogs_.shown.empty());
}

class WindowCloseTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteTexts(dir_); }
  MainWindow& Open() {
    window_ = std::make_unique<MainWindow>(
        accounts::Session{dir_.Slashed(), G("默认用户"), G("无注册")},
        MainWindowServices{clock_, dialogs_, sound_, [](int lo, int) { return lo; }});
    window_->InitMainWindow();
    window_->show();
    dialogs_.shown.clear();
    return *window_;
  }
  std::vector<std::string> Questions() const {
    std::vector<std::string> texts;
    for (const auto& s : dialogs_.shown) texts.push_back(s.text + "|" + s.title);
    return texts;
  }

  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  SilentSound sound_;
  std::unique_ptr<MainWindow> window_;
};

const std::string kLeaveQuestion = " 你真的要退出测试吗？|注意：";
const std::string kSaveQuestion = "是否把测试结果存到记录文件中??|注意:";

// A close the program did not make (the window manager's button) during a test is 退出.
TEST_F(WindowCloseTest, TheWindowManagersCloseDuringATestAsksAs退出Does) {
  const struct {
    const char* name;
    bool running;
    std::deque<Answer> answers;
    bool closed;
    std::vector<std::string> questions;
    std::size_t lines;
  } cases[] = {
      {"idle", false, {}, true, {}, 0},
      {"test, Cancel", true, {Answer::Cancel}, false, {kLeaveQuestion}, 0},
      {"test, OK, save", true, {Answer::Ok, Answer::Ok}, true, {kLeaveQuestion, kSaveQuestion}, 1},
      {"test, OK, no save",
       true,
       {Answer::Ok, Answer::Cancel},
       true,
       {kLeaveQuestion, kSaveQuestion},
       0},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir_.Slashed() + "jl");
    MainWindow& w = Open();
    if (c.running) w.StartTest();
    dialogs_.answers = c.answers;
    w.close();
    EXPECT_EQ(Questions(), c.questions) << c.name;
    EXPECT_EQ(!w.isVisible(), c.closed) << c.name;
    EXPECT_EQ(RecordLines(dir_, "默认用户"), c.lines) << c.name;
    // Cancel goes on with the test, its timer running again.
    EXPECT_EQ(w.TestRunning(), c.running && !c.closed) << c.name;
    window_.reset();
  }
}

// The program's own closes have settled the test already and do not ask again.
TEST_F(WindowCloseTest, TheProgramsOwnClosesAskNothingMore) {
  const struct {
    const char* name;
    std::deque<Answer> answers;
    void (MainWindow::*command)();
    std::vector<std::string> questions;
  } cases[] = {
      {"退出", {Answer::Ok, Answer::Ok}, &MainWindow::ExitRequest, {kLeaveQuestion, kSaveQuestion}},
      {"更改用户",
       {Answer::Ok, Answer::Ok},
       &MainWindow::ChangeUser,
       {kLeaveQuestion, kSaveQuestion}},
      {"the end of the session", {}, &MainWindow::EndSession, {}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir_.Slashed() + "jl");
    MainWindow& w = Open();
    w.StartTest();
    dialogs_.answers = c.answers;
    (w.*c.command)();
    EXPECT_EQ(Questions(), c.questions) << c.name;
    EXPECT_FALSE(w.isVisible()) << c.name;
    EXPECT_EQ(RecordLines(dir_, "默认用户"), 1u) << c.name;
    window_.reset();
  }
}

// A path that GBK cannot spell would be saved with "?" in it and lost at the next login.
TEST_F(WindowCloseTest, AChosenCustomFileThatGbkCannotSpellIsRefused) {
  MainWindow& w = Open();
  const std::string before = w.testKind();
  const std::string path = dir_.Write("한글.txt", "text");
  dialogs_.files = {path};
  w.ChooseCustomFile();
  EXPECT_EQ(
      dialogs_.Messages(),
      std::vector<std::string>{"自助餐文件的路径含有无法保存的字符，请换一个位置的文件。|48|注意"});
  EXPECT_EQ(w.customTextItem->text().toStdString(), "自助餐");
  EXPECT_EQ(w.testKind(), before);
  EXPECT_FALSE(w.TestRunning());
}

// The store holds a user's settings but cannot read them now (another process holds its lock).
class UnreadableSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTexts(dir_);
    path_ = dir_.Slashed() + "yh.ktq";
    ASSERT_TRUE(store_.Create(path_));
    ASSERT_TRUE(store_.Open(path_));
    ASSERT_TRUE(store_.AddRecord(G("amber"), "x", "2026-12-01"));
    ASSERT_TRUE(store_.WriteField(accounts::Field::Set, stored_));
  }
  void TearDown() override { Unlock(); }
  void Lock() {
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &locker_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Unlock() {
    if (locker_) sqlite3_exec(locker_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(locker_);
    locker_ = nullptr;
  }

  TempDir dir_;
  std::string path_;
  accounts::UserStore store_;
  sqlite3* locker_ = nullptr;
  const std::string stored_ =
      G("16772829■8388608■14741756■16768511■189■英文■9■1■默认■自助餐■黑金■0");
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  SilentSound sound_;
};

TEST_F(UnreadableSettingsTest, IsSaidOnceAndNeverWritesTheDefaultsOverTheStoredText) {
  ASSERT_TRUE(store_.FindByName(G("amber")));
  Lock();
  ASSERT_EQ(store_.ReadField(accounts::Field::Set), std::nullopt) << "the lock does not hold";
  {
    MainWindow w(accounts::Session{dir_.Slashed(), G("amber"), "2026-12-01"},
                 MainWindowServices{clock_, dialogs_, sound_, nullptr, &store_});
    w.InitMainWindow();
    w.show();
    // Said once; not taken for a new user, so not asked about settings either.
    EXPECT_EQ(dialogs_.Messages(),
              std::vector<std::string>{"读取用户设置失败，本次使用默认设置。|48|注意"});
    EXPECT_EQ(w.testKind(), G("中文一"));
    EXPECT_EQ(w.skinName(), G("普通"));
    Unlock();  // the store could be written again now
    w.close();
  }
  EXPECT_EQ(store_.ReadField(accounts::Field::Set), stored_);
  EXPECT_EQ(dialogs_.shown.size(), 1u);
}

}  // namespace
