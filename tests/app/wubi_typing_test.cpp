// Chinese typed through the built-in input method into a real main window, with the shipped table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <map>

#include "app/main_window.h"
#include "ime/ime_status_bar.h"
#include "platform/gbk.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/gbk_text.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

namespace {

// Turns widget text into UTF-8, so it can be compared with plain literals. The board and the input
// box hand out GBK bytes instead, and those are compared with G(...).
std::string U(const QString& s) {
  return s.toStdString();
}

// How one word is keyed in. wordsOfCode counts every word the table lists under the code, also
// those past the fifth, because TypeWord uses it to tell whether the code leaves a choice at all.
struct Keying {
  std::string code;
  int choice;  // 1..5 among the words of the code
  int wordsOfCode;
};

// Every word of the table with the shortest code that offers it among its first five.
std::map<std::string, Keying> ReverseTable(const std::string& table) {
  std::map<std::string, Keying> best;
  std::map<std::string, int> perCode;
  std::vector<std::pair<std::string, std::string>> entries;
  // An entry is a length byte, the code, a second length byte, then the word at two bytes a
  // character. A three-letter code with a one-character word takes 2 + 3 + 2 = 7 bytes. A '#'
  // where an entry would start is stepped over as a single byte.
  std::size_t pos = 0;
  while (pos < table.size()) {
    if (table[pos] == '#') {
      ++pos;
      continue;
    }
    // Without the unsigned cast, a byte above 127 could turn negative and then become a huge size.
    const std::size_t codeLength = static_cast<unsigned char>(table[pos]);
    std::string code = table.substr(pos + 1, codeLength);
    const std::size_t wordLength = static_cast<unsigned char>(table[pos + 1 + codeLength]);
    std::string word = table.substr(pos + 2 + codeLength, 2 * wordLength);
    pos += 2 + codeLength + 2 * wordLength;
    entries.push_back({code, word});
    ++perCode[code];
  }
  // A second pass is needed because Keying stores the full count of words under a code, known only
  // once the whole table has been read. Choices number from 1 in table order, so the sixth word of
  // a code is dropped here, though it still counts in perCode.
  std::map<std::string, int> seen;
  for (const auto& [code, word] : entries) {
    int choice = ++seen[code];
    if (choice > 5) continue;
    auto it = best.find(word);
    // The comparison is strict, so of two codes of equal length the one met first in the table
    // stays.
    if (it == best.end() || code.size() < it->second.code.size())
      best[word] = {code, choice, perCode[code]};
  }
  return best;
}

// Counts what the window asks of the sound instead of playing it. Bytes that are not the music
// must be a RIFF sound played once, without looping, and each such call adds one click.
class RecordingSound : public Sound {
 public:
  int clicks = 0;
  int rests = 0;
  void Rest() override { ++rests; }
  void PlayBytes(const std::string& bytes, bool loop) override {
    if (bytes.compare(0, 4, "MThd") == 0) return;  // the background music, not a click
    EXPECT_FALSE(loop);
    EXPECT_EQ(bytes.compare(0, 4, "RIFF"), 0);
    ++clicks;
  }
  void PlayFile(const std::string&, int) override {}
  void Stop() override {}
};

class WubiTypingTest : public ::testing::Test {
 protected:
  // The window gets a copy of the same table that reverse_ is built from, so the keys TypeWord
  // looks up fit what the input method offers. The files are written before the window opens on
  // their folder.
  void SetUp() override {
    auto table = files::ReadWhole(std::string(MOSUO_APP_DIR) + "ktq.wb");
    ASSERT_TRUE(table.has_value()) << "the build lays out ktq.wb";
    dir_.Write("ktq.wb", *table);
    reverse_ = ReverseTable(*table);
    // The first line is skipped: a Chinese test begins after the line its random start falls in.
    std::string text = G("前言") + "\r\n";
    for (int i = 0; i < 20; ++i) text += G("我们的中") + "\r\n" + G("国人民") + "\r\n";
    dir_.Write("dj.ktq", text);
    dir_.Write("english.ktq", std::string(400, 'e'));
    window_ = OpenMainWindow({dir_.Slashed(), G("默认用户"), G("无注册")},
                             {clock_, dialogs_, sound_, LowestChoice});
  }

  // Types the keys that commit one word, as a learner would.
  void TypeWord(const std::string& word) {
    auto it = reverse_.find(word);
    ASSERT_NE(it, reverse_.end()) << gbk::ToUtf8(word);
    const Keying& k = it->second;
    QTest::keyClicks(window_->inputBox, QString::fromStdString(k.code));
    // A four-letter code with a single word commits on its last letter, so another key would be
    // typed as extra input. A four-letter code with two words still needs a choice: Space for the
    // first, "2" for the second. Shorter codes need that key even with one word.
    const bool autoCommitted = k.code.size() == 4 && k.wordsOfCode < 2;
    if (autoCommitted) return;
    if (k.choice == 1)
      QTest::keyClick(window_->inputBox, Qt::Key_Space);
    else
      QTest::keyClicks(window_->inputBox, QString::number(k.choice));
  }

  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  RecordingSound sound_;
  // Declared after the folder, clock, dialogs and sound, so it is destroyed before them and they
  // outlive the window that was given them.
  std::unique_ptr<MainWindow> window_;
  std::map<std::string, Keying> reverse_;
};

TEST_F(WubiTypingTest, AChineseLineTypedThroughTheInputMethodIsAllRight) {
  window_->StartTest();
  ASSERT_EQ(window_->board().CurrentLine(), G("我们的中"));
  EXPECT_TRUE(window_->imeStatusBar->isVisible());
  TypeWord(G("我们"));
  TypeWord(G("的"));
  // The column counts GBK bytes: three characters typed, two bytes each, give 6.
  EXPECT_EQ(window_->board().TypingColumn(), 6);
  // One character is left on the line: the two-character word finishes it and starts the next.
  TypeWord(G("中国"));
  EXPECT_EQ(window_->board().TypingLine(), 1);
  EXPECT_EQ(window_->board().TypedLines()[0], G("我们的中"));
  // 中 completed the first line, and the rest of the same commit, 国, was carried into the input box
  // for the second.
  EXPECT_EQ(window_->inputBox->Text(), G("国"));
  TypeWord(G("人民"));
  EXPECT_EQ(window_->board().TypingLine(), 2);
  // Four characters of the first line and three of the second, so counts go by character while the
  // column goes by byte.
  EXPECT_EQ(window_->board().TypedCount(), 7);
  EXPECT_EQ(window_->board().CorrectCount(), 7);
  EXPECT_EQ(U(window_->countLabel->text()), "7");
  EXPECT_FALSE(window_->imeStatusBar->isVisible());  // hidden after each commit
}

TEST_F(WubiTypingTest, EveryCharacterReachingTheHandlerClicksOnce) {
  window_->StartTest();
  QTest::keyClicks(window_->inputBox, "ab");
  QTest::keyClick(window_->inputBox, Qt::Key_Escape);
  // Two letters and Escape make three clicks: a key that puts no text in the box counts too.
  EXPECT_EQ(sound_.clicks, 3);
  window_->soundEffectsItem->setChecked(false);
  QTest::keyClicks(window_->inputBox, "a");
  EXPECT_EQ(sound_.clicks, 3);
  EXPECT_EQ(sound_.rests, 0) << "the sound rested during a test";
  window_->FinishTest();
  EXPECT_EQ(sound_.rests, 1) << "the sound was not let rest after the test";
}

TEST_F(WubiTypingTest, CtrlReleaseSwitchesOnceEvenAfterACombination) {
  window_->StartTest();
  QTest::keyClick(window_->inputBox, Qt::Key_Control);
  EXPECT_EQ(U(window_->windowTitle()), " Quorvin Dj 2.1 <英文>  [ 英汉切换:Ctrl键 ]");
  EXPECT_EQ(U(window_->imeSwitchItem->text()), "激活岚舟五笔1.0");
  EXPECT_EQ(window_->ime().Mode(), InputMode::English);
  // Ctrl held down over a V: one press and one release of Ctrl around the V.
  auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                  const QString& text) {
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(window_->inputBox, &event);
  };
  send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, "");
  send(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
  send(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, "\x16");
  send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, "");
  // The first Ctrl click went from Wubi to English; releasing Ctrl after the combination goes
  // back. Two switches, or none, would leave English here.
  EXPECT_EQ(window_->ime().Mode(), InputMode::Wubi);
  EXPECT_EQ(U(window_->windowTitle()), " 墨梭小子 2.1 <五笔>  [ 英汉切换:Ctrl键 ]");
  EXPECT_EQ(U(window_->imeSwitchItem->text()), "关闭岚舟五笔1.0");
  window_->FinishTest();
  // Ctrl also switches with no test running and the key going to another box.
  QTest::keyClick(window_->minutesBox, Qt::Key_Control);
  EXPECT_EQ(window_->ime().Mode(), InputMode::English);
}

TEST_F(WubiTypingTest, TheEnglishTextSwitchesTheInputMethodAndBackspaceReopensALine) {
  window_->SelectBuiltInText(TextItem::English);
  EXPECT_EQ(window_->ime().Mode(), InputMode::English);
  EXPECT_FALSE(window_->imeStatusBar->isVisible());
  // The 52nd letter fills the first line and moves typing to the next. Backspace on that empty
  // line returns to the first and takes its last letter away, leaving 51 in the box and in both
  // counts.
  QTest::keyClicks(window_->inputBox, QString(52, 'e'));
  EXPECT_EQ(window_->board().TypingLine(), 1);
  const int inputTop = window_->inputBox->y();
  QTest::keyClick(window_->inputBox, Qt::Key_Backspace);
  EXPECT_EQ(window_->board().TypingLine(), 0);
  EXPECT_EQ(window_->inputBox->Text(), std::string(51, 'e'));
  // The input box follows the line being typed, and one line back is 17 pixels up.
  EXPECT_EQ(window_->inputBox->y(), inputTop - 17);
  EXPECT_EQ(window_->board().TypedCount(), 51);
  EXPECT_EQ(window_->board().CorrectCount(), 51);
  window_->SelectBuiltInText(TextItem::Chinese1);
  EXPECT_EQ(window_->ime().Mode(), InputMode::Wubi);
  EXPECT_TRUE(window_->imeStatusBar->isVisible());
}

TEST_F(WubiTypingTest, ChinesePunctuationAndQuotesGoInAsTyped) {
  window_->StartTest();
  // The same key pressed twice gives an opening and then a closing quote, so the input method must
  // remember which comes next.
  QTest::keyClicks(window_->inputBox, "\"\"");
  EXPECT_EQ(window_->inputBox->Text(), G("“”"));
}

}  // namespace
