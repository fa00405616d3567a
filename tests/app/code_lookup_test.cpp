// The code lookup window beside a real main window: opened at start-up with live hints, following a
// Chinese line typed through the built-in input method over the shipped table, its menu items and
// its docking.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <map>

#include "app/main_window.h"
#include "ime/code_lookup_window.h"
#include "platform/gbk.h"
#include "settings_modal.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/gbk_text.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/silent_sound.h"
#include "tests/support/temp_dir.h"

namespace {

// The shipped table read entry by entry: every code of every word, in file order.
std::map<std::string, std::vector<std::string>> CodesOfWords(const std::string& table) {
  std::map<std::string, std::vector<std::string>> codes;
  std::size_t pos = 0;
  while (pos < table.size()) {
    if (table[pos] == '#') {
      ++pos;
      continue;
    }
    const std::size_t codeLength = static_cast<unsigned char>(table[pos]);
    const std::size_t wordLength = static_cast<unsigned char>(table[pos + 1 + codeLength]);
    codes[table.substr(pos + 2 + codeLength, 2 * wordLength)].push_back(
        table.substr(pos + 1, codeLength));
    pos += 2 + codeLength + 2 * wordLength;
  }
  return codes;
}

QStringList Rows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

class CodeLookupMainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = files::ReadWhole(std::string(MOSUO_APP_DIR) + "ktq.wb").value_or("");
    ASSERT_FALSE(table_.empty()) << "the build lays out ktq.wb";
    dir_.Write("ktq.wb", table_);
    // The first line is skipped: a Chinese test begins after the line its random start falls in.
    std::string text = G("前言") + "\r\n";
    for (int i = 0; i < 20; ++i) text += G(kLine) + "\r\n";
    dir_.Write("dj.ktq", text);
    dir_.Write("english.ktq", std::string(400, 'e'));
    codes_ = CodesOfWords(table_);
  }

  MainWindow& Open(const std::string& user = G("默认用户")) {
    window_ = OpenMainWindow({dir_.Slashed(), user, G("无注册")},
                             {clock_, dialogs_, sound_, LowestChoice});
    return *window_;
  }

  CodeLookupWindow& Lookup() {
    CodeLookupWindow* lookup = window_->codeLookupWindow();
    EXPECT_NE(lookup, nullptr);
    return *lookup;
  }

  // Lets the lookup window's step timer run until it sleeps.
  void Settle() {
    CodeLookupWindow* lookup = window_->codeLookupWindow();
    for (int i = 0; i < 100 && lookup && lookup->StepTimerActive(); ++i) QTest::qWait(1);
    ASSERT_FALSE(lookup && lookup->StepTimerActive());
  }

  // The keys a learner types for one character: a code among whose first five words it stands,
  // then Space or its number (nothing when a four-letter code has only this word).
  void TypeCharacter(const std::string& character) {
    if (gbk::IsSingle(character[0])) {
      QTest::keyClicks(window_->inputBox, QString::fromStdString(character));
      return;
    }
    for (const std::string& code : codes_.at(character)) {
      std::vector<std::string> words;
      for (std::size_t pos = 0;
           (pos = table_.find(char(code.size()) + code, pos)) != std::string::npos; ++pos) {
        const std::size_t length = static_cast<unsigned char>(table_[pos + 1 + code.size()]);
        words.push_back(table_.substr(pos + 2 + code.size(), 2 * length));
      }
      const auto at = std::find(words.begin(), words.end(), character) - words.begin();
      if (at >= 5) continue;
      QTest::keyClicks(window_->inputBox, QString::fromStdString(code));
      if (code.size() == 4 && words.size() < 2) return;
      QTest::keyClicks(window_->inputBox, QString::number(at + 1));
      return;
    }
    FAIL() << "no code offers " << gbk::ToUtf8(character);
  }

  static constexpr const char* kLine = "我们学习五笔，天天打字。";

  std::string table_;
  std::map<std::string, std::vector<std::string>> codes_;
  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  SilentSound sound_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(CodeLookupMainWindowTest, TheDefaultUserStartsWithLiveHintsBesideTheMainWindow) {
  MainWindow& w = Open();
  QCoreApplication::processEvents();
  CodeLookupWindow& lookup = Lookup();
  EXPECT_TRUE(lookup.isVisible());
  EXPECT_TRUE(lookup.liveHintCheck->isChecked());
  EXPECT_FALSE(lookup.hintButton->isEnabled());
  EXPECT_EQ(lookup.pos(), QPoint(w.x() + w.frameGeometry().width(), w.y() + 28));
  EXPECT_EQ(w.pos(), QPoint(50, 50));
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_FALSE(lookup.StepTimerActive());  // idle: nothing to hint, nothing to list
  // One copy of the table in memory, for the input method and the window.
  EXPECT_EQ(lookup.State().lookupTableText, w.ime().Table().Bytes());
  EXPECT_NE(lookup.State().lookupTableText, nullptr);
}

// A registered user without stored settings is asked first, then gets the window as well.
TEST_F(CodeLookupMainWindowTest, AUserWithoutSettingsIsAskedAndThenGetsLiveHints) {
  dialogs_.answers.push_back(Answer::Cancel);
  Open(G("岚舟"));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].style, 33);
  EXPECT_TRUE(Lookup().liveHintCheck->isChecked());
}

// After every typed character the window shows the next character of the line and all its codes
// in file order, or the key of the next punctuation mark.
TEST_F(CodeLookupMainWindowTest, EveryTypedCharacterHintsTheNext) {
  MainWindow& w = Open();
  w.StartTest();
  ASSERT_EQ(w.board().CurrentLine(), G(kLine));
  const std::string line = G(kLine);
  const std::map<std::string, QStringList> punctuation = {{G("，"), {" ,"}}, {G("。"), {" ."}}};
  for (std::size_t at = 0; at <= line.size(); at += 2) {
    // At the end of the line the next character is the first of the next line, the same text.
    const std::string next = line.substr(at % line.size(), 2);
    Settle();
    CodeLookupWindow& lookup = Lookup();
    const auto mark = punctuation.find(next);
    if (mark != punctuation.end()) {
      EXPECT_EQ(lookup.lookupBox->text().toStdString(), " " + gbk::ToUtf8(next));
      EXPECT_EQ(Rows(lookup.codeList), mark->second);
    } else {
      EXPECT_EQ(lookup.lookupBox->text().toStdString(), gbk::ToUtf8(next)) << at;
      QStringList expected;
      for (const std::string& code : codes_.at(next)) expected << QString::fromStdString(code);
      EXPECT_EQ(Rows(lookup.codeList), expected) << gbk::ToUtf8(next);
    }
    if (at == line.size()) break;
    if (next == G("，") || next == G("。"))
      QTest::keyClicks(w.inputBox, next == G("，") ? "," : ".");
    else
      TypeCharacter(next);
  }
  EXPECT_EQ(w.board().TypingLine(), 1);
  EXPECT_EQ(w.board().CorrectCount(), static_cast<int>(line.size() / 2));
}

TEST_F(CodeLookupMainWindowTest, AStartHintsTheFirstCharacterOnlyWithLiveHints) {
  MainWindow& w = Open();
  CodeLookupWindow& lookup = Lookup();
  QTest::mouseClick(lookup.liveHintCheck, Qt::LeftButton);
  ASSERT_FALSE(lookup.liveHintCheck->isChecked());
  EXPECT_TRUE(lookup.hintButton->isEnabled());
  w.StartTest();
  EXPECT_EQ(lookup.State().lastHintColumn, 21);
  Settle();
  EXPECT_EQ(lookup.lookupBox->text(), QString());

  QTest::mouseClick(lookup.hintButton, Qt::LeftButton);  // one hint on request
  Settle();
  EXPECT_EQ(lookup.lookupBox->text(), QStringLiteral("我"));
  EXPECT_GT(lookup.codeList->count(), 0);
  TypeCharacter(G("我"));
  Settle();
  EXPECT_EQ(lookup.lookupBox->text(), QStringLiteral("我"));  // no live hints: it stays

  QTest::mouseClick(lookup.liveHintCheck, Qt::LeftButton);  // during a test: a hint at once
  Settle();
  EXPECT_EQ(lookup.lookupBox->text(), QStringLiteral("们"));
}

TEST_F(CodeLookupMainWindowTest, TheEnglishTextListsNothing) {
  MainWindow& w = Open();
  w.SelectBuiltInText(TextItem::English);
  ASSERT_TRUE(w.TestRunning());
  CodeLookupWindow& lookup = Lookup();
  QTest::keyClicks(w.inputBox, "eee");
  lookup.lookupBox->setText(QStringLiteral("我"));
  Settle();
  EXPECT_EQ(lookup.codeList->count(), 0);
  EXPECT_FALSE(lookup.StepTimerActive());
}

// Work left while the English text was ticked resumes as soon as the settings window unticks it,
// not at the next key.
TEST_F(CodeLookupMainWindowTest, LookupsResumeWhenTheSettingsUntickTheEnglishText) {
  MainWindow& w = Open();
  w.SelectBuiltInText(TextItem::English);
  w.FinishTest();
  CodeLookupWindow& lookup = Lookup();
  lookup.lookupBox->setText(QStringLiteral("我"));
  Settle();
  ASSERT_EQ(lookup.codeList->count(), 0);

  WhenSettingsOpen([](SettingsWindow& s) {
    s.textChoiceList->setCurrentIndex(0);
    s.ApplySettings();
  });
  w.generalSettingsItem->trigger();
  ASSERT_TRUE(w.chineseText1Item->isChecked());
  Settle();
  QStringList expected;
  for (const std::string& code : codes_.at(G("我"))) expected << QString::fromStdString(code);
  EXPECT_EQ(Rows(lookup.codeList), expected);
}

// "五笔编码查询" under "输入法", "启动编码提示" right after that submenu; one window at most.
TEST_F(CodeLookupMainWindowTest, TheMenuItemsOpenOneWindow) {
  MainWindow& w = Open();
  ASSERT_NE(w.codeLookupWindow(), nullptr);
  w.codeLookupWindow()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(w.codeLookupWindow(), nullptr);

  const QList<QAction*> top = w.fileMenu->actions();
  const auto ime = std::find_if(top.begin(), top.end(), [](QAction* a) {
    return a->menu() && a->text() == QStringLiteral("输入法");
  });
  ASSERT_NE(ime, top.end());
  const QList<QAction*> imeItems = (*ime)->menu()->actions();
  ASSERT_EQ(imeItems.size(), 3);
  EXPECT_EQ(imeItems[1], w.codeLookupItem);
  EXPECT_EQ(imeItems[2], w.rootKeyboardItem);
  EXPECT_EQ(w.codeLookupItem->text(), QStringLiteral("五笔编码查询"));
  ASSERT_LT(ime + 1, top.end());
  EXPECT_EQ(*(ime + 1), w.codeHintsItem);
  EXPECT_EQ(w.codeHintsItem->text(), QStringLiteral("启动编码提示"));

  w.codeLookupItem->trigger();
  CodeLookupWindow* opened = w.codeLookupWindow();
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->isVisible());
  EXPECT_FALSE(opened->liveHintCheck->isChecked());
  EXPECT_TRUE(opened->hintButton->isEnabled());
  w.codeLookupItem->trigger();
  EXPECT_EQ(w.codeLookupWindow(), opened);
  w.codeHintsItem->trigger();
  EXPECT_EQ(w.codeLookupWindow(), opened);
  EXPECT_TRUE(opened->liveHintCheck->isChecked());
  EXPECT_TRUE(dialogs_.shown.empty());
}

// With live hints on the window follows MainWindow: right of it, or left where the right side has
// no room; ticking near the screen edge pushes MainWindow left; with live hints off it stays.
TEST_F(CodeLookupMainWindowTest, DocksWhenMainWindowMoves) {
  MainWindow& w = Open();
  CodeLookupWindow& lookup = Lookup();
  const int screen = w.screen()->geometry().right() + 1;
  const int mainWidth = w.frameGeometry().width(), width = lookup.frameGeometry().width();

  w.move(100, 120);
  EXPECT_EQ(lookup.pos(), QPoint(100 + mainWidth, 148));
  w.move(screen - mainWidth - 10, 30);
  EXPECT_EQ(lookup.pos(), QPoint(screen - mainWidth - 10 - width, 58));

  QTest::mouseClick(lookup.liveHintCheck, Qt::LeftButton);  // off
  QTest::mouseClick(lookup.liveHintCheck, Qt::LeftButton);  // on: pushes MainWindow left
  EXPECT_EQ(lookup.pos(), QPoint(screen - width, 58));
  EXPECT_EQ(w.pos(), QPoint(screen - width - mainWidth, 30));

  QTest::mouseClick(lookup.liveHintCheck, Qt::LeftButton);  // off: stays where it is
  const QPoint stays = lookup.pos();
  w.move(60, 60);
  EXPECT_EQ(lookup.pos(), stays);
}

}  // namespace
