/*
 * Drives the real application through short user stories and leaves a log for the crash check.
 * RunWorkload looks a script up by name and builds a Run, which starts the application with a
 * fixed clock, scripted dialogs and silent sound; the script then works the windows. Begin writes
 * the files as they stand and only then switches the recording on, so setup steps must come before
 * it and the steps under test after it. Mark adds a line once the user has been told something,
 * which ties each promise to its place among the recorded calls.
 */
#include "tests/crash/workloads.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "accounts/session.h"
#include "accounts/user_edit_window.h"
#include "accounts/user_store.h"
#include "app/application.h"
#include "chrome/label_button.h"
#include "platform/files.h"
#include "records/record_file.h"
#include "records/record_file_name.h"
#include "records/record_line.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/silent_sound.h"

namespace crash {

namespace {

namespace fs = std::filesystem;

// Two digits for each byte, so "a/" becomes "612f". Empty input gives "-", because an empty field
// would vanish from a log line split at spaces. The loop variable is unsigned so that bytes from
// 0x80 up, as in UTF-8 names, do not give a negative index.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  if (bytes.empty()) return "-";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

// The shim's entry points, when it is loaded.
void Mark(const std::string& text) {
  using MarkFunction = void (*)(const char*);
  // The lookup gives null when the shim is not loaded, and the workload then runs without marks.
  if (auto mark = reinterpret_cast<MarkFunction>(dlsym(RTLD_DEFAULT, "crash_log_mark")))
    mark(text.c_str());
}

// Writes the state before the run (everything below dataDir, taken as durable) to the log and
// starts the recording.
void Begin(const std::string& dataDir, const std::string& logPath) {
  // Opened for appending, so lines already in the log stay.
  std::ofstream log(logPath, std::ios::binary | std::ios::app);
  // dataDir must exist, or the iterator throws. A directory is visited before what it holds, so
  // its BD line precedes the lines of its files.
  for (const auto& entry : fs::recursive_directory_iterator(dataDir)) {
    const std::string below = fs::relative(entry.path(), dataDir).string();
    if (entry.is_directory()) {
      log << "BD " << Hex(below) << "\n";
      continue;
    }
    struct stat st {};
    ::stat(entry.path().c_str(), &st);
    // An empty file and one that cannot be read both show "-" as their content.
    log << "B " << st.st_ino << " " << Hex(below) << " "
        << Hex(files::ReadWhole(entry.path().string()).value_or("")) << "\n";
  }
  // Puts the buffered lines into the log before the recording starts; left to the destructor, they
  // would be written after crash_log_begin had run.
  log.close();
  using BeginFunction = void (*)();
  if (auto begin = reinterpret_cast<BeginFunction>(dlsym(RTLD_DEFAULT, "crash_log_begin"))) begin();
}

// Scripted answers that also mark what the user was told.
class MarkingDialogs : public ScriptedDialogs {
 public:
  // The callback runs before the answer is returned, so a mark lands ahead of whatever the program
  // does on that answer.
  Answer Message(const std::string& text, int style, const std::string& title) override {
    if (onMessage) onMessage(text);
    return ScriptedDialogs::Message(text, style, title);
  }
  std::function<void(const std::string&)> onMessage;
};

class Run {
 public:
  // Start runs here, so a script that wants the start itself recorded needs Begin before the Run
  // is built.
  Run(const std::string& appDir, const std::string& dataDir, const std::string& logPath)
      : dataDir_(dataDir), logPath_(logPath) {
    app_ = std::make_unique<Application>(appDir, clock_, dialogs_, sound_, dataDir);
    app_->Start();
  }

  void LogIn(const char* name, const char* password) {
    accounts::LoginWindow* login = app_->loginWindow();
    login->findChild<QComboBox*>("userNameBox")->setEditText(QString::fromUtf8(name));
    login->findChild<QLineEdit*>("passwordBox")->setText(QString::fromUtf8(password));
    login->LogIn();
    QCoreApplication::processEvents();
  }
  // Registers a user who keeps the default settings (Cancel to the settings question).
  void Register(const char* name, const char* password) {
    // The answers are set before the login, because the questions come up while it runs.
    dialogs_.answers = {Answer::Ok, Answer::Cancel};
    dialogs_.onMessage = [this, name](const std::string& text) {
      if (text.rfind("注册成功", 0) == 0) Mark(std::string("user\t") + name);
    };
    LogIn(name, password);
    // Cleared so that messages in later steps cannot mark this user again.
    dialogs_.onMessage = nullptr;
  }
  void ChangeUser() {
    dialogs_.answers = {Answer::Ok};
    app_->mainWindow()->ChangeUser();
    QCoreApplication::processEvents();
  }
  // A short test with a few keys typed; marks its record line once the summary is drawn.
  void TypeATest() {
    // The test's time comes from moving the fixed clock, 3000 before the keys and 3000 after, so
    // no real waiting is needed.
    MainWindow* window = app_->mainWindow();
    window->StartTest();
    clock_.Advance(3000);
    QTest::keyClicks(window->inputBox, "a a");
    clock_.Advance(3000);
    window->FinishTest();
    const std::string& user = window->session().currentUser;
    const std::string record =
        files::ReadWhole(records::RecordFilePath(dataDir_, user)).value_or("");
    // The newest record is the last kRecordLineLength bytes of the file. A missing or shorter file
    // gives no mark; without this check the subtraction would wrap around and substr would throw.
    if (record.size() >= records::kRecordLineLength)
      Mark("record\t" + user + "\t" + record.substr(record.size() - records::kRecordLineLength));
  }
  // Opens the profile window from the menu and runs steps in it.
  void Edit(const std::function<void(accounts::UserEditWindow&)>& steps) {
    // Set up before the trigger, because the profile window is modal and holds up the trigger call
    // until it closes. The timer fires in that window's own event loop.
    QTimer::singleShot(0, [&] {
      auto* edit = qobject_cast<accounts::UserEditWindow*>(QApplication::activeModalWidget());
      if (edit == nullptr) return;
      steps(*edit);
      // A window left open by the steps would keep the trigger below from returning.
      if (edit->isVisible()) edit->reject();
    });
    app_->mainWindow()->modifyUserItem->trigger();
    QCoreApplication::processEvents();
  }
  static void Press(accounts::UserEditWindow& edit, const char* box, const char* text) {
    edit.findChild<QLineEdit*>(box)->setText(QString::fromUtf8(text));
    QTest::mouseClick(edit.findChild<LabelButton*>("okButton"), Qt::LeftButton);
  }
  // The qualifier is needed because this member hides the namespace's function of the same name.
  void Begin() { crash::Begin(dataDir_, logPath_); }

  Application& app() { return *app_; }
  MarkingDialogs& dialogs() { return dialogs_; }

 private:
  std::string dataDir_, logPath_;
  FixedClock clock_;
  MarkingDialogs dialogs_;
  SilentSound sound_;
  // Declared last, so the application is destroyed before the clock, dialogs and sound it was
  // given.
  std::unique_ptr<Application> app_;
};

void FirstStart(Run& run) {
  run.LogIn("岚舟", "");
  run.TypeATest();
  run.app().mainWindow()->close();
}

void RegisterUser(Run& run) {
  run.Begin();
  run.Register("amber", "amberpw");
}

// Registering and leaving the account come before Begin, so the recording covers the login and
// both tests.
void FinishATest(Run& run) {
  run.Register("amber", "amberpw");
  run.ChangeUser();
  run.Begin();
  run.LogIn("amber", "amberpw");
  run.TypeATest();
  run.TypeATest();
}

// The mark carries the settings read back from the store after the close, not the value typed.
// ReadField takes no user name, so FindByName has to run first.
void StoreSettingsAtClose(Run& run) {
  run.Register("amber", "amberpw");
  run.Begin();
  MainWindow* window = run.app().mainWindow();
  window->minutesBox->setText("7");
  window->close();
  accounts::UserStore& store = run.app().store();
  if (store.FindByName("amber"))
    Mark("settings\tamber\t" + store.ReadField(accounts::Field::Set).value_or(""));
}

// The two tests before Begin give the account records to carry over. The keep mark names the old
// and the new account ahead of the rename, and the last test checks that records still get written
// afterwards.
void RenameAccount(Run& run) {
  run.Register("amber", "amberpw");
  run.TypeATest();
  run.TypeATest();
  run.Begin();
  Mark("keep\tamber\tcarol");
  run.dialogs().onMessage = [](const std::string& text) {
    if (text.find("写入用户名成功") != std::string::npos) Mark("rename\tamber\tcarol");
  };
  run.Edit([&](accounts::UserEditWindow& edit) {
    Run::Press(edit, "oldPasswordBox", "amberpw");
    Run::Press(edit, "newNameBox", "carol");
  });
  run.TypeATest();
}

// Basil is registered first, so another account remains once amber is gone.
void DeleteAccount(Run& run) {
  run.Register("basil", "basilpw");
  run.ChangeUser();
  run.Register("amber", "amberpw");
  run.TypeATest();
  run.TypeATest();
  run.Begin();
  Mark("keep\tamber\tamber");
  run.Edit([&](accounts::UserEditWindow& edit) {
    edit.findChild<QListWidget*>("operationList")->setCurrentRow(1);
    run.dialogs().answers = {Answer::Ok};
    Run::Press(edit, "oldPasswordBox", "amberpw");
  });
  QCoreApplication::processEvents();
  // Gone from the list of the login window that opened: the user sees the deletion done.
  if (run.app().mainWindow() == nullptr && !run.app().store().FindByName("amber"))
    Mark("delete\tamber");
}

// The marks of a workload list just those made after Begin, not those of the setup steps.
struct Script {
  Workload workload;
  bool beginAtStart;
  void (*steps)(Run&);
};

const std::vector<Script>& Scripts() {
  static const std::vector<Script> scripts = {
      {{"first-start", "the first start makes yh.ktq and jl/, a test as the built-in user",
        "record"},
       true,
       FirstStart},
      {{"register", "a user registers", "user"}, false, RegisterUser},
      {{"finish-test", "a registered user logs in and finishes two tests", "record record"},
       false,
       FinishATest},
      {{"settings-at-close", "settings stored when the main window closes", "settings"},
       false,
       StoreSettingsAtClose},
      {{"rename", "an account with a record file and a detail file is renamed",
        "keep rename record"},
       false,
       RenameAccount},
      {{"delete", "an account with a record file and a detail file is deleted", "keep delete"},
       false,
       DeleteAccount},
  };
  return scripts;
}

}  // namespace

const std::vector<Workload>& Workloads() {
  static const std::vector<Workload> workloads = [] {
    std::vector<Workload> all;
    for (const Script& script : Scripts()) all.push_back(script.workload);
    return all;
  }();
  return workloads;
}

int RunWorkload(const std::string& name, const std::string& appDir, const std::string& dataDir,
                const std::string& logPath) {
  for (const Script& script : Scripts()) {
    if (name != script.workload.name) continue;
    // Must precede the Run, whose constructor starts the application; otherwise the files made at
    // the start would count as the state before it.
    if (script.beginAtStart) Begin(dataDir, logPath);
    Run run(appDir, dataDir, logPath);
    script.steps(run);
    // Zero says that the script ran to its end, not that its marks were made. An unknown name
    // gives 2.
    return 0;
  }
  return 2;
}

}  // namespace crash
