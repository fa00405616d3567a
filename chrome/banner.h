#pragma once
// The scrolling line of text on the plain skin's banner: it runs left 2 pixels a tick, stops for
// a while at two places so each half can be read, and starts again from the right.

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace chrome {

class BannerScroller {
 public:
  static constexpr int kStepMs = 21;
  static constexpr int kPauseMs = 2128;
  static constexpr int kRestartX = 280;  // just inside the right edge of the text box
  static constexpr int kGoneX = -500;    // the text has left the box on the left

  // Moves the text and returns the timer interval to use from now on. Erased() tells whether this
  // tick cleared the box (the text wrapped round to the right).
  int Tick(int interval);

  int X() const { return x_; }
  bool Erased() const { return erased_; }

 private:
  int x_ = 0;
  bool erased_ = false;
};

// bannerTextBox: a white box with the banner text in navy Kai, drawn at the scroller's x.
// Under X11 each step is one copy, by the X server, from the whole line kept there into the box's
// place in the window: the toolkit paints the box only when it repaints that part of the window
// for its own reasons. The banner steps 48 times a second whenever the main window is shown, and
// a toolkit repaint costs a round trip to the server each time.
class BannerTextBox : public QWidget {
  Q_OBJECT
 public:
  explicit BannerTextBox(QWidget* parent = nullptr);
  ~BannerTextBox() override;

  // The two halves of the text; each is centred in the box while the text pauses.
  static const QString& FirstHalf();
  static const QString& SecondHalf();
  void SetTextX(int x);
  int TextX() const { return x_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The whole line drawn once, so a tick only moves a picture; text starts at the picture's
  // x = textOrigin_ when the scroller's x is 0.
  void RenderLine();
  // Puts the box at the current x on the screen through the X server; false when it cannot, and
  // the toolkit paints instead.
  bool CopyOnServer();
  bool UploadLine(unsigned window);
  void ReleaseServerLine();

  int x_ = 0;
  QPixmap line_;
  int textOrigin_ = 0;

  void* x11_ = nullptr;  // the X connection, when the program runs on X11
  bool serverFailed_ = false;
  unsigned serverLine_ = 0;  // the line with a box's width of white on each side
  unsigned serverGc_ = 0;
  unsigned serverWindow_ = 0;  // the window the line was made for
  qreal serverRatio_ = 0;
  QPointer<QObject> watchedWindow_;  // a skin change may give the window a new native one
};

}  // namespace chrome
