#pragma once
// Steps through "修改用户资料" over a running application, and another program that holds the user
// store's write lock: what the tests of renames and deletions that go wrong share.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "accounts/user_edit_window.h"
#include "app/main_window.h"
#include "chrome/label_button.h"

// Another program holding the store's write lock: every write of the program's own is refused
// (after its wait), while reading goes on.
class StoreWriteLock {
 public:
  explicit StoreWriteLock(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~StoreWriteLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  StoreWriteLock(const StoreWriteLock&) = delete;
  StoreWriteLock& operator=(const StoreWriteLock&) = delete;
  bool Held() const { return held_; }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

// Opens the profile window from window's menu and runs steps in it; the window is closed
// afterwards unless the steps ended it.
inline void EditProfile(MainWindow& window,
                        const std::function<void(accounts::UserEditWindow&)>& steps) {
  bool ran = false;
  QTimer::singleShot(0, [&] {
    auto* edit = qobject_cast<accounts::UserEditWindow*>(QApplication::activeModalWidget());
    if (edit == nullptr) {
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    ran = true;
    steps(*edit);
    if (edit->isVisible()) edit->reject();
  });
  window.modifyUserItem->trigger();
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran) << "the profile window did not open";
}

// Types text into the box and presses "确定".
inline void PressOk(accounts::UserEditWindow& edit, const char* box, const char* text) {
  edit.findChild<QLineEdit*>(box)->setText(QString::fromUtf8(text));
  QTest::mouseClick(edit.findChild<LabelButton*>("okButton"), Qt::LeftButton);
}
