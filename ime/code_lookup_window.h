#pragma once
// CodeLookupWindow ("zed"): the small companion of MainWindow that lists the Wubi codes of a
// Chinese text and, with live hints on, those of the next character of the running test. The
// logic is LookupStep (ime/code_lookup.h); this window turns its controls into that state, runs
// the step on a zero-delay timer while there is work, and docks beside its owner.
// Create it with new, owned by MainWindow; it deletes itself when closed.

#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "ime/code_lookup.h"
#include "platform/dialogs.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TableFile;
namespace companion {
class KeysToTarget;
}

// What the window needs from its owner besides the owner's place on the screen.
class LookupHost {
 public:
  virtual ~LookupHost() = default;
  virtual TypingView Typing() const = 0;
  virtual void FocusInputBox() = 0;  // the keyboard focus back to inputBox
  // Where keys that reach this window go instead: inputBox while a test runs, else none.
  virtual QWidget* KeyTarget() const { return nullptr; }
  // The owner's controls and text, on the screen: this window never stays over them.
  virtual std::vector<QRect> KeepClear() const { return {}; }
};

class CodeLookupWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 146;
  static constexpr int kHeight = 131;

  CodeLookupWindow(std::unique_ptr<LookupHost> host, Dialogs& dialogs, QWidget* owner);
  ~CodeLookupWindow() override;

  // Reads the table file (a missing one is reported, and every lookup answers "没找到"), docks
  // beside the owner and shows itself with the owner: now, or when the owner is shown.
  void InitLookupWindow(TableFile& tableFile, const std::string& tablePath);

  // The handlers.
  void LookupStep();
  void RequestHint();      // hintButton
  void LiveHintToggled();  // liveHintCheck clicked
  // A test has started: its first character is hinted when live hints are on.
  void TestStarted();
  // The typing position may have moved: the step timer runs if there is work.
  void Wake();
  // MainWindow moved while live hints are on: right of it, or left where the right has no room.
  void FollowOwner();
  // "五笔编码查询" on an open window: the keyboard focus to lookupBox.
  void FocusLookupBox();

  const LookupState& State() const { return state_; }
  bool StepTimerActive() const { return stepTimer_.isActive(); }

  QLineEdit* lookupBox;
  QListWidget* codeList;
  QPushButton* hintButton;
  QCheckBox* liveHintCheck;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  static constexpr int kStepBudgetMs = 4;  // of steps in one turn of the event loop
  static constexpr int kDockTop = 28;      // below the owner's frame's top

  void StepsForATurn();  // the step timer's tick
  void BuildControls();
  QPoint Dock(bool raiseTop);  // returns the place asked for
  void Settle();
  void ShowBeside();
  void Apply(const LookupChanges& changes);
  void WriteTrace() const;

  std::unique_ptr<LookupHost> host_;
  Dialogs& dialogs_;
  LookupState state_;
  QTimer stepTimer_;
  companion::KeysToTarget* keys_ = nullptr;
  bool showWithOwner_ = false;  // opened before the owner was shown
  bool settingBox_ = false;     // the step is writing lookupBox, not the user
  QString tracePath_;           // test hook: where the shown state is written after each change
};
