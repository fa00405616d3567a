#pragma once
// The trainer's working window: the test text, the typed text, the live statistics and the
// commands. It owns the application state of one login.

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <random>

#include "accounts/session.h"
#include "app/caret_picture.h"
#include "app/text_pages.h"
#include "app/typing_board.h"
#include "chrome/label_button.h"
#include "chrome/main_chrome.h"
#include "ime/ime_host.h"
#include "ime/table_file.h"
#include "ime/wubi_engine.h"
#include "platform/canvas_view.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/edit_box.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "records/test_detail.h"
#include "settings/music.h"
#include "settings/settings_host.h"

namespace records {
class DetailRecorder;
class HistoryWindow;
}  // namespace records

namespace learn {
class CourseLadder;
struct CourseTarget;
struct StepStanding;
}  // namespace learn

namespace accounts {
class ProfileEditor;
class UserStore;
}  // namespace accounts

struct MainWindowServices {
  Clock& clock;
  Dialogs& dialogs;
  Sound& sound;
  RandomInt random;                      // empty: a generator seeded from the clock
  accounts::UserStore* store = nullptr;  // the logged-in user's record is current
  // Whether the window system cuts windows to a shape, and whether a compositing manager runs;
  // empty: ask the window system.
  std::function<bool()> windowShapesWork = {};
  std::function<bool()> compositing = {};
};

class ImeStatusBar;
class CodeLookupWindow;
class RootKeyboardWindow;
class TypingRecorder;
struct TypingView;

class MainWindow : public QWidget, private InputBoxPort, private ImeHost, private SettingsHost {
  Q_OBJECT
 public:
  static constexpr int kTestTimerMs = 900;
  static constexpr int kIdleAnimationMs = 28;
  static constexpr int kAgainPauseMs = 728;

  MainWindow(accounts::Session session, MainWindowServices services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up sequence; runs once, right after construction.
  void InitMainWindow();

  // The typing run.
  void StartTest();
  void TestTimerTick();
  void FinishTest();
  void ExitRequest();
  // The end of the session (app/session_end.cpp): from BeginSessionEnd on, the questions that
  // are open return without acting on their answer; EndSession records a test in progress as
  // 停止 does and closes the window without asking.
  void BeginSessionEnd() { sessionEnding_ = true; }
  void EndSession();
  bool TestRunning() const { return testTimer.Running(); }

  // Test texts.
  void SelectBuiltInText(TextItem item);
  void StartCustomTest();
  void ChooseCustomFile();
  // "弱字练习": a test text of the learner's weakest characters (app/growth_commands.cpp).
  void StartDrill();
  void ShowCodeCards(std::vector<records::TestDetail> tests,
                     const std::vector<std::pair<std::string, int>>& leeches);
  // "五笔课程": the course window; its 开始 starts the next lesson (app/course_commands.cpp).
  void OpenCourse();

  void PopUpMainMenu(QPoint globalPos);
  // "更改用户": logs the user out; the window closes and loggedOut is emitted.
  void ChangeUser();
  void SaveUserSettings();
  // "综合设置" (page 3) and "颜色设置" (page 1); refused while a test runs.
  void OpenSettings(int tab);
  void ToggleMusic() { music_.Toggle(); }
  // "修改用户资料": the profile window; after a deleted account the window closes and loggedOut
  // is emitted.
  void EditUser();

  // The code lookup window "zed" (app/code_lookup.cpp).
  void OpenLookupWindow();
  void ShowCodeHints();
  void DockLookupWindow();
  CodeLookupWindow* codeLookupWindow() const;  // null when it is not open
  // The typing state as the companion windows read it.
  TypingView TypingNow() const;

  // "五笔字根": the root keyboard window below this one (app/root_keyboard.cpp).
  void ToggleRootKeyboard();
  RootKeyboardWindow* rootKeyboardWindow() const;  // null when it is not open
  std::string RootChartPath() const;
  std::string DetailPath() const;

  // State other windows and the tests read.
  const accounts::Session& session() const { return session_; }
  const std::string& testKind() const { return testKind_; }
  files::Handle recordFile() const { return recordFile_; }
  TestText& testText() { return testText_; }
  TypingBoard& board() { return *board_; }
  WubiEngine& ime() { return *engine_; }
  bool musicOn() const { return music_.On(); }
  const std::string& musicFile() const { return music_.File(); }
  int settingsStartTab() const { return settingsStartTab_; }
  int testMinutes() const { return testMinutes_; }
  std::int64_t elapsedSeconds() const { return elapsedSeconds_; }
  const DateTime& testStartTime() const { return testStartTime_; }
  const std::string& skinName() const { return skinName_; }
  // Skins, banner, picture buttons and the idle animation.
  chrome::MainChrome& chrome() { return *chrome_; }

  // Controls, named as the rest of the program knows them.
  CanvasView* testTextBox;
  CanvasView* typedTextBox;
  EditBox* inputBox;
  QLineEdit* minutesBox;
  QLabel* minutesPicture;  // the 46 x 22 picture behind minutesBox
  CaretPicture* typingCaret;
  CaretPicture* nextCharMarker;
  QLabel* timeLabel;
  QLabel* countLabel;
  QLabel* speedLabel;
  QLabel* accuracyLabel;
  LabelButton* startButton;
  LabelButton* stopButton;
  LabelButton* operateButton;
  LabelButton* exitButton;
  ImeStatusBar* imeStatusBar;
  QMenu* fileMenu;
  QAction* generalSettingsItem;
  QAction* colorSettingsItem;
  QAction* soundEffectsItem;
  QAction* musicItem;
  QAction* chineseText1Item;
  QAction* chineseText2Item;
  QAction* englishTextItem;
  QAction* customTextItem;
  QAction* drillTextItem;
  QAction* courseItem;
  QAction* imeSwitchItem;
  QAction* codeLookupItem;
  QAction* rootKeyboardItem;
  QAction* codeHintsItem;
  QAction* historyItem;
  QAction* modifyUserItem;
  QAction* changeUserItem;
  QAction* aboutItem;
  Timer testTimer;
  Timer aboutTimer;

 signals:
  void closed();
  // The user has left through "更改用户"; the window is closed.
  void loggedOut();
  // A finished test's record line did not reach the record file.
  void recordAppendFailed();
  // "关于墨梭小子".
  void aboutRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // InputBoxPort over inputBox.
  const std::string& Text() const override { return inputBox->Text(); }
  std::size_t MaxLength() const override { return inputBox->MaxLength(); }
  void SetMaxLength(std::size_t bytes) override { inputBox->SetMaxLength(bytes); }
  void SetText(std::string_view gbk) override { inputBox->SetText(gbk); }
  void CaretToEnd() override { inputBox->SetCaret(inputBox->Length()); }

  // ImeHost over inputBox, the board and the status bar.
  std::string_view InputText() const override { return inputBox->Text(); }
  std::size_t InputMaxLength() const override { return inputBox->MaxLength(); }
  int TypingColumn() const override { return board_->TypingColumn(); }
  int TypingLine() const override { return board_->TypingLine(); }
  void InsertText(std::string_view gbk) override { inputBox->Insert(gbk); }
  void ReopenPreviousLine() override;
  void SetInputTail(std::string tail) override { board_->SetInputTail(std::move(tail)); }
  bool KeyClickOn() const override { return soundEffectsItem->isChecked(); }
  void PlayKeyClick() override;
  void Beep() override { dialogs_.Beep(); }
  void StatusChanged() override;

  // SettingsHost over the canvases, the menu and the test text (settings_commands.cpp).
  SettingsColors Colors() const override;
  void SetColors(const SettingsColors& colors) override;
  std::string TestKind() const override { return KindToStore(); }
  std::string CustomTextCaption() const override;
  void ChooseBuiltInText(int listIndex) override;
  void ChooseCustomText(const std::string& path) override;
  std::optional<std::string> AskCustomTextFile() override;
  void CloseTestFile() override { testText_.CloseTestFile(); }
  bool KeySoundOn() const override { return soundEffectsItem->isChecked(); }
  void SetKeySound(bool on) override { soundEffectsItem->setChecked(on); }
  const std::string& DefaultTune();

  void BuildControls();
  void BuildStatusRow();
  void BuildCommandButtons();
  void NameControls();
  void BuildChrome(const MainWindowServices& services);
  void BuildMenu();
  void SyncTextMenu();
  void LoadCodeTable();
  void ShowHistory();
  void ApplyDefaultSettings();
  void LoadUserSettings(const std::string& settingsText);
  // The user's stored settings text ("" for none); nothing when the store cannot read it.
  std::optional<std::string> StoredSettingsText() const;
  void DrawUserCaption();
  void LeaveDeletedAccount();
  void OpenUserRecordFile();
  void AppendResultRecord();
  void ApplyBoardLayout();
  void SetRunningControls(bool running);
  void EndTestWithSummary();
  // 退出's questions while a test runs; false when the user goes on with the test.
  bool ConfirmExitDuringTest();
  void LoadTextPage();
  void WriteError(const std::string& gbkLine, bool eraseFirst);
  void UpdateStatistics();
  int RandomBetween(int lo, int hi);
  CodeLookupWindow* NewLookupWindow();
  // Per-test detail and the growth windows (app/growth_commands.cpp).
  void AttachRecorder();
  void SaveTestDetail(const std::string& recordLine);
  void SetGrowthSource(records::HistoryWindow& history);
  void ShowGrowth(QWidget* over);
  // The drill is made anew each time: the settings keep the text chosen before it.
  std::string KindToStore() const;
  // Ticks the drill or the course and starts it in Wubi.
  void StartMadeText(TextItem item);
  // The automatic end of a test: its summary, then "还要再来吗?".
  void OfferAnotherTest();
  // The course (app/course_commands.cpp).
  struct CourseNow;
  const learn::CourseLadder& Ladder();
  learn::CourseTarget StoredCourseTarget() const;
  std::vector<learn::StepStanding> StepStandings(const std::vector<records::TestDetail>& details,
                                                 double target);
  CourseNow ReadCourse();
  bool PrepareLesson();
  void CountLesson();
  void EndLessonAtTextEnd();

  accounts::Session session_;
  Clock& clock_;
  Dialogs& dialogs_;
  Sound& sound_;
  accounts::UserStore* store_;
  RandomInt random_;
  std::mt19937 generator_;

  TestText testText_;
  std::unique_ptr<TypingBoard> board_;
  std::unique_ptr<WubiEngine> engine_;
  std::unique_ptr<chrome::MainChrome> chrome_;
  TableFile tableFile_;  // the table bytes the engine and the lookup window share
  QPointer<CodeLookupWindow> lookupWindow_;
  std::unique_ptr<records::DetailRecorder> recorder_;
  // What the typing run tells: the detail recorder and, while it is open, the root keyboard.
  std::unique_ptr<TypingRecorder> recorders_;
  QPointer<RootKeyboardWindow> rootKeyboard_;
  std::unique_ptr<learn::CourseLadder> ladder_;  // made when the course is first opened
  std::string keyClickSound_;
  std::string testKind_;
  std::string defaultTune_;  // read on the first play
  Music music_;
  std::string skinName_;
  int settingsStartTab_ = 0;
  files::Handle recordFile_ = 0;

  std::int64_t elapsedSeconds_ = 0;
  std::int64_t testStartTick_ = 0;
  DateTime testStartTime_{};
  int testMinutes_ = 0;
  bool closing_ = false;
  bool sessionEnding_ = false;
  bool settingsUnread_ = false;
  bool accountDeleted_ = false;  // the store no longer holds this login's account
};
