// The skins as the main window wears them: the skin commands and their refusals, the window's
// shape, size and frame, the pictures, the banner and the idle animation, the pointer rules.

#include <gtest/gtest.h>

#include <functional>

#include <QBitmap>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "accounts/user_store.h"
#include "app/main_window.h"
#include "chrome/window_drag.h"
#include "ime/code_lookup_window.h"
#include "ime/ime_status_bar.h"
#include "platform/gbk.h"
#include "settings/settings_text.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/gbk_text.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/silent_sound.h"
#include "tests/support/temp_dir.h"
#include "tests/support/widget_events.h"

namespace {

using chrome::Skin;

// Counts the times a widget is hidden.
class HideCounter : public QObject {
 public:
  // Counts from the moment the filter is installed, so hides during start-up are left out.
  int hides = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) ++hides;
    // False passes the event on, so the watched widget still handles its own hiding.
    return false;
  }
};

// Opens a main window for a chosen user and skin state. A test installs the pictures and sets the
// two window-system hooks first, then calls Open, and then works through Chrome(). References to
// the window or its chrome end with the next Open or with window_.reset().
class SkinWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTinyCodeTable(dir_);
    dir_.Write("dj.ktq", RepeatedLines(G("中文测试"), 40));
  }
  // The shipped skin pictures, copied into the test's program directory.
  void InstallSkins() { ASSERT_TRUE(::InstallSkins(dir_, MOSUO_SKINS_SOURCE)); }
  // A registered user who keeps the default settings (Cancel to the settings question).
  MainWindow& Open(const std::string& user, accounts::UserStore* store = nullptr) {
    // The answer is queued just for a named user without a store; the default user and a user
    // whose settings come from a store get none.
    if (user != G("默认用户") && !store) dialogs_.answers = {Answer::Cancel};
    window_ = OpenMainWindow(
        {dir_.Slashed(), user, user == G("默认用户") ? G("无注册") : G("2026-1-1"), ""},
        {clock_, dialogs_, sound_, LowestChoice, store, shapesWork_, compositing_});
    // Start-up messages are moved aside, so that dialogs_.shown begins empty for what the test
    // does next.
    startup_ = dialogs_.shown;
    dialogs_.shown.clear();
    return *window_;
  }
  // Needs an open window: window_ is null before Open and after a reset.
  chrome::MainChrome& Chrome() { return window_->chrome(); }
  // Joins the captions of all ticked items, so comparing with one caption also proves that the
  // other two are unticked; no tick at all gives an empty string.
  std::string Ticked() {
    std::string ticked;
    for (QAction* item :
         {Chrome().plainSkinItem, Chrome().blackGoldSkinItem, Chrome().woodSkinItem})
      if (item->isChecked()) ticked += item->text().toStdString();
    return ticked;
  }

  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  SilentSound sound_;
  // Declared after the directory, clock, dialogs and sound, and so destroyed before them.
  std::unique_ptr<MainWindow> window_;
  std::vector<ScriptedDialogs::Shown> startup_;  // what start-up showed
  // The window system as the windows opened next see it; empty: as the test's platform has it.
  std::function<bool()> shapesWork_;
  std::function<bool()> compositing_;
};

TEST_F(SkinWindowTest, TheDefaultUserIsRefusedThePictureSkinsAndThePlainOneChangesNothing) {
  InstallSkins();
  MainWindow& w = Open(G("默认用户"));
  HideCounter counter;
  // Installed once the window is open. Qt drops the filter by itself when the counter goes out of
  // scope before the window.
  w.installEventFilter(&counter);
  const struct {
    QAction* item;
    const char* text;
  } refusals[] = {{Chrome().blackGoldSkinItem, "默认用户不能使用'黑金'界面。\n请注册为新用户！"},
                  {Chrome().woodSkinItem, "默认用户不能使用'木材'界面。\n请注册为新用户！"}};
  for (const auto& r : refusals) {
    dialogs_.shown.clear();
    r.item->trigger();
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].text, r.text);
    EXPECT_EQ(dialogs_.shown[0].title, "对不起");
    EXPECT_EQ(dialogs_.shown[0].style, 0);
    EXPECT_EQ(w.skinName(), G("普通"));
    // Triggering a checkable item moves the tick by itself, so a refusal has to put it back on the
    // plain skin.
    EXPECT_EQ(Ticked(), "普通");
  }
  dialogs_.shown.clear();
  Chrome().plainSkinItem->trigger();  // already worn: no message, no flicker
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(Ticked(), "普通");
  // Qt hides a window when its flags are changed, so a count of zero shows that the window was not
  // dressed again.
  EXPECT_EQ(counter.hides, 0);
  EXPECT_TRUE(w.isVisible());
}

TEST_F(SkinWindowTest, EachSkinDressesTheWindow) {
  InstallSkins();
  MainWindow& w = Open(G("amber"));
  struct Case {
    Skin skin;
    const char* name;
    int height;
    bool frameless;
    bool masked;
    // Visibility depends on the skin worn before: black-gold first finds the strip shown by the
    // plain skin, wood hides it, black-gold then finds it hidden, and plain shows it again.
    bool strip;  // statusStrip visible afterwards
    bool textured;
  };
  // In order: the black-gold skin leaves statusStrip as it finds it.
  const Case cases[] = {
      {Skin::BlackGold, "黑金", 445, true, true, true, true},
      {Skin::Wood, "木材", 401, true, false, false, false},
      {Skin::BlackGold, "黑金", 445, true, true, false, true},
      {Skin::Plain, "普通", 408, false, false, true, false},
  };
  for (const Case& c : cases) {
    dialogs_.shown.clear();
    Chrome().SelectSkin(c.skin);
    EXPECT_TRUE(dialogs_.shown.empty()) << c.name;
    EXPECT_EQ(w.skinName(), G(c.name));
    EXPECT_EQ(Ticked(), c.name);
    EXPECT_EQ(w.size(), QSize(470, c.height)) << c.name;
    EXPECT_EQ(w.windowFlags().testFlag(Qt::FramelessWindowHint), c.frameless) << c.name;
    // Both window-system hooks are empty here, so the mask is the one the test's own platform
    // leads to.
    EXPECT_EQ(!w.mask().isEmpty(), c.masked) << c.name;
    EXPECT_EQ(w.isVisible(), true) << c.name;
    // isVisibleTo asks whether the strip would show if the window did, so the window's own state
    // does not matter.
    EXPECT_EQ(Chrome().statusStrip->isVisibleTo(&w), c.strip) << c.name;
    const bool pictures = c.skin != Skin::Plain;
    EXPECT_EQ(Chrome().skinBackground->isVisibleTo(&w), pictures) << c.name;
    EXPECT_EQ(Chrome().bannerPicture->isVisibleTo(&w), !pictures) << c.name;
    // An interval of 0 means a stopped timer: the banner runs under the plain skin alone, while
    // the idle animation keeps its 28 under all three.
    EXPECT_EQ(Chrome().bannerTimer.Interval(), pictures ? 0 : 21) << c.name;
    EXPECT_EQ(w.aboutTimer.Interval(), 28) << c.name;
    EXPECT_EQ(!w.startButton->CurrentLook().picture.isNull(), pictures) << c.name;
    EXPECT_EQ(w.timeLabel->autoFillBackground(), pictures) << c.name;
    // The black-gold canvases are dark stone, not plain black.
    EXPECT_EQ(w.testTextBox->canvas().PixelAt(200, 125) != MakeRgb(0, 0, 0), c.textured) << c.name;
  }
  // The loop wore black-gold last before plain, so the face must still be the bytes of that skin's
  // file.
  EXPECT_EQ(Chrome().ButtonNormalImage(), *files::ReadWhole(dir_.Slashed() + "skins/hj/pic21.gif"))
      << "the plain skin keeps the last picture skin's faces";
}

TEST_F(SkinWindowTest, TheBlackGoldOutlineCutsAwayTheMasksWhite) {
  InstallSkins();
  MainWindow& w = Open(G("amber"));
  Chrome().SelectSkin(Skin::BlackGold);
  // A copy of the region, so the points below are tested against the outline as it was right after
  // dressing.
  const QRegion outline = w.mask();
  struct Case {
    QPoint at;
    bool kept;
    const char* what;
  };
  // Pairs of points pin the shape from both sides: on row 3, x = 235 lies in the bump and x = 100
  // beside it; in column 3, row 112 is in a bite and row 200 is not. Row 420 lies inside the
  // 445-high window but past the mask's last row, so it must be cut away too.
  const Case cases[] = {
      {{235, 200}, true, "the middle"},
      {{235, 395}, true, "just above the bottom edge"},
      {{0, 0}, false, "the upper left corner"},
      {{468, 398}, false, "the lower right corner"},
      {{235, 3}, true, "the bump"},
      {{100, 3}, false, "beside the bump"},
      {{3, 112}, false, "a bite"},
      {{3, 200}, true, "the left edge below the bites"},
      {{235, 420}, false, "below the mask's 408 rows"},
  };
  for (const Case& c : cases) EXPECT_EQ(outline.contains(c.at), c.kept) << c.what;
}

// The outline in each way the window system offers: the window cut by the mask, or drawn
// translucent outside the outline (no shapes; or a compositor, where the mask must not cut the
// window, so that a finer picture's alpha can make its edge).
TEST_F(SkinWindowTest, TheBlackGoldOutlineIsCutOrDrawnAsTheWindowSystemAllows) {
  InstallSkins();
  struct Case {
    const char* what;
    bool shapes;
    bool compositing;
    bool masked;  // the window's mask: cut by it, or its input region
    bool drawn;   // transparent outside the outline
  };
  // Two rules give the table. The outline is drawn translucent when shapes are missing or a
  // compositor runs, and the mask is left out just when shapes work and a compositor runs as well.
  // Without shapes both apply, since the mask then serves as the input region.
  const Case cases[] = {
      {"shapes, no compositor", true, false, true, false},
      {"shapes and a compositor", true, true, false, true},
      {"no shapes", false, false, true, true},
      {"no shapes, a compositor", false, true, true, true},
  };
  for (const Case& c : cases) {
    // Both hooks are set before Open, which hands them to the new window; c refers into the table,
    // which outlives the loop.
    shapesWork_ = [&c] { return c.shapes; };
    compositing_ = [&c] { return c.compositing; };
    MainWindow& w = Open(G("amber"));
    Chrome().SelectSkin(Skin::BlackGold);
    EXPECT_EQ(w.testAttribute(Qt::WA_TranslucentBackground), c.drawn) << c.what;
    EXPECT_EQ(!w.mask().isEmpty(), c.masked) << c.what;
    if (c.masked) {
      EXPECT_FALSE(w.mask().contains(QPoint(3, 112))) << c.what << ": a bite";
    }
    // The grab holds what the window paints, alpha included, and the mask does not cut it.
    const QImage shown = w.grab().toImage();
    struct Point {
      QPoint at;
      bool inside;
      const char* what;
    };
    const Point points[] = {
        {{235, 200}, true, "the middle"},
        {{235, 1}, true, "the bump's top row, above the picture"},
        {{3, 112}, false, "a bite"},
        {{100, 3}, false, "beside the bump"},
        {{235, 403}, false, "below the outline"},
    };
    for (const Point& p : points) {
      const QColor colour = shown.pixelColor(p.at);
      // The condition reads as (inside or not drawn) ? 255 : 0. The bite at (3, 112) is therefore
      // opaque in the first row, where cutting is left to the mask, and fully transparent in the
      // other three.
      EXPECT_EQ(colour.alpha(), p.inside || !c.drawn ? 255 : 0) << c.what << ": " << p.what;
    }
    EXPECT_EQ(shown.pixelColor(235, 1), QColor(8, 6, 2)) << c.what << ": the margin's tone";

    // Going back to plain must undo both means, whichever of them this row used.
    Chrome().SelectSkin(Skin::Plain);
    EXPECT_FALSE(w.testAttribute(Qt::WA_TranslucentBackground)) << c.what;
    EXPECT_TRUE(w.mask().isEmpty()) << c.what;
  }
}

// A blended outline has no mask: were the compositor gone, the window system would show its
// transparent parts black. The mask comes while none runs; a masked window waits for its next
// dress to blend.
TEST_F(SkinWindowTest, TheOutlineFollowsACompositorThatStartsOrStops) {
  InstallSkins();
  // Captured by reference, so a later assignment changes what the open window is told.
  // CompositorChanged then delivers the news, so the two are always set together, flag first.
  bool compositing = false;
  shapesWork_ = [] { return true; };
  compositing_ = [&compositing] { return compositing; };
  MainWindow& w = Open(G("amber"));
  Chrome().SelectSkin(Skin::BlackGold);
  ASSERT_FALSE(w.mask().isEmpty());

  compositing = true;
  Chrome().CompositorChanged(true);
  EXPECT_FALSE(w.mask().isEmpty()) << "a masked window is not remade while it is worn";
  // Wood takes the outline off, so the following black-gold dresses the window afresh and can
  // choose blending.
  Chrome().SelectSkin(Skin::Wood);
  EXPECT_FALSE(w.testAttribute(Qt::WA_TranslucentBackground)) << "木材 has no outline";
  Chrome().SelectSkin(Skin::BlackGold);
  EXPECT_TRUE(w.mask().isEmpty());
  EXPECT_TRUE(w.testAttribute(Qt::WA_TranslucentBackground));

  // The window is translucent by now, so losing the compositor gives it a mask at once, and the
  // compositor's return removes it again without a new dress.
  compositing = false;
  Chrome().CompositorChanged(false);
  // One point inside and one in a bite show that the mask has the true outline and is not just
  // some non-empty region.
  EXPECT_TRUE(w.mask().contains(QPoint(235, 200)));
  EXPECT_FALSE(w.mask().contains(QPoint(3, 112))) << "a bite";
  compositing = true;
  Chrome().CompositorChanged(true);
  EXPECT_TRUE(w.mask().isEmpty()) << "blended again";

  Chrome().SelectSkin(Skin::Plain);
  // The news of a stopped compositor must not give a mask to a skin that has no outline.
  Chrome().CompositorChanged(false);
  EXPECT_TRUE(w.mask().isEmpty()) << "the plain skin has no outline";
}

TEST_F(SkinWindowTest, ASkinCommandDuringATestIsRefused) {
  InstallSkins();
  MainWindow& w = Open(G("amber"));
  w.StartTest();
  ASSERT_TRUE(w.TestRunning());
  Chrome().blackGoldSkinItem->trigger();
  // Asserted, because the lines below index the first message.
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "请先中止测试!");
  EXPECT_EQ(dialogs_.shown[0].title, " 注意");
  EXPECT_EQ(dialogs_.shown[0].style, 0);
  EXPECT_EQ(w.skinName(), G("普通"));
  // The tick must return to the skin still worn, as for the default user's refusal.
  EXPECT_EQ(Ticked(), "普通");
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(w.aboutTimer.Interval(), 0) << "no idle animation over the test";
}

TEST_F(SkinWindowTest, APictureSkinWithoutItsBackgroundPictureEndsInThePlainSkin) {
  InstallSkins();
  // Removes the wood skin's background before the window opens; the black-gold pictures stay
  // complete.
  files::Delete(dir_.Slashed() + "skins/mc/pic1.jpg");
  MainWindow& w = Open(G("amber"));
  // Wearing black-gold first makes the result telling: the failure must end in the plain skin, not
  // in the one worn before, so the height goes from 445 to 408 and the mask disappears.
  Chrome().SelectSkin(Skin::BlackGold);
  dialogs_.shown.clear();
  Chrome().woodSkinItem->trigger();
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "底图文件没找到");
  EXPECT_EQ(dialogs_.shown[0].title, "");
  EXPECT_EQ(dialogs_.shown[0].style, 0);
  EXPECT_EQ(w.skinName(), G("普通"));
  EXPECT_EQ(Ticked(), "普通");
  EXPECT_EQ(w.size(), QSize(470, 408));
  EXPECT_TRUE(w.mask().isEmpty());
  // Dressing hides the window on the way, so a failed change has to show it again as well.
  EXPECT_TRUE(w.isVisible());
}

TEST_F(SkinWindowTest, AStoredSkinIsWornAtStartUpAndOneWhoseFilesAreGoneEndsInThePlainSkin) {
  accounts::UserStore store;
  ASSERT_TRUE(store.Create(dir_.Slashed() + "yh.ktq"));
  ASSERT_TRUE(store.Open(dir_.Slashed() + "yh.ktq"));
  ASSERT_TRUE(store.AddRecord(G("amber"), "x", G("2026-1-1")));
  UserSettings settings;
  settings.skinName = G("黑金");
  // Goes into the record just added, so the store names black-gold before any window opens.
  ASSERT_TRUE(store.WriteField(accounts::Field::Set, FormatSettingsText(settings)));

  {
    MainWindow& w = Open(G("amber"), &store);  // no skin files yet
    ASSERT_EQ(startup_.size(), 1u);
    EXPECT_EQ(startup_[0].text, "底图文件没找到");
    EXPECT_EQ(w.skinName(), G("普通"));
    EXPECT_EQ(Ticked(), "普通");
    w.close();  // stores the plain skin
  }
  // The first window is gone before the store is read and changed, so nothing it does can come in
  // between.
  window_.reset();
  // Makes this user's record the current one for the ReadField and WriteField calls that follow.
  store.FindByName(G("amber"));
  EXPECT_EQ(ParseSettingsText(*store.ReadField(accounts::Field::Set)).skinName, G("普通"));

  // Closing the first window replaced the stored skin with the plain one, so black-gold has to be
  // written again.
  ASSERT_TRUE(store.WriteField(accounts::Field::Set, FormatSettingsText(settings)));
  InstallSkins();
  MainWindow& w = Open(G("amber"), &store);
  // With the pictures in place, start-up wears the stored skin without a message.
  EXPECT_TRUE(startup_.empty());
  EXPECT_EQ(w.skinName(), G("黑金"));
  EXPECT_EQ(Ticked(), "黑金");
  EXPECT_EQ(w.size(), QSize(470, 445));
  EXPECT_TRUE(w.isVisible());
}

TEST_F(SkinWindowTest, TheUserCaptionEndsAtFourHundredSixteenAfterEveryChange) {
  InstallSkins();
  // Names of 1, 5 and 10 bytes in GBK, where a Chinese character takes two.
  for (const char* user : {"a", "amber", "甲乙丙丁戊"}) {
    MainWindow& w = Open(G(user));
    for (Skin skin : {Skin::BlackGold, Skin::Wood, Skin::Plain}) {
      Chrome().SelectSkin(skin);
      // The caption's light ink against black or dark stone.
      int first = -1, last = -1;
      const Canvas& typed = w.typedTextBox->canvas();
      // Columns run from left to right, so the first bright pixel sets the left edge and the last
      // one the right edge. Both stay -1 if nothing is drawn, and the checks below then fail.
      for (int x = 0; x < typed.Width(); ++x)
        for (int y = 102; y < 118; ++y)
          if (GreenOf(typed.PixelAt(x, y)) > 150) {
            if (first < 0) first = x;
            last = x;
          }
      // The caption takes 8 pixels a byte and ends before 416, so a longer name starts further
      // left: "a" at 41 * 8 = 328, "amber" at 37 * 8 = 296, the five Chinese characters at 32 * 8
      // = 256.
      const int start = (42 - static_cast<int>(G(user).size())) * 8;
      EXPECT_GE(first, start) << user;
      // Three pixels are allowed for the blank columns at a glyph's left side; the right edge has
      // a similar margin, from 405 to 415.
      EXPECT_LE(first, start + 3) << user;
      EXPECT_LE(last, 415) << user;
      EXPECT_GE(last, 405) << user;
    }
    // Closes this user's window before the next one opens.
    window_.reset();
  }
}

TEST_F(SkinWindowTest, TheIdleAnimationStopsForATestAndStartsAgainFromTheTitle) {
  MainWindow& w = Open(G("默认用户"));
  EXPECT_EQ(w.aboutTimer.Interval(), 28);
  // Ticks are called by hand, so the test does not wait for the timer; sixty of them bring the
  // animation to step 2, which runs at the slower 56.
  for (int i = 0; i < 60; ++i) Chrome().AboutAnimationTick();
  EXPECT_EQ(w.aboutTimer.Interval(), 56);
  EXPECT_EQ(Chrome().Animation().Step(), 2);
  w.StartTest();
  EXPECT_EQ(w.aboutTimer.Interval(), 0);
  w.FinishTest();
  EXPECT_EQ(w.aboutTimer.Interval(), 28);
  // A single tick after the restart finds step 1 at x = 420, so the step and position were reset
  // and not resumed from step 2.
  Chrome().AboutAnimationTick();
  EXPECT_EQ(Chrome().Animation().Step(), 1);
  EXPECT_EQ(Chrome().Animation().X(), 420);
}

// Two states are told apart here: Interval() is the speed that was set, with 0 for stopped, and
// Ticking() says whether the timer runs now. Hiding the window changes the second alone, so
// showing it resumes at the same speed.
TEST_F(SkinWindowTest, TheTimersSleepWhileTheWindowIsHidden) {
  MainWindow& w = Open(G("默认用户"));
  EXPECT_TRUE(w.aboutTimer.Ticking());
  EXPECT_TRUE(Chrome().bannerTimer.Ticking());
  w.hide();
  EXPECT_FALSE(w.aboutTimer.Ticking());
  EXPECT_FALSE(Chrome().bannerTimer.Ticking());
  EXPECT_EQ(w.aboutTimer.Interval(), 28) << "asleep, not stopped";
  EXPECT_EQ(Chrome().bannerTimer.Interval(), 21);
  w.show();
  EXPECT_TRUE(w.aboutTimer.Ticking());
  EXPECT_TRUE(Chrome().bannerTimer.Ticking());
}

TEST_F(SkinWindowTest, TheBackgroundDragsThePictureSkinsButNotThroughTheButtons) {
  InstallSkins();
  MainWindow& w = Open(G("amber"));
  Chrome().SelectSkin(Skin::BlackGold);
  QWidget* background = Chrome().skinBackground;
  // Dressing leaves dragging off; the pointer has to reach the background first.
  EXPECT_FALSE(Chrome().DragAnywhere());

  // Pressed on the background while dragAnywhere is off: the window stays.
  const QPoint start = w.pos();
  SendMouse(background, QEvent::MouseButtonPress, {100, 150}, Qt::LeftButton, Qt::LeftButton);
  // The press goes to the background but the move to the window, whose coordinates differ: the
  // background's (100, 150) is the window's (100, 152), so a move to (130, 172) is a step of (30,
  // 20).
  SendMouse(&w, QEvent::MouseMove, {130, 172}, Qt::NoButton, Qt::LeftButton);
  SendMouse(&w, QEvent::MouseButtonRelease, {130, 172});
  EXPECT_EQ(w.pos(), start);

  struct Step {
    const char* what;
    QWidget* over;
    bool on;
  };
  QWidget* imeLabel = w.imeStatusBar->findChild<QWidget*>("imeModeButton");
  ASSERT_NE(imeLabel, nullptr);
  // The background comes back between the other widgets, so each "off" is a real change from "on"
  // and the last step leaves dragging on for the press below.
  const Step steps[] = {{"background", background, true},
                        {"a picture button", w.startButton, false},
                        {"background", background, true},
                        {"the input-method bar", imeLabel, false},
                        {"background", background, true}};
  for (const Step& s : steps) {
    Hover(s.over);
    EXPECT_EQ(Chrome().DragAnywhere(), s.on) << s.what;
  }

  // Now a press on the background and a move take the window along.
  SendMouse(background, QEvent::MouseButtonPress, {100, 150}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(&w, QEvent::MouseMove, {130, 172}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(w.pos(), start + QPoint(30, 20));
  SendMouse(&w, QEvent::MouseButtonRelease, {130, 172});
  // No button is held in this move, so a drag that was still active would shift the window again.
  SendMouse(&w, QEvent::MouseMove, {160, 190}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(w.pos(), start + QPoint(30, 20)) << "the release ended the move";

  // The window manager placed the window where the toolkit does not know yet: the press says
  // where it is, and the move starts from there instead of jumping by the difference.
  const QPoint believed = w.geometry().topLeft();
  // Stands for a window that really lies (51, 70) away from where Qt believes it is.
  const QPoint real = believed + QPoint(51, 70);
  const QPoint grabbed = background->mapTo(&w, QPoint(100, 150));
  // Works out the local position from the window's geometry at the time of sending, because the
  // window moves between the events.
  auto send = [&w](QEvent::Type type, QPoint global, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(global - w.geometry().topLeft()), QPointF(global),
                      Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
  };
  // Built by hand so that the local and global positions disagree with Qt's geometry: their
  // difference is the real corner, which is all the drag has to go by.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(grabbed), QPointF(real + grabbed),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &press);
  send(QEvent::MouseMove, real + grabbed + QPoint(30, 20), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, real + grabbed + QPoint(30, 20), Qt::NoButton);
  // The distance is counted from the real corner; counted from the believed one, the window would
  // end (51, 70) away from here.
  EXPECT_EQ(w.geometry().topLeft(), real + QPoint(30, 20));

  // Leaving the picture skins must switch dragging off, although the pointer was last on the
  // background.
  Chrome().SelectSkin(Skin::Plain);
  EXPECT_FALSE(Chrome().DragAnywhere());
}

TEST_F(SkinWindowTest, PictureButtonsPressAndTheirFacesComeBack) {
  InstallSkins();
  MainWindow& w = Open(G("amber"));
  Chrome().SelectSkin(Skin::BlackGold);
  int menus = 0;
  // Counts the openings and queues the menu's closing, without which the right-button press below
  // would not return.
  QObject::connect(w.fileMenu, &QMenu::aboutToShow, [&menus, &w] {
    ++menus;
    QTimer::singleShot(0, w.fileMenu, &QMenu::close);  // the menu waits for a choice
  });

  SendMouse(w.startButton, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(w.startButton->CurrentLook().sunken);
  // The press had no release, so without this rule the button's face would stay sunken after the
  // pointer left it.
  Hover(Chrome().skinBackground);  // the pointer reached the background with the face pressed
  EXPECT_FALSE(w.startButton->IsPressed());
  EXPECT_FALSE(w.startButton->CurrentLook().sunken);

  Click(w.startButton, {10, 10});
  EXPECT_TRUE(w.TestRunning()) << "the released button ran its command";

  // The time running out returns the held stop button's face, as its release would.
  w.stopButton->SetPressed(true);
  dialogs_.answers = {Answer::Cancel};
  // Five minutes, 300000 milliseconds, pass on the fixed clock at once; the tick called next then
  // finds the time used up and ends the test.
  clock_.Advance(5 * 60 * 1000);
  w.TestTimerTick();
  EXPECT_FALSE(w.TestRunning());
  EXPECT_FALSE(w.stopButton->IsPressed());

  // The right button on the background opens the menu.
  SendMouse(Chrome().skinBackground, QEvent::MouseButtonPress, {200, 200}, Qt::RightButton,
            Qt::RightButton);
  // Exactly one opening for the one press, counted by the handler connected above.
  EXPECT_EQ(menus, 1);
}

TEST_F(SkinWindowTest, BannerButtonsLightOneAtATimeAndRunTheCommands) {
  // The default user wears the plain skin, the one that shows the banner, so no pictures are
  // installed.
  MainWindow& w = Open(G("默认用户"));
  LabelButton* start = Chrome().bannerStartButton;
  LabelButton* exit = Chrome().bannerExitButton;
  Hover(start);
  EXPECT_TRUE(start->IsHighlighted());
  Hover(exit);
  EXPECT_FALSE(start->IsHighlighted());
  EXPECT_TRUE(exit->IsHighlighted());
  // A point low in the 408-high window, away from the banner buttons: the highlight must also go
  // when the pointer reaches no other button.
  Hover(&w, {5, 395});  // the window itself
  EXPECT_FALSE(exit->IsHighlighted());
  Click(start, {5, 5});
  EXPECT_TRUE(w.TestRunning());
  // The stop button is clicked while the test runs, so both commands are seen to work from the
  // banner.
  Click(Chrome().bannerStopButton, {5, 5});
  EXPECT_FALSE(w.TestRunning());
}

TEST_F(SkinWindowTest, TheOpenCodeLookupWindowIsShownAgainWithTheWindow) {
  InstallSkins();
  MainWindow& w = Open(G("amber"));
  w.OpenLookupWindow();
  QWidget* lookup = w.codeLookupWindow();
  ASSERT_NE(lookup, nullptr);
  HideCounter counter;
  // Installed after the lookup window opened, so it counts the hides of the skin change alone.
  lookup->installEventFilter(&counter);
  Chrome().SelectSkin(Skin::Wood);
  EXPECT_EQ(counter.hides, 1) << "hidden with the window while it changed";
  EXPECT_TRUE(lookup->isVisible());
  // Hiding does not close it. The skin change goes by whether the window is open, not by whether
  // it is visible, and so shows it again.
  lookup->hide();  // open, though not shown
  Chrome().SelectSkin(Skin::Plain);
  EXPECT_TRUE(lookup->isVisible());
  EXPECT_TRUE(w.isVisible());
}

}  // namespace
