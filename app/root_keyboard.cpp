// MainWindow's side of the root keyboard window "五笔字根": opening and closing it from the menu
// and what it reads of the typing run.

#include "app/main_window.h"
#include "ime/code_lookup.h"
#include "learn/root_chart.h"
#include "learn/root_keyboard_window.h"
#include "records/record_file.h"

namespace {

constexpr const char* kChartFileName = "roots86.txt";

// Answers the keyboard window's questions from the main window's present state; nothing is cached,
// so an answer holds only for the moment of the call. The keyboard window owns this host, while
// the host has only a reference to the main window, which must therefore outlive both.
class MainWindowKeyboardHost : public RootKeyboardHost {
 public:
  explicit MainWindowKeyboardHost(MainWindow& window) : window_(window) {}

  std::string NextChar() const override {
    const TypingView typing = window_.TypingNow();
    if (!typing.testRunning || typing.englishTextTicked) return {};
    // The cast matters where char is signed: a first byte of 0xD6 would otherwise compare as -42
    // and be refused.
    const std::string_view next = NextCharacter(typing);
    // Only a double-byte character has Wubi keys.
    return next.size() == 2 && static_cast<unsigned char>(next[0]) >= 0x81 ? std::string(next)
                                                                           : std::string();
  }
  // The whole page, the part already typed included, its lines joined with nothing between them.
  std::string PageText() const override {
    const TypingView typing = window_.TypingNow();
    if (!typing.testRunning || typing.englishTextTicked) return {};
    std::string page;
    for (const std::string& line : window_.board().TestLines()) page += line;
    return page;
  }
  const CodeTable& Table() const override { return window_.ime().Table(); }
  std::string DetailPath() const override { return window_.DetailPath(); }
  std::vector<std::string> RecordLines() const override {
    return records::LoadHistory(window_.recordFile());
  }

 private:
  MainWindow& window_;
};

}  // namespace

std::string MainWindow::RootChartPath() const {
  return session_.appDir + kChartFileName;
}

RootKeyboardWindow* MainWindow::rootKeyboardWindow() const {
  return rootKeyboard_.data();
}

// Whether rootKeyboard_ is set decides between opening and closing; the menu item's tick only
// follows it.
void MainWindow::ToggleRootKeyboard() {
  if (rootKeyboard_) {
    rootKeyboard_->close();
    rootKeyboardItem->setChecked(false);
    return;
  }
  // Unticked until the chart has been read, so that a failed read leaves no tick behind its
  // message.
  rootKeyboardItem->setChecked(false);
  learn::ChartRead read = learn::ReadRootChart(RootChartPath());
  if (!read.chart) {
    dialogs_.Message("字根表 " + std::string(kChartFileName) + " 读不出来（" + read.error + "）",
                     message_style::kOk, "五笔字根");
    return;
  }
  rootKeyboard_ = new RootKeyboardWindow(std::make_unique<MainWindowKeyboardHost>(*this),
                                         std::move(*read.chart), this);
  // Ties the tick to the window's destruction, so it also goes when the window is closed other
  // than through the menu.
  connect(rootKeyboard_, &QObject::destroyed, this,
          [this] { rootKeyboardItem->setChecked(false); });
  rootKeyboardItem->setChecked(true);
  rootKeyboard_->ShowDocked();
  rootKeyboard_->TypingMoved();
  // Showing the window may take the focus; it goes back so that typing can go on. A disabled box
  // could not take it.
  if (inputBox->isEnabled()) inputBox->setFocus();
}
