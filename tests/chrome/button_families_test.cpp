/*
 * Checks how four families of label buttons change their look under the pointer or while held. The
 * hover functions take the family's buttons and the one under the pointer, with nullptr for none,
 * and each family has its own rule for which lit buttons go back. The banner and settings tests
 * run tables that set the lit state, make one hover call and compare the result as a string of
 * digits. The profile test instead carries its state from one call to the next, and the picture
 * test sends real mouse events and reads the painted colour.
 */
#include "chrome/button_families.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/support/widget_events.h"

namespace {

// Which of the buttons are highlighted, as a string of 0 and 1.
template <std::size_t N>
std::string Lit(const std::array<LabelButton*, N>& buttons) {
  // Digit i belongs to button i of the array, so "0100" means that only the second is lit.
  std::string lit;
  for (LabelButton* b : buttons) lit += b->IsHighlighted() ? '1' : '0';
  return lit;
}

// The tests of two-button families borrow start_ and stop_ under other names. Each test gets a
// fresh fixture, so looks set in one do not reach another.
class ButtonFamiliesTest : public ::testing::Test {
 protected:
  LabelButton start_{QStringLiteral("开始")}, stop_{QStringLiteral("停止")},
      operate_{QStringLiteral("操作")}, exit_{QStringLiteral("退出")};
  // The order matters: BannerHover looks for the first lit button in this order.
  std::array<LabelButton*, 4> banner_{&start_, &stop_, &operate_, &exit_};
};

TEST_F(ButtonFamiliesTest, BannerButtonsReturnTheFirstLitOneInOrderThenLightTheOneUnderThePointer) {
  for (LabelButton* b : banner_)
    b->SetLooks(chrome::BannerButtonNormalLook(), chrome::BannerButtonHighlightedLook());
  EXPECT_FALSE(chrome::BannerButtonNormalLook() == chrome::BannerButtonHighlightedLook());
  struct Step {
    const char* what;
    std::string before;
    int over;  // index, or -1 for the banner picture or the window
    std::string after;
  };
  // With "0110" and the pointer over the first button, the second goes back, giving "0010", and
  // then the first lights, giving "1010". Returning comes before lighting, which is why a lit
  // button under the pointer ends up lit again.
  const Step steps[] = {
      {"over 停止", "0000", 1, "0100"},
      {"on to 退出", "0100", 3, "0001"},
      {"the banner picture", "0001", -1, "0000"},
      {"over the lit one again", "0010", 2, "0010"},
      // Only the first lit one (in the order 开始, 停止, 操作, 退出) goes back each time.
      {"two were lit", "0101", -1, "0001"},
      {"two lit, over 开始", "0110", 0, "1010"},
  };
  for (const Step& s : steps) {
    // Every button is set afresh, so a step does not depend on the one before it.
    for (std::size_t i = 0; i < 4; ++i) banner_[i]->SetHighlighted(s.before[i] == '1');
    chrome::BannerHover(banner_, s.over < 0 ? nullptr : banner_[s.over]);
    EXPECT_EQ(Lit(banner_), s.after) << s.what;
  }
}

TEST_F(ButtonFamiliesTest, SettingsButtonsSwapTheirLooksAsThePointerMoves) {
  LabelButton& ok = start_;
  LabelButton& cancel = stop_;
  const std::array<LabelButton*, 2> both{&ok, &cancel};
  for (LabelButton* b : both)
    b->SetLooks(chrome::SettingsButtonNormalLook(), chrome::SettingsButtonHighlightedLook());
  EXPECT_EQ(chrome::SettingsButtonNormalLook().background, QColor(0, 0, 128));
  EXPECT_EQ(chrome::SettingsButtonHighlightedLook().text, QColor(0, 0, 128));
  EXPECT_EQ(chrome::SettingsButtonHighlightedLook().background, QColor(236, 236, 236));
  struct Step {
    const char* what;
    std::string before;  // ok, cancel
    int over;            // 0 ok, 1 cancel, -1 the window
    std::string after;
  };
  // Over a button, that one lights and the other goes back, whatever was lit. Over the window only
  // one button goes back per call, 确认 first: "11" becomes "01", and a second call is needed to
  // reach "00".
  const Step steps[] = {
      {"over 确认", "00", 0, "10"},
      {"over 取消 from 确认", "10", 1, "01"},
      {"over 确认, both lit", "11", 0, "10"},
      {"window, 确认 lit", "11", -1, "01"},
      {"window, only 取消 lit", "01", -1, "00"},
      {"window, none lit", "00", -1, "00"},
  };
  for (const Step& s : steps) {
    ok.SetHighlighted(s.before[0] == '1');
    cancel.SetHighlighted(s.before[1] == '1');
    chrome::SettingsHover(&ok, &cancel, s.over < 0 ? nullptr : both[s.over]);
    EXPECT_EQ(Lit(both), s.after) << s.what;
  }
}

TEST_F(ButtonFamiliesTest, ProfileButtonsLightUnderThePointerAndTheWindowReturnsEveryOne) {
  LabelButton& ok = start_;
  LabelButton& close = stop_;
  const std::array<LabelButton*, 2> both{&ok, &close};
  for (LabelButton* b : both)
    b->SetLooks(chrome::ProfileButtonNormalLook(), chrome::ProfileButtonHighlightedLook());
  // A third look, neither normal nor highlighted, which stays until a hover call changes this
  // button. Hovering over the other button must not touch it.
  ok.SetInitialLook(chrome::ProfileOkDesignLook());
  EXPECT_EQ(ok.CurrentLook().background, QColor(64, 0, 128));
  EXPECT_EQ(chrome::ProfileButtonHighlightedLook().background, QColor(240, 193, 231));

  chrome::ProfileHover(both, &close);
  EXPECT_EQ(Lit(both), "01");
  EXPECT_EQ(ok.CurrentLook().background, QColor(64, 0, 128)) << "not yet over the window";
  chrome::ProfileHover(both, &ok);
  EXPECT_EQ(Lit(both), "11") << "lighting one leaves the other as it is";
  // Unlike the other two families, one call with no button returns all of them. The button ends in
  // the normal look, not in the design look it started with.
  chrome::ProfileHover(both, nullptr);
  EXPECT_EQ(Lit(both), "00");
  EXPECT_EQ(ok.CurrentLook().background, QColor(0, 0, 128)) << "the design look is gone";
}

TEST_F(ButtonFamiliesTest, PictureButtonsShowThePressedFaceWhileHeld) {
  // Both faces are plain fills of the button's own size, so a single pixel tells which one is
  // showing.
  QPixmap normal(49, 44), pressed(49, 44);
  normal.fill(QColor(220, 180, 60));
  pressed.fill(QColor(120, 90, 20));
  LabelButton& button = start_;
  button.resize(49, 44);
  chrome::DressPictureButton(&button, normal, pressed);
  int ran = 0;
  QObject::connect(&button, &LabelButton::released, [&ran] { ++ran; });
  // Grabs the button anew at each call, so it reads the face as painted at that moment.
  auto middle = [&button] { return button.grab().toImage().pixelColor(24, 8); };

  EXPECT_EQ(middle(), QColor(220, 180, 60));
  SendMouse(&button, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(middle(), QColor(120, 90, 20));
  EXPECT_TRUE(button.CurrentLook().sunken);
  SendMouse(&button, QEvent::MouseButtonRelease, {20, 20});
  EXPECT_EQ(middle(), QColor(220, 180, 60));
  EXPECT_EQ(ran, 1);

  // Pressed, then the pointer reached the skin's background: the normal face comes back, and a
  // release after that runs nothing.
  SendMouse(&button, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
  // Only start_ is pressed; the other three were never given pictures and are passed along as they
  // are.
  const std::array<LabelButton*, 4> all{&start_, &stop_, &operate_, &exit_};
  chrome::ReleasePressedFaces(all);
  EXPECT_EQ(middle(), QColor(220, 180, 60));
  SendMouse(&button, QEvent::MouseButtonRelease, {20, 20});
  // Still 1 from the first press and release: putting the face back also ended the second press,
  // so its release emits nothing.
  EXPECT_EQ(ran, 1);
}

}  // namespace
