#pragma once
// The settings window on its own: a fake main window, scripted dialogs and a recording sound.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <deque>
#include <map>
#include "platform/files.h"
#include "platform/gbk.h"
#include "settings/settings_window.h"
#include "tests/support/gbk_text.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

inline const SettingsColors kSome{MakeRgb(1, 2, 3), MakeRgb(4, 5, 6), MakeRgb(7, 8, 9),
                                  MakeRgb(10, 11, 12), MakeRgb(13, 14, 15)};

// The main window's side: its state, and a log of every change the window makes.
class FakeHost : public SettingsHost {
 public:
  explicit FakeHost(std::vector<std::string>& log) : log_(log) {}
  SettingsColors colors = kSome;
  std::string testKind = G("中文一");
  std::string caption = "自助餐";
  bool keySound = true;
  std::deque<std::optional<std::string>> customFiles;

  SettingsColors Colors() const override { return colors; }
  void SetColors(const SettingsColors& c) override {
    colors = c;
    log_.push_back("colours");
  }
  std::string TestKind() const override { return testKind; }
  std::string CustomTextCaption() const override { return caption; }
  void ChooseBuiltInText(int index) override { log_.push_back("text " + std::to_string(index)); }
  void ChooseCustomText(const std::string& path) override { log_.push_back("custom " + path); }
  std::optional<std::string> AskCustomTextFile() override {
    log_.push_back("ask text file");
    // With no scripted answer left, the question counts as cancelled. f is a copy, so it outlives
    // the pop.
    auto f = customFiles.empty() ? std::nullopt : customFiles.front();
    if (!customFiles.empty()) customFiles.pop_front();
    return f;
  }
  void CloseTestFile() override { log_.push_back("close test file"); }
  bool KeySoundOn() const override { return keySound; }
  void SetKeySound(bool on) override {
    keySound = on;
    log_.push_back(on ? "click on" : "click off");
  }

 private:
  std::vector<std::string>& log_;
};

class SettingsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { tune_ = "MThd-the-tune"; }
  // The window goes first, while the host, music and dialogs it was given still exist.
  void TearDown() override { window_.reset(); }
  SettingsWindow& Open(int tab = 0) {
    log_.clear();
    // State that the window reads while it is built, such as the host's kind or the music file,
    // must be set before Open().
    window_ = std::make_unique<SettingsWindow>(
        SettingsWindow::Services{host_, music_, dialogs_, dir_, logo_, QPixmap(),
                                 [this](Rgb current, QWidget*) -> std::optional<Rgb> {
                                   asked_.push_back(current);
                                   return chosen_;
                                 }},
        tab);
    window_->show();
    return *window_;
  }
  std::string Write(const char* name, const std::string& bytes = "x") {
    files::WriteWhole(dir_ + name, bytes);
    // The name is appended without a separator, so dir_ has to end in a slash.
    return dir_ + name;
  }

  QPixmap logo_;  // none unless a test gives the shipped one
  TempDir temp_{"mosuo-settings"};
  std::string dir_ = temp_.Slashed();
  std::string tune_;
  std::vector<std::string> log_;
  FakeHost host_{log_};
  RecordingSound sound_{log_};
  std::vector<bool> switches_;
  // The tune is fetched through a callback, so Music sees the text that SetUp() assigns after this
  // member has been built.
  Music music_{sound_, [this]() -> const std::string& { return tune_; },
               [this](bool on) { switches_.push_back(on); }};
  ScriptedDialogs dialogs_;
  std::vector<Rgb> asked_;
  // The answer to the next colour question; while it is empty, the question counts as cancelled.
  std::optional<Rgb> chosen_;
  std::unique_ptr<SettingsWindow> window_;
};
