/*
 * Sends synthetic mouse and hover events to a LabelButton and checks which signals it gives and
 * which look it wears. The fixture builds a fresh 40 by 20 button for each test, with a white
 * normal look and a dark blue highlighted one, and counts the released and hovered signals in
 * counts_. A press has to come before its release, because a release alone must not count as a
 * click.
 */
#include "chrome/label_button.h"

#include <gtest/gtest.h>

#include "tests/support/widget_events.h"

namespace {

struct Counts {
  int released = 0;
  int hovered = 0;
};

class LabelButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button_.resize(40, 20);
    button_.SetLooks({Qt::black, Qt::white, {}, true}, {Qt::white, Qt::darkBlue, {}, false});
    QObject::connect(&button_, &LabelButton::released, [this] { ++counts_.released; });
    QObject::connect(&button_, &LabelButton::hovered, [this] { ++counts_.hovered; });
  }

  LabelButton button_{QStringLiteral("登陆")};
  Counts counts_;
};

TEST_F(LabelButtonTest, ActsOnLeftReleaseOverItOnly) {
  struct Case {
    const char* what;
    Qt::MouseButton button;
    QPoint releaseAt;
    int expected;
  };
  const Case cases[] = {
      {"left, released inside", Qt::LeftButton, {10, 10}, 1},
      {"left, released outside", Qt::LeftButton, {60, 10}, 0},
      {"right button", Qt::RightButton, {10, 10}, 0},
  };
  for (const Case& c : cases) {
    // The counts start again for each case but the button is the same one, so a press left hanging
    // by one case would disturb the next.
    counts_ = {};
    SendMouse(&button_, QEvent::MouseButtonPress, {10, 10}, c.button, c.button);
    // The release reports no held buttons, as the one let go is already up. At x = 60 it lies
    // beyond the 40 pixel width, so that case expects 0.
    SendMouse(&button_, QEvent::MouseButtonRelease, c.releaseAt, c.button, Qt::NoButton);
    EXPECT_EQ(counts_.released, c.expected) << c.what;
    EXPECT_FALSE(button_.IsPressed()) << c.what;
  }
  // A release without a press on the button (the press went elsewhere) runs nothing.
  counts_ = {};
  SendMouse(&button_, QEvent::MouseButtonRelease, {10, 10});
  EXPECT_EQ(counts_.released, 0);
}

TEST_F(LabelButtonTest, PressedLookOnlyWhileHeldAndOnlyWhenGiven) {
  const LabelButton::Look normal = button_.CurrentLook();
  SendMouse(&button_, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(button_.CurrentLook() == normal);  // no pressed look set: nothing changes
  SendMouse(&button_, QEvent::MouseButtonRelease, {5, 5});

  QPixmap face(8, 8);
  face.fill(Qt::red);
  const LabelButton::Look pressed{Qt::yellow, {}, face, false};
  button_.SetPressedLook(pressed);
  SendMouse(&button_, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(button_.CurrentLook() == pressed);
  SendMouse(&button_, QEvent::MouseButtonRelease, {5, 5});
  EXPECT_TRUE(button_.CurrentLook() == normal);
  // Both left clicks count, the one before the pressed look was set and the one after.
  EXPECT_EQ(counts_.released, 2);
}

TEST_F(LabelButtonTest, HighlightIsTheOwnersToSetAndShowsInPixels) {
  Hover(&button_);
  EXPECT_EQ(counts_.hovered, 1);
  EXPECT_FALSE(button_.IsHighlighted());  // hovering only reports; the window's rules decide
  const QImage before = button_.grab().toImage();
  button_.SetHighlighted(true);
  const QImage after = button_.grab().toImage();
  EXPECT_EQ(before.pixelColor(1, 10), QColor(Qt::white));
  EXPECT_EQ(after.pixelColor(1, 10), QColor(Qt::darkBlue));
}

}  // namespace
