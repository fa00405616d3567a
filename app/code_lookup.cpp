// MainWindow's side of the code lookup window: opening it, live hints, and keeping it docked.

#include <QCheckBox>
#include <QMoveEvent>

#include "app/main_window.h"
#include "ime/code_lookup_window.h"
#include "ime/ime_texts.h"
#include "platform/companion_window.h"

namespace {

// The typing state as the lookup window reads it, and the way back to inputBox.
class MainWindowLookupHost : public LookupHost {
 public:
  explicit MainWindowLookupHost(MainWindow& window) : window_(window) {}

  TypingView Typing() const override {
    TypingBoard& board = window_.board();
    TypingView view;
    view.englishTextTicked = window_.englishTextItem->isChecked();
    view.testRunning = window_.TestRunning();
    view.typingColumn = board.TypingColumn();
    const int line = board.TypingLine();
    if (line >= 0 && line < kPageLines) view.testLine = board.TestLines()[line];
    view.currentLine = board.CurrentLine();
    return view;
  }

  void FocusInputBox() override {
    if (!window_.inputBox->isEnabled()) return;  // idle: nothing to type into
    window_.activateWindow();
    window_.inputBox->setFocus();
  }

  QWidget* KeyTarget() const override {
    return window_.TestRunning() && window_.inputBox->isEnabled() ? window_.inputBox : nullptr;
  }

  std::vector<QRect> KeepClear() const override {
    chrome::MainChrome& chrome = window_.chrome();
    return companion::VisibleRects(
        {window_.startButton, window_.stopButton, window_.operateButton, window_.exitButton,
         chrome.bannerStartButton, chrome.bannerStopButton, chrome.bannerOperateButton,
         chrome.bannerExitButton, window_.testTextBox, window_.typedTextBox});
  }

 private:
  MainWindow& window_;
};

}  // namespace

CodeLookupWindow* MainWindow::codeLookupWindow() const {
  return lookupWindow_.data();
}

CodeLookupWindow* MainWindow::NewLookupWindow() {
  auto* window =
      new CodeLookupWindow(std::make_unique<MainWindowLookupHost>(*this), dialogs_, this);
  lookupWindow_ = window;
  window->InitLookupWindow(tableFile_, session_.appDir + kCodeTableFileName);
  return lookupWindow_;
}

void MainWindow::OpenLookupWindow() {
  // Opened afresh it reads the table again; live hints start off.
  if (!lookupWindow_ && !NewLookupWindow()) return;
  lookupWindow_->FocusLookupBox();
}

void MainWindow::ShowCodeHints() {
  if (!lookupWindow_ && !NewLookupWindow()) return;
  lookupWindow_->liveHintCheck->setChecked(true);
  lookupWindow_->LiveHintToggled();
}

void MainWindow::DockLookupWindow() {
  if (lookupWindow_ && lookupWindow_->liveHintCheck->isChecked()) lookupWindow_->FollowOwner();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  DockLookupWindow();
}
