#pragma once
// The whole application started on a program directory of its own and entered as a user does,
// through the real login window. Sound is recorded into log_, never played; the application is
// destroyed before the services it was given.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/gbk_text.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

class ApplicationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteProgramFiles();
    if (HasFatalFailure()) return;
    app_ = std::make_unique<Application>(dir_.Slashed(), clock_, dialogs_, sound_);
    app_->Start();
  }
  // A running test's timer must not fire into a window that is going.
  void TearDown() override {
    if (MainWindow* w = app_ ? app_->mainWindow() : nullptr) w->testTimer.SetInterval(0);
  }
  // What the program directory holds before the start: the code table and two short texts.
  virtual void WriteProgramFiles() {
    WriteTinyCodeTable(dir_);
    dir_.Write("dj.ktq", G("中文测试") + "\r\n" + G("中文测试") + "\r\n" + std::string(60, ' '));
    dir_.Write("english.ktq", std::string(200, 'e'));
  }

  void LogIn(const char* name, const char* password) {
    accounts::LoginWindow* login = app_->loginWindow();
    ASSERT_NE(login, nullptr);
    login->findChild<QComboBox*>("userNameBox")->setEditText(QString::fromUtf8(name));
    login->findChild<QLineEdit*>("passwordBox")->setText(QString::fromUtf8(password));
    login->LogIn();
    QCoreApplication::processEvents();
  }
  // Registers a user who keeps the default settings (Cancel to the settings question).
  void Register(const char* name, const char* password = "pw") {
    dialogs_.answers = {Answer::Ok, Answer::Cancel};
    LogIn(name, password);
  }
  // "更改用户", confirmed: back to the login window.
  void ChangeUser() {
    dialogs_.answers = {Answer::Ok};
    app_->mainWindow()->ChangeUser();
    QCoreApplication::processEvents();
  }
  // The settings text kept for a user in the store.
  std::string SettingsOf(const char* name) {
    accounts::UserStore& store = app_->store();
    EXPECT_TRUE(store.FindByName(G(name)));
    return store.ReadField(accounts::Field::Set).value_or("<none>");
  }
  void StoreSettings(const char* name, const std::string& settingsText) {
    accounts::UserStore& store = app_->store();
    ASSERT_TRUE(store.FindByName(G(name)));
    ASSERT_TRUE(store.WriteField(accounts::Field::Set, settingsText));
  }

  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  std::vector<std::string> log_;
  RecordingSound sound_{log_};
  std::unique_ptr<Application> app_;
};
