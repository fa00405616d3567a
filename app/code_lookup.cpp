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

  TypingView Typing() const override { return window_.TypingNow(); }

  void FocusInputBox() override {
    if (!window_.inputBox->isEnabled()) return;  // idle: nothing to type into
    window_.activateWindow();
    window_.inputBox->setFocus();
  }

  // Both conditions count: EndLessonAtTextEnd disables inputBox while the test still runs, and in
  // that gap no key may reach it.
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
  // Held by reference, so the host must not outlive the main window.
  MainWindow& window_;
};

}  // namespace

// Gathered anew at each call, so the lookup window has to ask again after every change in the
// typing.
TypingView MainWindow::TypingNow() const {
  TypingView view;
  view.englishTextTicked = englishTextItem->isChecked();
  view.testRunning = TestRunning();
  view.typingColumn = board_->TypingColumn();
  const int line = board_->TypingLine();
  // A typing line outside 0 to kPageLines - 1 must not index the page; testLine then keeps its
  // default.
  if (line >= 0 && line < kPageLines) view.testLine = board_->TestLines()[line];
  view.currentLine = board_->CurrentLine();
  return view;
}

CodeLookupWindow* MainWindow::codeLookupWindow() const {
  return lookupWindow_.data();
}

// The result comes from lookupWindow_, the pointer that later calls go through, and both callers
// test it for null before they use the window.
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
  // setChecked signals no change when the box is already ticked, so the handler is called outright
  // and runs in either case.
  lookupWindow_->LiveHintToggled();
}

// Only ticked live hints tie the lookup window to this one; otherwise it stays where it is when
// the main window moves.
void MainWindow::DockLookupWindow() {
  if (lookupWindow_ && lookupWindow_->liveHintCheck->isChecked()) lookupWindow_->FollowOwner();
}

// Moves can arrive before a lookup window has been opened; DockLookupWindow does nothing then.
void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  DockLookupWindow();
}
