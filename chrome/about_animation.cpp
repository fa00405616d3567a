/*
 * Runs the idle animation as a small state machine over x_, step_ and brightness_. Tick first
 * moves x_ or, once the two copies have met, goes on to the next step; then SlideIn draws the
 * title (step 1) or a credit line (steps 2 to 5), or FadeOut dims them all (step 6). The steps
 * must come in order, as each adds to what the earlier ones left on the canvas.
 */
#include "chrome/about_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/gbk.h"

namespace chrome {

namespace {

constexpr int kMeet = 84;   // the copies have met once x is at most this
constexpr int kFarX = 420;  // where the right copy starts; the left one starts at 166 - 420
constexpr int kFadeStop = 67;
constexpr double kRise = 256.0 / 37;
constexpr double kFall = 256.0 / 50 + 20;
// Taller than the 20 pixels between credit lines, so an erase reaches into the next row, which is
// still empty because the lines come from the top down.
constexpr int kStripHeight = 33;

int Rounded(double value) {
  return static_cast<int>(std::lround(value));
}

}  // namespace

const std::string& AboutAnimation::Title() {
  static const std::string title = gbk::FromUtf8("     ★ 墨梭打字 2.1 ★");
  return title;
}

const std::array<std::string, 4>& AboutAnimation::CreditLines() {
  static const std::array<std::string, 4> lines = {
      gbk::FromUtf8("制作：墨梭小子工作室"),
      gbk::FromUtf8("来信：mosuo@example.org"),
      gbk::FromUtf8("主页：www.example.org/mosuo"),
      gbk::FromUtf8("日期：2026年12月"),
  };
  return lines;
}

int AboutAnimation::Component(double value) {
  const int v = Rounded(value);
  return std::clamp(v < 0 ? v + 256 : v, 0, 255);
}

int AboutAnimation::Tick(int interval) {
  if (interval == kStartMs) x_ = step_ = 0;
  interval = kStepMs;
  if (x_ > kMeet) {
    // A 24th, to the nearest whole number: the copies meet near 83 after 38 ticks.
    x_ -= Rounded(x_ / 24.0);
  } else {
    x_ = kFarX;
    if (step_ == 6) {
      brightness_ = 255;
      step_ = 1;
      canvas_.Erase();
    } else {
      ++step_;
      brightness_ = 1;
      // Returns before drawing, so the finished screen stays through the pause. x_ is back at 420,
      // high enough that the fade ends before x_ gets down to kMeet.
      if (step_ == 6) return kPauseMs;
    }
  }
  if (step_ == 6)
    FadeOut();
  else
    SlideIn();
  return interval;
}

void AboutAnimation::FadeOut() {
  if (brightness_ + 256 <= kFadeStop) {
    canvas_.Erase();
    x_ = 1;  // the next tick starts a new round
    return;
  }
  // The fade enters with brightness_ at 1 and runs -24, -49 and so on to -199, which Component
  // turns into 232, 207 and at last 57; the next tick finds 57 below kFadeStop and erases.
  brightness_ = Rounded(brightness_ - kFall);
  const int b = Component(brightness_);
  canvas_.SetTextColor(MakeRgb(b, b, 0));
  Draw(83, 8, Title());
  canvas_.SetTextColor(MakeRgb(0, Component((brightness_ + 256) / 1.3), Component(brightness_)));
  const auto& lines = CreditLines();
  Draw(86, 40, lines[0]);
  Draw(83, 60, lines[1]);
  Draw(83, 80, lines[2]);
  Draw(83, 100, lines[3]);
}

void AboutAnimation::SlideIn() {
  brightness_ = Rounded(brightness_ + kRise);
  if (step_ == 1) {
    canvas_.EraseRect(0, 8, canvas_.Width(), kStripHeight);
    const int b = Component(brightness_);
    canvas_.SetTextColor(MakeRgb(b, b, 0));
    Draw(x_, 8, Title());
    Draw(166 - x_, 8, Title());
    return;
  }
  canvas_.SetTextColor(MakeRgb(0, Component(brightness_ / 1.2), Component(brightness_)));
  const int y = 20 * step_;
  canvas_.EraseRect(0, y, canvas_.Width(), kStripHeight);
  const std::string& line = CreditLines()[step_ - 2];
  if (step_ == 2) {
    Draw(169 - x_, y, line);
    Draw(x_ + 3, y, line);
  } else {
    Draw(166 - x_, y, line);
    Draw(x_, y, line);
  }
}

void AboutAnimation::Draw(int x, int y, const std::string& text) {
  canvas_.SetTextBackground(kNoBackground);
  canvas_.DrawText(x, y, text);
}

}  // namespace chrome
