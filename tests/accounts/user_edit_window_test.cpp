// The profile window: its controls, the two stages, the questions and results it shows, the
// byte limits of its boxes and the pointer rule of its two label-buttons.
#include "accounts/user_edit_window.h"

#include <QFrame>
#include <QListWidget>

#include "accounts/profile_editor.h"
#include "login_fixture.h"
#include "records/record_file.h"
#include "records/record_file_name.h"

namespace accounts {
namespace {

// Runs the window over a real store with two accounts, amber being the current user, while
// scripted dialogs and three hooks record what the window asks for. Member order matters: members
// are destroyed in reverse, so window_ goes first, while the editor, the dialogs and the values
// captured by the hooks still exist, and dir_ goes last.
class UserEditWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store_.Create(dir_.File("yh.ktq")));
    ASSERT_TRUE(store_.Open(dir_.File("yh.ktq")));
    // Each password is the name followed by "pw", so amber's is "amberpw"; the store receives only
    // its hash.
    for (const char* name : {"amber", "basil"})
      ASSERT_TRUE(store_.AddRecord(name, HashPassword(std::string(name) + "pw").value(), "d"));
    // Adding basil made basil the current record, so the logged-in user has to be selected again.
    ASSERT_TRUE(store_.FindByName("amber"));
    recordFile_ = records::ReopenRecordFile(appDir_, currentUser_);
    // The hooks read and write the fixture's own fields when called, so a test can flip
    // testRunning_ while the window is open.
    UserEditWindow::MainWindowHooks hooks{[this] { return testRunning_; },
                                          [this](bool on) { timerCalls_.push_back(on); },
                                          [this] { ++greetings_; }};
    window_ = std::make_unique<UserEditWindow>(editor_, dialogs_, hooks);
    dialogs_.watchedVisible = [this] { return window_ != nullptr && window_->isVisible(); };
    window_->show();
  }
  // Runs before the members are destroyed, so the handle is closed before dir_ deletes the file
  // under it.
  void TearDown() override { files::Close(recordFile_); }

  // Looks a control up by its object name. ASSERT_NE cannot be used in a function that returns a
  // value, so a missing control is recorded as a failure and the null pointer still goes back to
  // the caller.
  template <typename T>
  T* Control(const char* name) {
    T* control = window_->findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QLineEdit* Box(const char* name) { return Control<QLineEdit>(name); }
  LabelButton* Button(const char* name) { return Control<LabelButton>(name); }

  // Clears the box first, since stage two opens with both boxes filled and the byte limits count
  // what is already there.
  void Retype(const char* box, const QString& text) {
    Box(box)->clear();
    TypeText(Box(box), text);
  }
  void ConfirmPassword(const QString& password) {
    Retype("oldPasswordBox", password);
    Click(Button("okButton"));
  }
  // Drops the dialogs recorded so far, so that a test sees only what stage two shows.
  void EnterStageTwo() {
    ConfirmPassword("amberpw");
    ASSERT_TRUE(window_->InSecondStage());
    dialogs_.shown.clear();
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& shown : dialogs_.shown) texts.push_back(shown.text);
    return texts;
  }

  TempDir dir_;
  std::string appDir_ = dir_.Path() + "/";
  UserStore store_;
  // The editor changes this string on a successful rename, which is how tests see who the current
  // user has become.
  std::string currentUser_ = "amber";
  files::Handle recordFile_ = 0;
  ProfileEditor editor_{store_, appDir_, currentUser_, recordFile_};
  ScriptedDialogs dialogs_;
  bool testRunning_ = false;
  // One entry for each call of the timer hook, in order: false holds the test, true lets it run
  // on.
  std::vector<bool> timerCalls_;
  int greetings_ = 0;
  std::unique_ptr<UserEditWindow> window_;
};

TEST_F(UserEditWindowTest, OpensInStageOneWithEveryControlInPlace) {
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("修改用户资料"));
  EXPECT_EQ(window_->pos(), QPoint(50, 50));
  EXPECT_EQ(window_->size(), QSize(184, 131));
  EXPECT_TRUE(window_->isModal());
  struct Case {
    const char* name;
    QRect place;  // in the window
    bool enabled;
  } cases[] = {
      {"newNameCaption", {8, 12, 67, 21}, true},   {"newNameBox", {75, 13, 85, 20}, false},
      {"newPasswordBox", {70, 44, 96, 20}, false}, {"okButton", {78, 80, 42, 21}, true},
      {"closeButton", {126, 80, 42, 21}, true},    {"verifyPanel", {0, 5, 184, 72}, true},
      {"oldPasswordBox", {55, 14, 106, 19}, true}, {"operationList", {57, 39, 104, 34}, true},
  };
  for (const Case& c : cases) {
    QWidget* control = Control<QWidget>(c.name);
    ASSERT_NE(control, nullptr);
    // Positions are mapped to the window, so a control nested in the panel can be compared in the
    // same coordinates as one placed directly on the window.
    EXPECT_EQ(QRect(control->mapTo(window_.get(), QPoint(0, 0)), control->size()), c.place)
        << c.name;
    EXPECT_EQ(control->isEnabled(), c.enabled) << c.name;
  }
  // The panel lies over the stage-2 boxes.
  for (const char* covered : {"newNameBox", "newPasswordBox"}) {
    // The centre of newNameBox is (117, 22), which also falls inside oldPasswordBox. childAt
    // therefore returns a control on the panel and not the panel itself, so the check asks for an
    // ancestor instead of comparing pointers.
    QWidget* atCentre = window_->childAt(Box(covered)->geometry().center());
    EXPECT_TRUE(atCentre && Control<QFrame>("verifyPanel")->isAncestorOf(atCentre)) << covered;
  }
  QListWidget* list = Control<QListWidget>("operationList");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("修改用户资料"));
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("注销用户"));
  EXPECT_TRUE(list->item(0)->isSelected());
  EXPECT_FALSE(list->item(1)->isSelected());
  EXPECT_EQ(Box("oldPasswordBox")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Box("newPasswordBox")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Box("newNameBox")->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(Button("okButton")->text(), QStringLiteral("确定"));
  EXPECT_EQ(Button("closeButton")->text(), QStringLiteral("关闭"));
}

TEST_F(UserEditWindowTest, BoxesCountGbkBytesAndNeverTakeHalfACharacter) {
  EnterStageTwo();
  // The name box holds 10 GBK bytes and the password box 15, a Chinese character counting as two.
  // Six characters make 12 bytes, so five stay. After "abcdefghi" one byte is left: the two-byte
  // character is refused whole, yet a following "j" still fits as the tenth byte, so a refusal
  // does not end the input.
  struct Case {
    const char* box;
    QString typed;
    QString kept;
  } cases[] = {
      {"newNameBox", "abcdefghijk", "abcdefghij"},
      {"newNameBox", "一二三四五六", "一二三四五"},
      {"newNameBox", "abcdefghi中", "abcdefghi"},
      {"newNameBox", "abcdefghi中j", "abcdefghij"},
      {"newPasswordBox", "0123456789abcdefg", "0123456789abcde"},
      {"newPasswordBox", "0123456789abcd中", "0123456789abcd"},
  };
  for (const Case& c : cases) {
    Retype(c.box, c.typed);
    EXPECT_EQ(Box(c.box)->text(), c.kept) << c.box << " " << c.typed.toStdString();
  }
}

TEST_F(UserEditWindowTest, AWrongPasswordStaysInStageOne) {
  // Another user's correct password, an empty one and a mere prefix of the right one must all fail
  // alike.
  for (const QString& wrong : {QString("basilpw"), QString(), QString("amberp")}) {
    dialogs_.shown.clear();
    ConfirmPassword(wrong);
    ASSERT_EQ(dialogs_.shown.size(), 1u) << wrong.toStdString();
    EXPECT_EQ(dialogs_.shown[0].text, "旧密码有误!");
    EXPECT_EQ(dialogs_.shown[0].style, 16);
    EXPECT_EQ(dialogs_.shown[0].title, "注意:");
    EXPECT_FALSE(window_->InSecondStage());
    EXPECT_TRUE(Box("oldPasswordBox")->isEnabled());
  }
}

TEST_F(UserEditWindowTest, TheRightPasswordUncoversStageTwo) {
  ConfirmPassword("amberpw");
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_TRUE(window_->InSecondStage());
  EXPECT_FALSE(Control<QFrame>("verifyPanel")->isVisible());
  EXPECT_FALSE(Box("oldPasswordBox")->isEnabled());
  EXPECT_TRUE(Box("newNameBox")->isEnabled());
  EXPECT_TRUE(Box("newPasswordBox")->isEnabled());
  EXPECT_EQ(Box("newNameBox")->text(), QStringLiteral("amber"));
  // The store keeps only a hash, so this text can only be the password typed in stage one.
  EXPECT_EQ(Box("newPasswordBox")->text(), QStringLiteral("amberpw"));
  EXPECT_EQ(Button("okButton")->text(), QStringLiteral("修改"));
  // With the panel hidden, the same point that led to a panel control in stage one now reaches the
  // box itself.
  EXPECT_EQ(window_->childAt(Box("newNameBox")->geometry().center()), Box("newNameBox"));
}

TEST_F(UserEditWindowTest, DeletionIsAskedWithTheTestHeldAndLeftToTheCaller) {
  testRunning_ = true;
  // Row 1 is the deletion entry. It stays selected through all three confirmations below.
  Control<QListWidget>("operationList")->setCurrentRow(1);
  ConfirmPassword("wrong");  // a wrong password asks nothing
  EXPECT_EQ(Texts(), std::vector<std::string>{"旧密码有误!"});

  dialogs_.shown.clear();
  dialogs_.answers = {Answer::Cancel};
  ConfirmPassword("amberpw");
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "你真的要退出江湖吗?");
  EXPECT_EQ(dialogs_.shown[0].style, 33);
  EXPECT_EQ(dialogs_.shown[0].title, "注意");
  EXPECT_EQ(timerCalls_, (std::vector<bool>{false, true}));  // held, then running again
  EXPECT_TRUE(window_->isVisible());
  // Cancelling leaves the window in stage one, so the same password can be confirmed again
  // straight away.
  EXPECT_FALSE(window_->InSecondStage());

  timerCalls_.clear();
  dialogs_.answers = {Answer::Ok};
  ConfirmPassword("amberpw");
  EXPECT_EQ(timerCalls_, std::vector<bool>{false});  // stays held: the test ends unrecorded
  EXPECT_FALSE(window_->isVisible());
  // This result differs from an ordinary close, so the caller can tell that the account no longer
  // exists.
  EXPECT_EQ(window_->result(), UserEditWindow::kAccountDeleted);
  // The account goes before the main window does, so that a refusal can still keep the user in.
  EXPECT_FALSE(store_.FindByName("amber"));
  // The user's record file has to go along with the store entry.
  EXPECT_FALSE(files::Exists(records::RecordFilePath(appDir_, "amber")));
}

TEST_F(UserEditWindowTest, StageTwoShowsItsResultsInOneMessage) {
  EnterStageTwo();
  // The steps build on each other: each starts from the names and passwords the previous ones
  // saved, and greetings is a running total. Step four changes nothing and shows nothing. For
  // basil the password is unchanged, so only the name clash is reported. For carol both writes
  // succeed and share one message, joined by a line break. For dora only the name is new, and the
  // total stays at 1 because a test is running.
  struct Step {
    QString name;
    QString password;
    bool testRunning;
    std::vector<std::string> shown;
    int style;
    int greetings;
  } steps[] = {
      {"", "pw2", false, {"请输入完整!"}, 0, 0},
      {"   ", "pw2", false, {"请输入完整!"}, 0, 0},
      {"amber", "", false, {"请输入完整!"}, 0, 0},
      {"amber", "amberpw", false, {}, 0, 0},
      {"basil", "amberpw", false, {" ☆ 修改用户名失败，此用户名已有。"}, 64, 0},
      {"amber", "pw2", false, {" ★ 写入密码成功!"}, 64, 0},
      {"amber", "pw2", false, {}, 0, 0},  // compared with the first new password
      {"carol", "pw3", false, {" ★ 写入用户名成功!\r\n ★ 写入密码成功!"}, 64, 1},
      {"dora", "pw3", true, {" ★ 写入用户名成功!"}, 64, 1},  // no greeting during a test
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name.toStdString() + " / " + s.password.toStdString());
    dialogs_.shown.clear();
    testRunning_ = s.testRunning;
    Retype("newNameBox", s.name);
    Retype("newPasswordBox", s.password);
    Click(Button("okButton"));
    EXPECT_EQ(Texts(), s.shown);
    // A step without a message has no entry to inspect, and shown[0] would be out of range.
    if (!s.shown.empty()) {
      EXPECT_EQ(dialogs_.shown[0].style, s.style);
      EXPECT_EQ(dialogs_.shown[0].title, "");
    }
    EXPECT_EQ(greetings_, s.greetings);
    EXPECT_TRUE(window_->InSecondStage());
  }
  EXPECT_EQ(currentUser_, "dora");
  // The search also makes dora the current record, which the password check on the next line
  // reads.
  EXPECT_TRUE(store_.FindByName("dora"));
  EXPECT_TRUE(VerifyPassword(store_.ReadField(Field::Pass).value(), "pw3"));
}

TEST_F(UserEditWindowTest, ThePointerLendsAButtonTheCaptionsColours) {
  const QPalette caption = Control<QLabel>("newNameCaption")->palette();
  LabelButton* ok = Button("okButton");
  LabelButton* close = Button("closeButton");
  // The two buttons start with different backgrounds, which matters for the last check of this
  // test.
  EXPECT_EQ(ok->CurrentLook().text, QColor(236, 236, 236));
  EXPECT_EQ(ok->CurrentLook().background, QColor(64, 0, 128));
  EXPECT_EQ(close->CurrentLook().background, QColor(0, 0, 128));

  Hover(ok);
  EXPECT_EQ(ok->CurrentLook().text, caption.color(QPalette::WindowText));
  EXPECT_EQ(ok->CurrentLook().background, caption.color(QPalette::Window));
  // Only the button under the pointer is highlighted, so moving on to the other one has to release
  // the first.
  EXPECT_FALSE(close->IsHighlighted());
  Hover(close);
  EXPECT_TRUE(close->IsHighlighted());
  EXPECT_EQ(close->CurrentLook().background, caption.color(QPalette::Window));

  // Both buttons end at y = 100, so (20, 110) is bare window and neither may stay highlighted.
  Hover(window_.get(), QPoint(20, 110));
  EXPECT_FALSE(ok->IsHighlighted());
  EXPECT_FALSE(close->IsHighlighted());
  EXPECT_EQ(close->CurrentLook().background, QColor(0, 0, 128));
  // Once highlighted and released, okButton takes the same background as closeButton and does not
  // return to its initial (64, 0, 128).
  EXPECT_EQ(ok->CurrentLook().background, QColor(0, 0, 128)) << "the design colour has gone";
}

TEST_F(UserEditWindowTest, CloseChangesNothing) {
  EnterStageTwo();
  Retype("newNameBox", "carol");
  Click(Button("closeButton"));
  EXPECT_FALSE(window_->isVisible());
  // Closing from stage two gives the plain dialog result, and the name typed but not confirmed is
  // dropped.
  EXPECT_EQ(window_->result(), QDialog::Rejected);
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(currentUser_, "amber");
  EXPECT_FALSE(store_.FindByName("carol"));
}

}  // namespace
}  // namespace accounts
