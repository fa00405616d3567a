#pragma once
// A login window over a real store in a temporary directory, with scripted answers and a record of
// every message and of every opening of the main window.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "accounts/login_window.h"
#include "accounts/password.h"
#include "accounts/user_store.h"
#include "chrome/label_button.h"
#include "platform/gbk.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"
#include "tests/support/widget_events.h"

namespace accounts {

class LoginTest : public ::testing::Test {
 protected:
  struct Opened {
    Session session;
    std::string currentRecordName;  // the store's current record when the main window opened
  };

  std::string StorePath() const { return dir_.File("yh.ktq"); }

  // A store with these users (password = name + "pw", date "2025-01-0N"), closed again.
  void Seed(const std::vector<std::string>& names) {
    UserStore seed;
    ASSERT_TRUE(seed.Create(StorePath()));
    ASSERT_TRUE(seed.Open(StorePath()));
    int n = 1;
    for (const std::string& name : names) {
      const std::optional<std::string> hash = HashPassword(name + "pw");
      ASSERT_TRUE(hash.has_value());
      ASSERT_TRUE(seed.AddRecord(name, *hash, "2025-01-0" + std::to_string(n++)));
    }
  }

  LoginWindow& Make(Session session, bool mainWindowOpen = false) {
    window_ = std::make_unique<LoginWindow>(
        store_, dialogs_, clock_, std::move(session), mainWindowOpen, [this](const Session& s) {
          opened_.push_back({s, store_.ReadField(Field::Name).value_or("<none>")});
        });
    dialogs_.watchedVisible = [this] { return window_ != nullptr && window_->isVisible(); };
    window_->show();
    return *window_;
  }
  LoginWindow& MakeFirstStart() { return Make(Session{dir_.Path() + "/", "", ""}); }

  template <typename T>
  T* Control(const char* name) {
    T* control = window_->findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QComboBox* NameBox() { return Control<QComboBox>("userNameBox"); }
  QLineEdit* PasswordBox() { return Control<QLineEdit>("passwordBox"); }
  LabelButton* Button(const char* name) { return Control<LabelButton>(name); }

  std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (int i = 0; i < NameBox()->count(); ++i)
      names.push_back(NameBox()->itemText(i).toStdString());
    return names;
  }

  // Types into the boxes as the user would (the boxes' limits apply).
  void Type(const QString& name, const QString& password) {
    NameBox()->lineEdit()->clear();
    TypeText(NameBox()->lineEdit(), name);
    PasswordBox()->clear();
    TypeText(PasswordBox(), password);
  }
  void TypeAndLogIn(const QString& name, const QString& password) {
    Type(name, password);
    Click(Button("loginButton"));
  }

  TempDir dir_;
  UserStore store_;
  ScriptedDialogs dialogs_;
  FixedClock clock_;
  std::unique_ptr<LoginWindow> window_;
  std::vector<Opened> opened_;
};

}  // namespace accounts
