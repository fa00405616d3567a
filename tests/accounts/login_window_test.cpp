// The login window's three modes, its splash and title animation, and its pointer handling.
#include <QFrame>
#include <QTimer>
#include <QWindow>

#include "accounts/session.h"
#include "login_fixture.h"
#include "platform/files.h"

namespace accounts {
namespace {

using Strings = std::vector<std::string>;

// No line in this test creates or opens the store, so its being open and on disk depends on what
// happens inside MakeFirstStart.
TEST_F(LoginTest, FirstStartInAnEmptyDirectoryCreatesTheStore) {
  LoginWindow& window = MakeFirstStart();
  EXPECT_EQ(window.WindowMode(), LoginWindow::Mode::FirstStart);
  EXPECT_TRUE(store_.IsOpen());
  EXPECT_TRUE(files::Exists(StorePath()));
  // No record was added, so this entry does not come from the store; the tests below find it at
  // the head of the list again.
  EXPECT_EQ(ListedNames(), Strings{"岚舟"});
  EXPECT_EQ(NameBox()->currentText(), QStringLiteral("岚舟"));
  EXPECT_EQ(window.SplashInterval(), LoginWindow::kFirstStartSplashMs);
  EXPECT_EQ(window.TitleInterval(), LoginWindow::kTitleTickMs);
  EXPECT_TRUE(window.SplashAttributeOn());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("墨梭小子2.1"));
  EXPECT_EQ(window.geometry(), QRect(50, 50, 186, 200));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(LoginTest, ControlsSitWhereTheyBelong) {
  MakeFirstStart();
  struct Case {
    const char* name;
    QRect place;
  };
  // The background is 188 by 202, two pixels more each way than the 186 by 200 window, so it
  // reaches past the right and bottom edges. The credits panel spans x 4 to 181 and y 102 to 195,
  // an area that takes in the password box and the three buttons.
  for (const Case& c :
       {Case{"loginBackground", {0, 0, 188, 202}}, Case{"logoPicture", {14, 12, 155, 60}},
        Case{"titleStrip", {13, 76, 156, 18}}, Case{"creditsPanel", {4, 102, 177, 93}},
        Case{"passwordBox", {70, 143, 99, 18}}, Case{"loginButton", {14, 170, 38, 19}},
        Case{"cancelButton", {56, 170, 37, 19}}, Case{"registerButton", {96, 170, 37, 19}}}) {
    QWidget* control = Control<QWidget>(c.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), c.place) << c.name;
  }
  EXPECT_EQ(NameBox()->geometry().topLeft(), QPoint(70, 113));
  EXPECT_EQ(Button("loginButton")->text(), QStringLiteral("登陆"));
  EXPECT_EQ(Button("cancelButton")->text(), QStringLiteral("取消"));
  EXPECT_EQ(Button("registerButton")->text(), QStringLiteral("注册"));
  EXPECT_EQ(PasswordBox()->echoMode(), QLineEdit::Password);
}

TEST_F(LoginTest, GivenLogoIsShownInThePictureBox) {
  LoginWindow& window = MakeFirstStart();
  QPixmap logo(155, 60);
  logo.fill(QColor(200, 10, 10));
  window.SetLogo(logo);
  // The logo has the size of the picture box, 155 by 60, so no scaling or cropping comes into
  // play, and (77, 30) is the middle of both.
  const QImage shown = Control<QWidget>("logoPicture")->grab().toImage();
  EXPECT_EQ(shown.pixelColor(77, 30), QColor(200, 10, 10));
}

TEST_F(LoginTest, NameListFollowsTheStoreAndLeavesTheFirstRecordCurrent) {
  Seed({"ann", gbk::FromUtf8("汉字名"), "bob"});
  MakeFirstStart();
  // The Chinese name goes into the store as GBK and is expected here as UTF-8, so its conversion
  // is tested too. The order is that of seeding, not alphabetical.
  EXPECT_EQ(ListedNames(), (Strings{"岚舟", "ann", "汉字名", "bob"}));
  EXPECT_EQ(NameBox()->currentIndex(), 0);
  // List and store are not in step: index 0 is the entry without a record, while the store stands
  // on ann, which is index 1 of the list.
  EXPECT_EQ(store_.ReadField(Field::Name), "ann");
}

TEST_F(LoginTest, ChangeOfUserUsesTheOpenStoreWithAShortSplash) {
  Seed({"ann"});
  ASSERT_TRUE(store_.Open(StorePath()));
  ASSERT_TRUE(store_.AddRecord("cy", "h", "d"));  // the store as the last login left it
  // The marker takes the place of the user name in the Session, and that selects this mode; the
  // about box below gets a real name there and an extra true.
  LoginWindow& window = Make(Session{dir_.Path() + "/", ChangeUserMarker(), "2025-01-01"});
  EXPECT_EQ(window.WindowMode(), LoginWindow::Mode::ChangeUser);
  EXPECT_EQ(window.SplashInterval(), LoginWindow::kChangeUserSplashMs);
  EXPECT_EQ(ListedNames(), (Strings{"岚舟", "ann", "cy"}));
  // Filling the list must not leave the store on cy, the record added last.
  EXPECT_EQ(store_.ReadField(Field::Name), "ann");
}

TEST_F(LoginTest, AboutBoxHasNoSplashNoListAndClosesOnAClick) {
  Seed({"ann"});
  ASSERT_TRUE(store_.Open(StorePath()));
  ASSERT_TRUE(store_.FindByName("ann"));
  for (const char* target : {"creditsPanel", "loginBackground"}) {
    LoginWindow& window = Make(Session{dir_.Path() + "/", "ann", "2025-01-01"}, true);
    EXPECT_EQ(window.WindowMode(), LoginWindow::Mode::About);
    EXPECT_EQ(window.SplashInterval(), 0);
    EXPECT_FALSE(window.SplashAttributeOn());
    EXPECT_EQ(ListedNames(), Strings{"岚舟"});
    QFrame* panel = Control<QFrame>("creditsPanel");
    // Twenty ticks are plenty: once a splash has ended, seven are enough to slide the panel away,
    // as the next test shows.
    for (int i = 0; i < 20; ++i) window.TitleTimerTick();
    EXPECT_EQ(panel->width(), 177);                   // it never slides
    EXPECT_EQ(store_.ReadField(Field::Name), "ann");  // the logged-in user's record stays
    Click(Control<QWidget>(target), QPoint(20, 20));
    EXPECT_FALSE(window.isVisible()) << target;
  }
}

TEST_F(LoginTest, SplashEndsWithTheCreditsSlidingAway) {
  LoginWindow& window = MakeFirstStart();
  QFrame* panel = Control<QFrame>("creditsPanel");
  window.TitleTimerTick();
  EXPECT_EQ(panel->width(), 177);  // covered until the splash ends
  // This tick stops the splash timer, disables the panel and takes the first pixel off it, which
  // opens the way for the title ticks to slide it.
  window.SplashTimerTick();
  EXPECT_EQ(window.SplashInterval(), 0);
  EXPECT_FALSE(window.SplashAttributeOn());
  EXPECT_FALSE(panel->isEnabled());
  std::vector<int> widths{panel->width()};
  for (int i = 0; i < 9; ++i) {
    window.TitleTimerTick();
    widths.push_back(panel->width());
  }
  // The splash tick leaves 177 - 1 = 176, then each title tick takes 25: 176 - 7 * 25 = 1. The
  // last two ticks show that the width stops at 1 and does not go below it.
  EXPECT_EQ(widths, (std::vector<int>{176, 151, 126, 101, 76, 51, 26, 1, 1, 1}));
}

// Counts the events by which a window is taken off the screen or given a new native window.
class WindowChurn : public QObject {
 public:
  int count = 0;

 protected:
  // The result is false so that each event still reaches its target; a filter that swallowed
  // events would change the behaviour it is counting.
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type t = event->type();
    count += t == QEvent::Hide || t == QEvent::WinIdChange || t == QEvent::PlatformSurface;
    return false;
  }
};

TEST_F(LoginTest, TheSplashEndsOnTheSameNativeWindow) {
  for (const char* how : {"timer", "click"}) {
    // MakeFirstStart leaves the store open, so the second turn has to close it before it can play
    // a first start again.
    store_.Close();
    LoginWindow& window = MakeFirstStart();
    QWindow* native = window.windowHandle();
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(native->flags().testFlag(Qt::WindowStaysOnTopHint));
    const WId id = window.winId();
    // The filter goes in after the window is shown, so the events of its creation are not counted.
    // One object watches both the widget and its QWindow, because hiding and new surfaces are
    // reported on different ones.
    WindowChurn churn;
    window.installEventFilter(&churn);
    native->installEventFilter(&churn);
    if (std::string(how) == "timer")
      window.SplashTimerTick();
    else
      Click(Control<QFrame>("creditsPanel"), QPoint(30, 30));
    // QWidget::setWindowFlags hides a visible window and can give it a new native one, which would
    // be counted here. The stay-on-top flag has to go without that, and the frameless flag has to
    // survive.
    EXPECT_EQ(churn.count, 0) << how;
    EXPECT_FALSE(window.SplashAttributeOn()) << how;
    EXPECT_EQ(window.windowHandle(), native) << how;
    EXPECT_EQ(window.winId(), id) << how;
    EXPECT_TRUE(window.isVisible()) << how;
    EXPECT_FALSE(native->flags().testFlag(Qt::WindowStaysOnTopHint)) << how;
    EXPECT_TRUE(native->flags().testFlag(Qt::FramelessWindowHint)) << how;
  }
}

TEST_F(LoginTest, ClickOnTheCreditsSkipsTheSplash) {
  LoginWindow& window = MakeFirstStart();
  QFrame* panel = Control<QFrame>("creditsPanel");
  Click(panel, QPoint(30, 30));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.SplashInterval(), 0);
  // A click takes the panel to width 0 at once, while the slide ends at 1. The title tick that
  // follows must not start a slide from there.
  EXPECT_EQ(panel->width(), 0);
  EXPECT_FALSE(window.SplashAttributeOn());
  window.TitleTimerTick();
  EXPECT_EQ(panel->width(), 0);
}

TEST_F(LoginTest, TitlePulsesUpAndDownThroughTheGreys) {
  LoginWindow& window = MakeFirstStart();
  auto* strip = Control<QWidget>("titleStrip");
  std::vector<int> greys;
  // A round is 63 ticks, so 130 ticks cover two full rounds and the first four ticks of a third.
  for (int i = 0; i < 130; ++i) {
    window.TitleTimerTick();
    greys.push_back(window.TitleGrey());
  }
  // From 84 the grey climbs by 4 a tick: 84 + 30 * 4 = 204. It then falls for 32 ticks to 204 -
  // 128 = 76, and the next tick jumps by 8 back to 84.
  EXPECT_EQ(greys[0], 84);
  EXPECT_EQ(greys[30], 204);  // the top
  EXPECT_EQ(greys[31], 200);
  EXPECT_EQ(greys[62], 76);  // the bottom, once per round
  EXPECT_EQ(greys[63], 84);
  EXPECT_EQ(greys[125], 76);  // a round is 63 ticks
  EXPECT_EQ(greys[126], 84);
  for (std::size_t i = 1; i < greys.size(); ++i) {
    const int step = greys[i] - greys[i - 1];
    EXPECT_TRUE(step == 4 || step == -4 || (greys[i - 1] == 76 && greys[i] == 84)) << i;
  }
  // The title is drawn in exactly that grey.
  const QImage picture = strip->grab().toImage();
  // The last tick has index 129, three past the restart at 126, so the grey looked for is 84 + 3 *
  // 4 = 96.
  const QColor expected(greys.back(), greys.back(), greys.back());
  int inGrey = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) inGrey += picture.pixelColor(x, y) == expected;
  }
  // Smoothed glyph edges have blended colours and do not match, so the count rests on the solid
  // parts of the letters and the limit is kept low.
  EXPECT_GT(inGrey, 20);
}

TEST_F(LoginTest, OneButtonAtATimeIsHighlightedUnderThePointer) {
  MakeFirstStart();
  LabelButton* login = Button("loginButton");
  LabelButton* cancel = Button("cancelButton");
  LabelButton* reg = Button("registerButton");
  const LabelButton::Look normal = login->CurrentLook();
  Hover(login);
  EXPECT_TRUE(login->IsHighlighted());
  EXPECT_FALSE(login->CurrentLook() == normal);
  Hover(reg);
  EXPECT_FALSE(login->IsHighlighted());
  EXPECT_TRUE(reg->IsHighlighted());
  // A second move over the same button must keep the highlight, not toggle it.
  Hover(reg);
  EXPECT_TRUE(reg->IsHighlighted());
  // The point (5, 5) lies above and to the left of the other controls, so the pointer is on bare
  // background.
  Hover(Control<QWidget>("loginBackground"), QPoint(5, 5));
  for (LabelButton* b : {login, cancel, reg})
    EXPECT_FALSE(b->IsHighlighted()) << b->objectName().toStdString();
  EXPECT_TRUE(login->CurrentLook() == normal);
}

TEST_F(LoginTest, BackgroundDragMovesTheBorderlessWindow) {
  LoginWindow& window = MakeFirstStart();
  QWidget* background = Control<QWidget>("loginBackground");
  const QPoint start = window.pos();
  SendMouse(background, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  // Qt reports a move with no causing button and lists the held ones separately, hence NoButton
  // followed by LeftButton. The window shifts by (35, 25) - (5, 5) = (30, 20).
  SendMouse(background, QEvent::MouseMove, {35, 25}, Qt::NoButton, Qt::LeftButton);
  SendMouse(background, QEvent::MouseButtonRelease, {35, 25});
  EXPECT_EQ(window.pos(), start + QPoint(30, 20));
  // In the about box a click on the background closes the window; here a press and release on it
  // must not.
  EXPECT_TRUE(window.isVisible());
  SendMouse(background, QEvent::MouseMove, {80, 80}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(window.pos(), start + QPoint(30, 20));  // no button held: no move
}

TEST_F(LoginTest, CancelEndsTheProgramWhenNoMainWindowIsOpen) {
  LoginWindow& window = MakeFirstStart();
  // The click is queued with a zero timer so that it arrives once exec is running; a quit
  // requested before that has no effect. If the click fails to end the loop, the second timer does
  // so with 99, and the test fails instead of hanging.
  QTimer::singleShot(0, [this] { Click(Button("cancelButton")); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });  // a guard, never reached
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(opened_.empty());
}

}  // namespace
}  // namespace accounts
