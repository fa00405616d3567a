#pragma once
// The idle animation of the test display: a title line and four credit lines slide in, each as
// two copies that meet in the middle, stay a while and fade out together; then a new round.
// One Tick per timer tick; the caller keeps the timer and sets the interval Tick returns.

#include <array>
#include <string>

#include "platform/canvas.h"

namespace chrome {

class AboutAnimation {
 public:
  static constexpr int kStartMs = 28;    // the first tick after a (re)start
  static constexpr int kStepMs = 56;     // while sliding and fading
  static constexpr int kPauseMs = 2100;  // with everything shown, before the fade

  explicit AboutAnimation(Canvas& canvas) : canvas_(canvas) {}

  // Runs one step and returns the timer interval to use from now on. A tick at kStartMs begins a
  // new round from the title: the window starts the timer at that interval only when it has just
  // put the typing position (which this state stands in for while idle) back to 0.
  int Tick(int interval);

  int X() const { return x_; }
  int Step() const { return step_; }
  int Brightness() const { return brightness_; }

  // GBK texts.
  static const std::string& Title();
  static const std::array<std::string, 4>& CreditLines();

  // A colour component as the animation means it: the fade-out runs below 0 with 256 added as
  // its effective value, and anything left outside 0..255 is clamped.
  static int Component(double value);

 private:
  void FadeOut();
  void SlideIn();
  void Draw(int x, int y, const std::string& text);

  Canvas& canvas_;
  int x_ = 0;
  int step_ = 0;
  int brightness_ = 0;
};

}  // namespace chrome
