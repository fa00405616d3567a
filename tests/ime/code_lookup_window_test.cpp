/*
 * Drives the real lookup window with real Qt widgets, while its surroundings are replaced: a fake
 * host supplies the typing state, scripted dialogs record messages, and a tiny table lies in a
 * temporary directory. A test sets up the typing state and table, opens the window, changes
 * something, lets the step timer run until it sleeps, and then reads the widgets. The typing state
 * is shared by reference, so a test can go on typing after the window is open, but must wake the
 * window to have the change noticed. The window has to be opened before any helper that lets it
 * settle or ticks its check box.
 */
#include "ime/code_lookup_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "ime/table_file.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "tests/support/gbk_text.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

namespace {

// The window owns this host, but the state belongs to the fixture: through the references a test
// changes what the window sees and counts how often it asked for the keyboard focus.
class FakeLookupHost : public LookupHost {
 public:
  explicit FakeLookupHost(TypingView& view, int& focusRequests)
      : view_(view), focusRequests_(focusRequests) {}
  TypingView Typing() const override { return view_; }
  void FocusInputBox() override { ++focusRequests_; }

 private:
  TypingView& view_;
  int& focusRequests_;
};

QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

class CodeLookupWindowTest : public ::testing::Test {
 protected:
  // An entry is the code's length, the code, the number of characters and their GBK bytes, so 3,
  // k, h, k, 1, D6 D0 lists 中 under "khk"; a "#" ends a part. The array has no closing zero, so
  // its size is passed along when it is written.
  void SetUp() override {
    // 中 under "k" and "khk"; 工 under "a".
    const char table[] = {1,      'a', 1,   '\xB9', '\xA4', '#', 1,      'k',    1,  '\xD6',
                          '\xD0', 3,   'k', 'h',    'k',    1,   '\xD6', '\xD0', '#'};
    dir_.Write("ktq.wb", std::string(table, sizeof table));
    owner_.setFixedSize(470, 435);
    owner_.move(50, 50);
  }

  // Creates the window and loads the table, so a test that wants another table must change the
  // file first. With showOwner false the owner stays hidden and the test shows it later.
  CodeLookupWindow& Open(bool showOwner = true) {
    if (showOwner) owner_.show();
    window_ = new CodeLookupWindow(std::make_unique<FakeLookupHost>(typing_, focusRequests_),
                                   dialogs_, &owner_);
    window_->InitLookupWindow(tableFile_, dir_.Slashed() + "ktq.wb");
    return *window_;
  }

  // Lets the step timer run until it sleeps.
  void Settle() {
    // Waiting runs the event loop, which the timer needs to fire. The limit of 50 rounds turns a
    // timer that never sleeps into a failure instead of a hang; that failure leaves only this
    // helper, not the calling test.
    for (int i = 0; i < 50 && window_->StepTimerActive(); ++i) QTest::qWait(1);
    ASSERT_FALSE(window_->StepTimerActive());
  }

  // Setting the box from code is no click, so the handler is called by hand, after the box has its
  // new state.
  void Tick(bool ticked) {
    window_->liveHintCheck->setChecked(ticked);
    window_->LiveHintToggled();
  }

  // Members are destroyed in reverse order, so the typing state and focus counter, declared before
  // owner_, are still alive while the owner goes.
  TempDir dir_;
  TableFile tableFile_;
  ScriptedDialogs dialogs_;
  TypingView typing_;
  int focusRequests_ = 0;
  QWidget owner_;
  QPointer<CodeLookupWindow> window_;
};

TEST_F(CodeLookupWindowTest, ShowsItsControlsInTheirPlaces) {
  CodeLookupWindow& w = Open();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("zed"));
  EXPECT_EQ(w.size(), QSize(146, 131));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.lookupBox->geometry(), QRect(5, 17, 128, 17));
  EXPECT_EQ(w.codeList->geometry(), QRect(5, 51, 60, 52));
  EXPECT_EQ(w.hintButton->geometry(), QRect(76, 37, 49, 20));
  EXPECT_EQ(w.hintButton->text(), QStringLiteral("提示"));
  EXPECT_EQ(w.liveHintCheck->geometry(), QRect(69, 59, 69, 17));
  EXPECT_EQ(w.liveHintCheck->text(), QStringLiteral("实时提示"));
  EXPECT_FALSE(w.liveHintCheck->isChecked());
  QStringList captions;
  for (QLabel* label : w.findChildren<QLabel*>()) captions << label->text();
  EXPECT_TRUE(captions.contains(QStringLiteral("输入中文(回车清空)")));
  EXPECT_TRUE(captions.contains(QStringLiteral("五笔编码:")));
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_FALSE(w.StepTimerActive());  // nothing to do: the timer sleeps
}

// Typed into lookupBox: the codes come one per step and the timer sleeps afterwards; Enter
// empties the box and the list; a space never goes in.
TEST_F(CodeLookupWindowTest, TypedTextListsItsCodesAndEnterEmptiesIt) {
  CodeLookupWindow& w = Open();
  w.lookupBox->setText(QStringLiteral("中"));
  EXPECT_TRUE(w.StepTimerActive());
  // No event loop has run since the text was set, so this direct call is the first step and lists
  // just one of the two codes.
  w.LookupStep();
  EXPECT_EQ(Rows(w.codeList), QStringList({"k"}));
  Settle();
  EXPECT_EQ(Rows(w.codeList), QStringList({"k", "khk"}));

  QTest::keyClick(w.lookupBox, Qt::Key_Space);
  EXPECT_EQ(w.lookupBox->text(), QStringLiteral("中"));
  QTest::keyClick(w.lookupBox, Qt::Key_Return);
  EXPECT_EQ(w.lookupBox->text(), QString());
  Settle();
  EXPECT_EQ(w.codeList->count(), 0);

  // The space is dropped, and a step empties any text that starts with ASCII, so the box ends
  // empty however keys and steps interleave.
  QTest::keyClicks(w.lookupBox, QStringLiteral("a b"));
  Settle();
  EXPECT_EQ(w.lookupBox->text(), QString());  // ASCII first: emptied
  w.lookupBox->setText(QStringLiteral("国"));
  Settle();
  EXPECT_EQ(Rows(w.codeList), QStringList({"没找到"}));
}

TEST_F(CodeLookupWindowTest, AMissingTableIsReportedAndEveryLookupFindsNothing) {
  files::Delete(dir_.Slashed() + "ktq.wb");
  CodeLookupWindow& w = Open();
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "没找到五笔编码文件。");
  EXPECT_EQ(dialogs_.shown[0].title, "注意");
  EXPECT_EQ(dialogs_.shown[0].style, 0);
  EXPECT_TRUE(w.isVisible());
  w.lookupBox->setText(QStringLiteral("中"));
  Settle();
  EXPECT_EQ(Rows(w.codeList), QStringList({"没找到"}));
  // Punctuation hints need no table.
  const std::string line = G("中，");
  // The column counts bytes: 中 fills bytes 0 and 1, so at 2 the next character is the comma, whose
  // hint is its key.
  typing_ = {false, true, 2, line, line};
  Tick(true);
  Settle();
  EXPECT_EQ(Rows(w.codeList), QStringList({" ,"}));
}

TEST_F(CodeLookupWindowTest, LiveHintsDisableTheHintButtonAndFollowTheTyping) {
  const std::string line = G("工中");
  typing_ = {false, true, 0, line, line};
  CodeLookupWindow& w = Open();
  w.TestStarted();
  Settle();
  EXPECT_TRUE(w.codeList->count() == 0);  // live hints off: the start hints nothing

  Tick(true);
  EXPECT_FALSE(w.hintButton->isEnabled());
  EXPECT_EQ(focusRequests_, 1);
  Settle();
  EXPECT_EQ(w.lookupBox->text(), QStringLiteral("工"));
  EXPECT_EQ(Rows(w.codeList), QStringList({"a"}));

  typing_.typingColumn = 2;
  // Changing the shared state signals nothing by itself, and the timer is asleep by now.
  w.Wake();
  Settle();
  EXPECT_EQ(w.lookupBox->text(), QStringLiteral("中"));
  EXPECT_EQ(Rows(w.codeList), QStringList({"k", "khk"}));

  Tick(false);
  EXPECT_TRUE(w.hintButton->isEnabled());
  EXPECT_EQ(focusRequests_, 2);
  // At column 0 a live hint would bring back 工; the box staying on 中 shows that none was made.
  typing_.typingColumn = 0;
  w.Wake();
  EXPECT_FALSE(w.StepTimerActive());  // no live hints: nothing to do
  EXPECT_EQ(w.lookupBox->text(), QStringLiteral("中"));
}

TEST_F(CodeLookupWindowTest, TheHintButtonRefusesWhileNoTestRuns) {
  CodeLookupWindow& w = Open();
  QTest::mouseClick(w.hintButton, Qt::LeftButton);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "你都没在测试,提示你什么呀?");
  EXPECT_EQ(dialogs_.shown[0].title, "");
  EXPECT_EQ(dialogs_.shown[0].style, 0);
  EXPECT_EQ(focusRequests_, 0);
  // A refused click must leave no request behind, or a hint would appear unasked once a test runs.
  EXPECT_EQ(w.State().lastHintColumn, 0);

  // During a test one hint comes, live hints off, and the keyboard goes back to inputBox.
  const std::string line = G("工中");
  typing_ = {false, true, 2, line, line};
  QTest::mouseClick(w.hintButton, Qt::LeftButton);
  EXPECT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(focusRequests_, 1);
  Settle();
  EXPECT_EQ(w.lookupBox->text(), QStringLiteral("中"));
  typing_.typingColumn = 0;
  w.Wake();
  EXPECT_FALSE(w.StepTimerActive());  // one hint only
}

TEST_F(CodeLookupWindowTest, OpenedBeforeItsOwnerIsShownItAppearsWithIt) {
  CodeLookupWindow& w = Open(false);
  EXPECT_FALSE(w.isVisible());
  owner_.show();
  EXPECT_TRUE(w.isVisible());
}

// Places are outer (frame) rectangles: positions and widths include the window frames.
TEST_F(CodeLookupWindowTest, DocksRightOfItsOwnerOrPushesItFromTheScreenEdge) {
  // right() is the last column inside the rectangle, so on a screen of 1024 starting at 0 it gives
  // 1023, and adding 1 gives the edge.
  const int screen = owner_.screen()->geometry().right() + 1;
  CodeLookupWindow& w = Open();
  const int mainWidth = owner_.frameGeometry().width(), width = w.frameGeometry().width();
  EXPECT_GE(width, 146);
  EXPECT_EQ(w.pos(), QPoint(50 + mainWidth, 78));
  EXPECT_EQ(owner_.pos(), QPoint(50, 50));

  // From here 500 pixels remain, too few for both windows, at least 470 + 146 = 616. Ticking
  // therefore puts the lookup window at the edge and pushes the owner left. The top would be -40 +
  // 28 = -12 and is raised to 0, while the owner keeps its own.
  owner_.move(screen - 500, -40);
  Tick(true);
  EXPECT_EQ(w.pos(), QPoint(screen - width, 0));  // the top raised to the screen's
  EXPECT_EQ(owner_.pos(), QPoint(screen - width - mainWidth, -40));

  // When following, the owner is never pushed: with no room on the right the window goes to its
  // left side, 28 below its top, so 100 gives 128.
  owner_.move(screen - 500, 100);
  w.FollowOwner();
  EXPECT_EQ(w.pos(), QPoint(screen - 500 - width, 128));
}

TEST_F(CodeLookupWindowTest, ClosingDeletesTheWindow) {
  CodeLookupWindow& w = Open();
  w.close();
  // The deletion is only posted on closing, so it is delivered here by hand; the QPointer turns
  // null once the window is really gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_.isNull());
}

}  // namespace
