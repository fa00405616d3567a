#include "platform/companion_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "tests/support/widget_events.h"

namespace {

using companion::ClearPlace;

// The owner stands at 100,100, 470 wide and 408 high; its controls are a button row at the top
// and the text below it. The screen is 1024 x 768.
const QRect kOwner(100, 100, 470, 408);
const std::vector<QRect> kControls = {QRect(160, 140, 340, 30), QRect(120, 190, 430, 250)};
const QRect kScreen(0, 0, 1024, 768);

TEST(ClearPlaceTest, AWindowOverTheControlsMovesBesideTheOwner) {
  struct Case {
    const char* what;
    QRect landed;
    QRect screen;
    QRect expected;
  };
  const Case cases[] = {
      {"docked right of the owner stays", {570, 128, 146, 131}, kScreen, {570, 128, 146, 131}},
      {"over the owner, but clear of the controls, stays",
       {420, 445, 146, 60},
       kScreen,
       {420, 445, 146, 60}},
      {"centred over the owner goes right of it",
       {250, 240, 146, 131},
       kScreen,
       {570, 240, 146, 131}},
      {"over the buttons goes right, its top kept",
       {300, 120, 146, 131},
       kScreen,
       {570, 120, 146, 131}},
      {"no room right: left of the owner",
       {250, 240, 146, 131},
       QRect(-300, 0, 940, 768),
       {-46, 240, 146, 131}},
      {"no room either side: below it",
       {250, 240, 146, 131},
       QRect(0, 0, 640, 768),
       {250, 508, 146, 131}},
      {"no room below either: above it",
       {250, 240, 146, 131},
       QRect(0, -200, 640, 768),
       {250, -31, 146, 131}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClearPlace(c.landed, kOwner, kControls, c.screen), c.expected) << c.what;
}

TEST(ClearPlaceTest, KeptOnTheScreenAndLeftWhereNoPlaceIsClear) {
  // The owner fills the screen's width: left and right would leave the screen, so below it.
  const QRect wide(0, 100, 1024, 408);
  const std::vector<QRect> controls = {QRect(0, 140, 1024, 300)};
  EXPECT_EQ(ClearPlace({300, 200, 146, 131}, wide, controls, kScreen), QRect(300, 508, 146, 131));
  // Nowhere clear on a screen the owner's controls fill: it stays where it landed.
  const std::vector<QRect> everywhere = {kScreen};
  EXPECT_EQ(ClearPlace({300, 200, 146, 131}, kOwner, everywhere, kScreen),
            QRect(300, 200, 146, 131));
}

class KeysToTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    companionBox_ = new QLineEdit(&companion_);
    keys_ = new companion::KeysToTarget(&companion_,
                                        [this] { return running_ ? &typingBox_ : nullptr; });
  }
  void Type(QWidget* at, const char* text) { TypeText(at, QString::fromLatin1(text)); }

  QLineEdit typingBox_;
  QWidget companion_;
  QLineEdit* companionBox_ = nullptr;
  companion::KeysToTarget* keys_ = nullptr;
  bool running_ = true;
};

TEST_F(KeysToTargetTest, KeysOfARunningTestGoToTheTypingBoxUntilTheUserChoosesTheCompanion) {
  Type(companionBox_, "ab");
  EXPECT_EQ(typingBox_.text(), "ab");
  EXPECT_EQ(companionBox_->text(), "");
  Type(&companion_, "c");  // the window itself, no child focused
  EXPECT_EQ(typingBox_.text(), "abc");

  // A control added later is watched too.
  auto* later = new QLineEdit(&companion_);
  Type(later, "d");
  EXPECT_EQ(typingBox_.text(), "abcd");
  EXPECT_EQ(later->text(), "");

  // A click in the companion: the user chose it, its keys are its own.
  SendMouse(companionBox_, QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton, Qt::LeftButton);
  Type(companionBox_, "xy");
  EXPECT_EQ(companionBox_->text(), "xy");
  EXPECT_EQ(typingBox_.text(), "abcd");

  keys_->Resume();  // the next test
  Type(companionBox_, "e");
  EXPECT_EQ(typingBox_.text(), "abcde");

  keys_->UserChose();  // the menu put the keyboard there
  Type(companionBox_, "z");
  EXPECT_EQ(companionBox_->text(), "xyz");

  // The user went back to the main window; when the companion gets the keys again without a
  // click, they belong to the test.
  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(&companion_, &deactivate);
  Type(companionBox_, "f");
  EXPECT_EQ(typingBox_.text(), "abcdef");
  EXPECT_EQ(companionBox_->text(), "xyz");
}

TEST_F(KeysToTargetTest, WithoutATestOrWithADisabledBoxTheCompanionKeepsItsKeys) {
  running_ = false;
  Type(companionBox_, "ab");
  EXPECT_EQ(companionBox_->text(), "ab");
  running_ = true;
  typingBox_.setEnabled(false);
  Type(companionBox_, "c");
  EXPECT_EQ(companionBox_->text(), "abc");
  EXPECT_EQ(typingBox_.text(), "");
}

}  // namespace

namespace {

// A child of the owner's surface stands in the owner's client coordinates, beside or below its
// frame whatever the frame's borders.
TEST(OwnerSurfacePlaceTest, BesideAndBelowTheOwnersFrame) {
  struct Case {
    const char* what;
    QRect frame;
    QRect client;
    QPoint beside;
    QPoint below;
  };
  const Case cases[] = {
      {"frameless", {0, 0, 470, 445}, {0, 0, 470, 445}, {470, 28}, {0, 445}},
      {"a title bar of 30 and borders of 3",
       {-3, -30, 476, 441},
       {0, 0, 470, 408},
       {473, -2},
       {-3, 411}},
      {"placed on a screen", {97, 70, 476, 441}, {100, 100, 470, 408}, {473, -2}, {-3, 411}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(companion::BesideOwner(c.frame, c.client, 28), c.beside) << c.what;
    EXPECT_EQ(companion::BelowOwner(c.frame, c.client), c.below) << c.what;
  }
}

}  // namespace
