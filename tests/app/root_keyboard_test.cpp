// The root keyboard window "五笔字根" with a real main window over the shipped table: its menu
// item, its place below the main window, and the hints it lights during a Chinese test.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/main_window.h"
#include "learn/key_hint.h"
#include "learn/root_keyboard_view.h"
#include "learn/root_keyboard_window.h"
#include "platform/gbk.h"
#include "records/detail_file.h"
#include "records/detail_store.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/gbk_text.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/silent_sound.h"
#include "tests/support/temp_dir.h"

namespace {

class RootKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string table = files::ReadWhole(std::string(MOSUO_APP_DIR) + "ktq.wb").value_or("");
    ASSERT_FALSE(table.empty()) << "the build lays out ktq.wb";
    dir_.Write("ktq.wb", table);
    const auto chart = files::ReadWhole(std::string(MOSUO_SOURCE_DIR) + "/data/wubi/roots86.txt");
    ASSERT_TRUE(chart);
    dir_.Write("roots86.txt", *chart);
    // The first line is skipped: a Chinese test begins after the line its random start falls in.
    std::string text = G("前言") + "\r\n";
    for (int i = 0; i < 20; ++i) text += G("我们学习五笔，天天打字。") + "\r\n";
    dir_.Write("dj.ktq", text);
    dir_.Write("english.ktq", std::string(400, 'e'));
    ::setenv("MOSUO_KEYBOARD_TRACE", dir_.File("trace").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("MOSUO_KEYBOARD_TRACE"); }

  MainWindow& Open() {
    window_ = std::make_unique<MainWindow>(
        accounts::Session{dir_.Slashed(), G("默认用户"), G("无注册")},
        MainWindowServices{clock_, dialogs_, sound_, [](int lo, int) { return lo; }});
    window_->InitMainWindow();
    window_->show();
    QCoreApplication::processEvents();
    return *window_;
  }

  RootKeyboardWindow& Keyboard() {
    if (!window_->rootKeyboardWindow()) window_->rootKeyboardItem->trigger();
    RootKeyboardWindow* keyboard = window_->rootKeyboardWindow();
    EXPECT_NE(keyboard, nullptr);
    QCoreApplication::processEvents();
    return *keyboard;
  }

  // The keys a hint lights, typed: Space and digits as the characters they are.
  void TypeKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
      QTest::keyClicks(window_->inputBox,
                       key == "space" ? QStringLiteral(" ") : QString::fromStdString(key));
  }
  std::vector<std::string> KeysOf(const char* utf8) {
    const auto hint = learn::HintFor(window_->ime().Table(), G(utf8));
    EXPECT_TRUE(hint) << utf8;
    return hint ? hint->keys : std::vector<std::string>{};
  }
  std::vector<std::string> Trace() {
    std::vector<std::string> lines;
    const std::string text = files::ReadWhole(dir_.File("trace")).value_or("");
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(text.substr(at, end - at));
    return lines;
  }

  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  SilentSound sound_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(RootKeyboardTest, TheMenuItemOpensAndClosesTheWindow) {
  MainWindow& w = Open();
  EXPECT_EQ(w.rootKeyboardItem->text(), QStringLiteral("五笔字根"));
  EXPECT_TRUE(w.rootKeyboardItem->isCheckable());
  EXPECT_FALSE(w.rootKeyboardItem->isChecked());
  w.rootKeyboardItem->trigger();
  QPointer<RootKeyboardWindow> keyboard = w.rootKeyboardWindow();
  ASSERT_TRUE(keyboard);
  EXPECT_TRUE(keyboard->isVisible());
  EXPECT_TRUE(w.rootKeyboardItem->isChecked());
  EXPECT_EQ(keyboard->windowTitle(), QStringLiteral("五笔字根"));
  EXPECT_EQ(keyboard->Chart().Keys().size(), 25u);

  w.rootKeyboardItem->trigger();  // chosen while open: it closes
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(keyboard);
  EXPECT_EQ(w.rootKeyboardWindow(), nullptr);
  EXPECT_FALSE(w.rootKeyboardItem->isChecked());

  w.rootKeyboardItem->trigger();
  ASSERT_NE(w.rootKeyboardWindow(), nullptr);
  w.rootKeyboardWindow()->close();  // closed by its own frame: the item follows
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w.rootKeyboardItem->isChecked());
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(RootKeyboardTest, AMissingChartIsReported) {
  files::Delete(dir_.File("roots86.txt"));
  MainWindow& w = Open();
  w.rootKeyboardItem->trigger();
  EXPECT_EQ(w.rootKeyboardWindow(), nullptr);
  EXPECT_FALSE(w.rootKeyboardItem->isChecked());
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "字根表 roots86.txt 读不出来（文件没找到）");
}

// Below the main window's frame, following it; above it where the screen has no room below; back
// in place after a skin change, which hides and shows the main window.
TEST_F(RootKeyboardTest, DocksBelowTheMainWindow) {
  MainWindow& w = Open();
  RootKeyboardWindow& keyboard = Keyboard();
  auto below = [&] {
    const QRect main = w.frameGeometry();
    return QPoint(main.x(), main.y() + main.height());
  };
  EXPECT_EQ(keyboard.frameGeometry().topLeft(), below());
  w.move(120, 80);
  EXPECT_EQ(keyboard.frameGeometry().topLeft(), below());
  const QRect screen = w.screen()->availableGeometry();
  w.move(40, screen.bottom() - w.frameGeometry().height() - 20);
  EXPECT_EQ(keyboard.frameGeometry().topLeft(),
            QPoint(40, w.frameGeometry().y() - keyboard.frameGeometry().height()));

  w.move(60, 70);
  w.chrome().ApplySkin(G("普通"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(keyboard.isVisible());
  EXPECT_EQ(keyboard.frameGeometry().topLeft(), below());
}

TEST_F(RootKeyboardTest, TheNextCharacterLightsAfterTheDelayAndGoesOutAtTheNextKey) {
  MainWindow& w = Open();
  RootKeyboardWindow& keyboard = Keyboard();
  EXPECT_EQ(keyboard.HintDelayMs(), 1500);
  EXPECT_FALSE(keyboard.HintTimerActive());  // no test: no timer
  w.StartTest();
  ASSERT_TRUE(keyboard.HintTimerActive());
  EXPECT_TRUE(keyboard.keyboardView->Lit().empty());
  keyboard.HintDue();  // 1.5 s without a key
  EXPECT_EQ(keyboard.keyboardView->Lit(), (std::vector<std::string>{"q", "space"}));
  QTest::keyClicks(w.inputBox, "q");
  EXPECT_TRUE(keyboard.keyboardView->Lit().empty());
  EXPECT_TRUE(keyboard.HintTimerActive());  // a pause within the code hints again
  QTest::keyClicks(w.inputBox, " ");
  ASSERT_EQ(w.board().CorrectCount(), 1);
  keyboard.HintDue();
  EXPECT_EQ(keyboard.keyboardView->Lit(), KeysOf("们"));
  TypeKeys(KeysOf("们"));  // the lit keys type the character
  EXPECT_EQ(w.board().CorrectCount(), 2);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"lit q space", "lit -",
                                               learn::LitTraceLine(KeysOf("们")), "lit -"}));
  w.FinishTest();
  EXPECT_FALSE(keyboard.HintTimerActive());
}

TEST_F(RootKeyboardTest, AWrongCharacterLightsTheNextOneAMomentLater) {
  MainWindow& w = Open();
  RootKeyboardWindow& keyboard = Keyboard();
  w.StartTest();
  TypeKeys(KeysOf("天"));  // 我 is next
  ASSERT_EQ(w.board().TypedCount(), 1);
  ASSERT_EQ(w.board().CorrectCount(), 0);
  EXPECT_TRUE(keyboard.keyboardView->Lit().empty());
  ASSERT_TRUE(keyboard.HintTimerActive());
  EXPECT_EQ(keyboard.HintTimerIntervalMs(), RootKeyboardWindow::kWrongHintMs);
  QTest::qWait(RootKeyboardWindow::kWrongHintMs + 50);
  EXPECT_EQ(keyboard.keyboardView->Lit(), KeysOf("们"));
  EXPECT_EQ(Trace(), std::vector<std::string>{learn::LitTraceLine(KeysOf("们"))});
}

// Wrong characters typed fast, one key after another: nothing lights and goes out between them.
TEST_F(RootKeyboardTest, FastWrongKeysLightNothingInBetween) {
  MainWindow& w = Open();
  RootKeyboardWindow& keyboard = Keyboard();
  w.StartTest();
  w.inputBox->setFocus();
  QTest::keyClick(w.inputBox, Qt::Key_Control);  // English input: every letter is a wrong character
  for (char c : std::string("abcdefghij")) {
    QTest::keyClick(w.inputBox, c);
    EXPECT_TRUE(keyboard.keyboardView->Lit().empty());
  }
  ASSERT_EQ(w.board().TypedCount(), 10);
  EXPECT_TRUE(Trace().empty());
  QTest::qWait(RootKeyboardWindow::kWrongHintMs + 50);
  EXPECT_FALSE(keyboard.keyboardView->Lit().empty());
}

// The short code is shown and lit, its full code faded beside it in the strip.
TEST_F(RootKeyboardTest, AShortCodeShowsItsFullCodeFaded) {
  MainWindow& w = Open();
  RootKeyboardWindow& keyboard = Keyboard();
  w.StartTest();
  keyboard.HintDue();
  EXPECT_EQ(keyboard.keyboardView->StripLines().front(), QStringLiteral("下一字 我：Q 空格"));
  QCoreApplication::processEvents();
  // Right of the line's own text: the full code, drawn, and never as dark as the text.
  QFont font(QStringLiteral("AR PL UMing CN"));
  font.setPixelSize(12);
  const int right =
      6 + QFontMetrics(font).horizontalAdvance(QStringLiteral("下一字 我：Q 空格")) + 8;
  const QImage strip = keyboard.keyboardView->grab().toImage().copy(
      right, learn::kStripTop, learn::kKeyboardWidth - right, 18);
  int darkest = 255;
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); ++x) darkest = std::min(darkest, qGray(strip.pixel(x, y)));
  EXPECT_LT(darkest, 200) << "the full code is drawn";
  EXPECT_GE(darkest, 140) << "the full code is faded";
}

TEST_F(RootKeyboardTest, DelayAtOnceAndOffAreKeptForTheUser) {
  MainWindow& w = Open();
  RootKeyboardWindow& keyboard = Keyboard();
  keyboard.SetHintDelay(0);
  w.StartTest();
  QTest::qWait(5);
  EXPECT_EQ(keyboard.keyboardView->Lit(), (std::vector<std::string>{"q", "space"}));
  EXPECT_EQ(records::LoadLearnValue(w.DetailPath(), "hint_delay_ms"), 0);

  keyboard.SetHintDelay(RootKeyboardWindow::kHintOff);
  EXPECT_TRUE(keyboard.keyboardView->Lit().empty());
  EXPECT_FALSE(keyboard.HintTimerActive());
  TypeKeys(KeysOf("天"));  // wrong, but hints are off
  QTest::qWait(5);
  EXPECT_TRUE(keyboard.keyboardView->Lit().empty());

  w.rootKeyboardItem->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  RootKeyboardWindow& reopened = Keyboard();
  EXPECT_EQ(reopened.HintDelayMs(), RootKeyboardWindow::kHintOff);
  EXPECT_EQ(reopened.hintDelayBox->currentText(), QStringLiteral("不提示"));
}

TEST_F(RootKeyboardTest, TheEnglishTextLightsNothing) {
  MainWindow& w = Open();
  RootKeyboardWindow& keyboard = Keyboard();
  keyboard.SetHintDelay(0);
  w.SelectBuiltInText(TextItem::English);
  ASSERT_TRUE(w.TestRunning());
  QTest::keyClicks(w.inputBox, "x");
  QTest::qWait(5);
  EXPECT_TRUE(keyboard.keyboardView->Lit().empty());
  EXPECT_FALSE(keyboard.HintTimerActive());
}

// The heat view reads the detail of the user's tests: after one short test there is too little.
TEST_F(RootKeyboardTest, TheHeatViewSaysWhenThereIsTooLittleDetail) {
  MainWindow& w = Open();
  RootKeyboardWindow& keyboard = Keyboard();
  w.StartTest();
  TypeKeys(KeysOf("我"));
  TypeKeys(KeysOf("们"));
  w.FinishTest();
  QTest::mouseClick(keyboard.heatButton, Qt::LeftButton);
  EXPECT_TRUE(keyboard.keyboardView->HeatShown());
  EXPECT_EQ(keyboard.keyboardView->StripLines().front().left(8),
            QStringLiteral("热度要有更多数据"));
  EXPECT_TRUE(keyboard.keyboardView->StripLines().front().contains(QStringLiteral("最近 1 次")));
  QTest::mouseClick(keyboard.heatButton, Qt::LeftButton);
  EXPECT_FALSE(keyboard.keyboardView->HeatShown());
}

}  // namespace
