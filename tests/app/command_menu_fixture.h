#pragma once
// The command menu under test: its live tree as lines, its items found by their captions, and a
// program directory with texts, a custom file and the skins, logged in through the real login.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <functional>
#include <set>

#include "ime/code_lookup_window.h"
#include "platform/gbk.h"
#include "settings/settings_window.h"
#include "tests/support/application_fixture.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/widget_events.h"

// One item of a menu tree, as a line: level, caption ("-" for a separator) and its state.
struct Item {
  int level;
  std::string caption;
  QAction* action = nullptr;
};

// An item's caption as the menu shows it: "&&" is one "&", a single "&" marks the next letter.
inline std::string Shown(const QAction* action) {
  const QString text = action->text();
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && ++i == text.size()) break;
    shown += text[i];
  }
  return shown.toStdString();
}

inline void Walk(QMenu* menu, int level, std::vector<Item>& out) {
  for (QAction* action : menu->actions()) {
    out.push_back({level, action->isSeparator() ? "-" : Shown(action), action});
    if (QMenu* sub = action->menu<QMenu*>()) Walk(sub, level + 1, out);
  }
}

// The whole tree below the hidden top entry "文件" (level 0).
inline std::vector<Item> LiveTree(MainWindow& w) {
  std::vector<Item> items{{0, w.fileMenu->title().toStdString(), w.fileMenu->menuAction()}};
  Walk(w.fileMenu, 1, items);
  return items;
}

// "3 音效 [x]": "[ ]" an item that takes a check mark, "[x]" a checked one, "off" disabled.
inline std::string Line(const Item& item, bool designView = false) {
  std::string line = std::to_string(item.level) + " " + item.caption;
  if (item.level == 0) return line;
  const QAction* a = item.action;
  if (designView) return a->isChecked() ? line + " [x]" : line;
  if (a->isCheckable()) line += a->isChecked() ? " [x]" : " [ ]";
  if (!a->isEnabled()) line += " off";
  return line;
}

// The lines joined, one a line, so that a failure shows the difference line by line.
inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

inline std::string Lines(const std::vector<Item>& items) {
  std::vector<std::string> lines;
  for (const Item& item : items) lines.push_back(Line(item));
  return Joined(lines);
}

// The item reached by its captions, as a user finds it: "设置>测试文章>E 文".
inline QAction* ItemAt(MainWindow& w, const std::string& path) {
  QMenu* menu = w.fileMenu;
  std::size_t from = 0;
  while (menu) {
    const std::size_t slash = path.find('>', from);
    const std::string caption = path.substr(from, slash - from);
    QAction* found = nullptr;
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && Shown(a) == caption) found = a;
    if (!found || slash == std::string::npos) return found;
    menu = found->menu<QMenu*>();
    from = slash + 1;
  }
  return nullptr;
}

class CommandMenuTest : public ApplicationFixture {
 protected:
  // Two Chinese texts, the English text, a custom file and the skins' pictures.
  void WriteProgramFiles() override {
    WriteTinyCodeTable(dir_);
    const std::string chinese = RepeatedLines(G("中文测试"), 40);
    dir_.Write("dj.ktq", chinese);
    dir_.Write("yy.ktq", chinese);
    dir_.Write("english.ktq", std::string(400, 'e'));
    custom_ = dir_.Write("R&D.txt", std::string(200, 'k'));  // "&" is no mnemonic in a caption
    auto chart = files::ReadWhole(std::string(MOSUO_SOURCE_DIR) + "/data/wubi/roots86.txt");
    ASSERT_TRUE(chart);
    dir_.Write("roots86.txt", *chart);
    ASSERT_TRUE(InstallSkins(dir_, MOSUO_SKINS_SOURCE));
  }
  MainWindow& LogInDefaultUser() {
    LogIn("岚舟", "");
    EXPECT_NE(app_->mainWindow(), nullptr);
    dialogs_.shown.clear();
    return *app_->mainWindow();
  }
  // A registered user whose stored settings chose a custom file, the English text, no music and
  // the skin "黑金" (and no key click).
  MainWindow& LogInStoredUser() {
    Register("amber");
    ChangeUser();
    StoreSettings(
        "amber", G("16772829■8388608■14741756■16768511■189■英文■5■■默认■") + custom_ + G("■黑金■"));
    LogIn("amber", "pw");
    EXPECT_NE(app_->mainWindow(), nullptr);
    dialogs_.shown.clear();
    log_.clear();
    return *app_->mainWindow();
  }

  // The item at a path of captions; every item used is noted.
  QAction* Use(MainWindow& w, const std::string& path) {
    QAction* item = ItemAt(w, path);
    EXPECT_NE(item, nullptr) << path;
    if (!item) {
      static QAction none;
      return &none;
    }
    used_.insert(item);
    return item;
  }
  // Every command item of the tree has been used.
  void ExpectEveryItemUsed(MainWindow& w) {
    const std::vector<Item> tree = LiveTree(w);
    for (std::size_t i = 1; i < tree.size(); ++i) {
      const bool submenu = tree[i].action->menu<QMenu*>() != nullptr;
      if (!submenu && tree[i].caption != "-") {
        EXPECT_TRUE(used_.count(tree[i].action)) << "never triggered: " << Line(tree[i]);
      }
    }
  }
  // The checked items of a group's submenu, joined by "|".
  static std::string Ticked(MainWindow& w, const std::string& submenuPath) {
    std::string ticked;
    for (QAction* a : ItemAt(w, submenuPath)->menu<QMenu*>()->actions())
      if (a->isChecked()) ticked += (ticked.empty() ? "" : "|") + Shown(a);
    return ticked;
  }

  // Triggers an item; returns the class of the modal window its command opened ("" for none),
  // after `look` has seen it and it has been closed.
  std::string ModalOf(QAction* item, std::function<void(QWidget&)> look = {}) {
    std::string opened;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      opened = modal->metaObject()->className();
      if (look) look(*modal);
      if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
        dialog->reject();
      else if (modal->isVisible())
        modal->close();
    });
    item->trigger();
    QCoreApplication::processEvents();
    return opened;
  }
  // The settings page an item opened, or -1.
  int SettingsPageOf(QAction* item) {
    int page = -1;
    const std::string opened = ModalOf(item, [&](QWidget& modal) {
      page = static_cast<SettingsWindow&>(modal).settingsTabs->currentIndex();
    });
    return opened == "SettingsWindow" ? page : -1;
  }
  // A typed character during a test clicks; the test is left running.
  bool TypingClicks(MainWindow& w) {
    if (!w.TestRunning()) w.StartTest();
    log_.clear();
    w.inputBox->TypeChar('k');
    for (const std::string& entry : log_)
      if (entry == "play click") return true;
    return false;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const ScriptedDialogs::Shown& shown : dialogs_.shown)
      texts.push_back(shown.text + " | " + shown.title);
    dialogs_.shown.clear();
    return texts;
  }
  // Every item but "修改用户资料" is enabled, whatever has happened.
  static void ExpectNoOtherItemDisabled(MainWindow& w) {
    for (const Item& item : LiveTree(w)) {
      if (item.caption != "修改用户资料") {
        EXPECT_TRUE(item.action->isEnabled()) << Line(item);
      }
    }
  }

  std::string custom_;
  std::set<QAction*> used_;
};
