// Moving a frameless window by its background: which gestures hand the window to a move, with
// the platform's own move and without one.

#include "chrome/window_drag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace {

struct Motion {
  QEvent::Type type;
  QPoint by;  // from the pressed point, on the screen
  Qt::MouseButtons held;
};

class WindowDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.setWindowFlag(Qt::FramelessWindowHint);
    window_.setGeometry(200, 100, 300, 200);
    window_.show();
  }
  void Send(QEvent::Type type, QPoint global, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(global - window_.geometry().topLeft()), QPointF(global),
                      Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&window_, &event);
  }
  // A left press at (40, 50) in the window, then the motions.
  void Gesture(chrome::WindowDrag& drag, const std::vector<Motion>& after) {
    const QPoint pressed = window_.geometry().topLeft() + QPoint(40, 50);
    ASSERT_TRUE(drag.Press(Qt::LeftButton, QPointF(pressed), QPointF(40, 50)));
    for (const Motion& m : after) Send(m.type, pressed + m.by, m.held);
  }
  QWidget window_;
};

// Read once the application runs: the platform sets it.
int Few() {
  return QApplication::startDragDistance();
}
const auto kMove = QEvent::MouseMove;
const auto kRelease = QEvent::MouseButtonRelease;
const Qt::MouseButtons kLeft = Qt::LeftButton, kNone = Qt::NoButton;

struct Case {
  const char* what;
  std::vector<Motion> after;  // what follows the press
  int systemMoves;            // platform moves started
  QPoint caughtUp;  // where the window stood when the platform took over (the pointer's travel)
  QPoint moved;     // where the window went, when it follows the pointer itself
};

const std::vector<Case>& Cases() {
  const int few = Few();
  static const std::vector<Case> cases = {
      {"a tap, then the pointer wanders",
       {{kRelease, {0, 0}, kNone}, {kMove, {60, 40}, kNone}},
       0,
       {},
       {}},
      {"a press held still, then released",
       {{kMove, {0, 0}, kLeft}, {kRelease, {0, 0}, kNone}, {kMove, {60, 40}, kNone}},
       0,
       {},
       {}},
      {"a tremble shorter than a drag",
       {{kMove, {few - 1, 0}, kLeft}, {kRelease, {few - 1, 0}, kNone}, {kMove, {60, 40}, kNone}},
       0,
       {},
       {}},
      {"the release went elsewhere",
       {{kMove, {1, 1}, kLeft}, {kMove, {60, 40}, kNone}, {kMove, {90, 40}, kNone}},
       0,
       {},
       {}},
      {"a drag",
       {{kMove, {few - 1, 0}, kLeft},
        {kMove, {0, few}, kLeft},
        {kMove, {30, 20}, kLeft},
        {kRelease, {30, 20}, kNone},
        {kMove, {60, 40}, kNone}},
       1,
       {0, few},
       {30, 20}},
      {"a drag whose release went elsewhere",
       {{kMove, {30, 20}, kLeft}, {kMove, {50, 20}, kNone}},
       1,
       {30, 20},
       {30, 20}},
  };
  return cases;
}

TEST_F(WindowDragTest, OnlyAPressThatTravelsWithTheButtonHeldStartsAPlatformMove) {
  for (const Case& c : Cases()) {
    const QPoint start = window_.geometry().topLeft();
    int started = 0;
    QPoint from;
    chrome::WindowDrag drag(&window_, [&](QWindow* handle) {
      ++started;
      from = handle->position() - start;
      return true;
    });
    drag.SetOn(true);
    Gesture(drag, c.after);
    EXPECT_EQ(started, c.systemMoves) << c.what;
    // The window catches up with the pointer before the platform takes over, so the grabbed
    // point stays under the pointer.
    EXPECT_EQ(from, c.caughtUp) << c.what;
    EXPECT_FALSE(drag.Armed()) << c.what << ": still waiting after the gesture";
    EXPECT_FALSE(drag.Following()) << c.what;
    window_.move(start);
  }
}

TEST_F(WindowDragTest, WithoutAPlatformMoveTheWindowFollowsThePointerUntilTheRelease) {
  for (const Case& c : Cases()) {
    chrome::WindowDrag drag(&window_, [](QWindow*) { return false; });
    drag.SetOn(true);
    const QPoint start = window_.geometry().topLeft();
    Gesture(drag, c.after);
    EXPECT_EQ(window_.geometry().topLeft() - start, c.moved) << c.what;
    EXPECT_FALSE(drag.Following()) << c.what;
    window_.move(start);
  }
}

TEST_F(WindowDragTest, OffOrAnotherButtonTakesNoPress) {
  chrome::WindowDrag drag(&window_, [](QWindow*) { return true; });
  EXPECT_FALSE(drag.Press(Qt::LeftButton, QPointF(240, 150), QPointF(40, 50))) << "off";
  drag.SetOn(true);
  EXPECT_FALSE(drag.Press(Qt::RightButton, QPointF(240, 150), QPointF(40, 50)));
  EXPECT_FALSE(drag.Armed());
}

}  // namespace
