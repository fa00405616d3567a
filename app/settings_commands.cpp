// The settings window as MainWindow opens it, and the settings state it works on.

#include <QFile>
#include <QPointer>

#include "app/builtin_resources.h"
#include "app/main_window.h"
#include "platform/gbk.h"
#include "platform/picture_at_ratio.h"
#include "settings/settings_window.h"

namespace {

// A built-in picture from the program image, or the copy built into the program for windows that
// run without the image (tests); its 2x drawing where the screen has more pixels.
QPixmap BuiltInPicture(const char* constant, const QString& fallback, qreal ratio) {
  QByteArray bytes;
  // A null constant skips the lookup and goes straight to the fallback, as for program.ico.
  if (const std::string* image = constant ? builtin::Resource(constant) : nullptr)
    bytes = QByteArray::fromStdString(*image);
  // Tests whether the bytes decode as a picture, not just whether there are any: an absent
  // resource and an unreadable one both lead to the copy.
  if (QImage::fromData(bytes).isNull()) {
    QFile copy(fallback);
    if (copy.open(QIODevice::ReadOnly)) bytes = copy.readAll();
  }
  return PixmapAtRatio(bytes, TwiceFileOf(fallback), ratio);
}

}  // namespace

// Refused while a test runs. Otherwise it blocks in exec() until the settings window is closed.
void MainWindow::OpenSettings(int tab) {
  if (TestRunning()) {
    dialogs_.Message("请先中止现行测试。", message_style::kOk, "");
    return;
  }
  settingsStartTab_ = tab;
  const qreal ratio = devicePixelRatioF();
  QPointer<SettingsWindow> window =
      new SettingsWindow({static_cast<SettingsHost&>(*this),
                          music_,
                          dialogs_,
                          session_.appDir,
                          BuiltInPicture("logo", QStringLiteral(":/pictures/logo.gif"), ratio),
                          BuiltInPicture(nullptr, QStringLiteral(":/pictures/program.ico"), ratio),
                          {}},
                         settingsStartTab_, this);
  // The window deletes itself on closing, so it must be on the heap, and the QPointer may be null
  // once exec() returns.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->exec();
}

// Loaded on first use and kept. If neither source gives anything the string stays empty, and the
// next call tries again.
const std::string& MainWindow::DefaultTune() {
  if (defaultTune_.empty()) {
    if (const std::string* tune = builtin::Resource("defaultTune")) {
      defaultTune_ = *tune;
    } else {
      QFile file(QStringLiteral(":/sounds/default-tune.mid"));
      if (file.open(QIODevice::ReadOnly)) defaultTune_ = file.readAll().toStdString();
    }
  }
  return defaultTune_;
}

// SettingsColors takes the typed text's colour fourth and the error colour fifth, BoardColors the
// other way round. The values go by position, so a mix-up would compile and swap the two colours.
SettingsColors MainWindow::Colors() const {
  const BoardColors& c = board_->Colors();
  return {c.displayText, c.correctText, c.correctBack, typedTextBox->canvas().TextColor(),
          c.errorBack};
}

// The canvases are set as well as the board, which hands them its colours only when it draws.
// Colors() reads the typed text's colour back from the canvas, so without this it would still
// report the old one.
void MainWindow::SetColors(const SettingsColors& c) {
  board_->SetColors({c.displayText, c.correctText, c.correctBack, c.errorBack, c.typedText});
  typedTextBox->canvas().SetTextColor(c.typedText);
  testTextBox->canvas().SetPen(c.errorBack);
}

std::string MainWindow::CustomTextCaption() const {
  const std::string& caption = testText_.CustomCaption();
  // The item's own name is GBK; a chosen path is kept as UTF-8.
  return caption == TestText::KindOf(TextItem::Custom) ? gbk::ToUtf8(caption) : caption;
}

// Index 0 and 1 are the Chinese texts; any other value, -1 included, gives English.
void MainWindow::ChooseBuiltInText(int listIndex) {
  const TextItem item = listIndex == 0   ? TextItem::Chinese1
                        : listIndex == 1 ? TextItem::Chinese2
                                         : TextItem::English;
  testText_.Tick(item);
  testKind_ = TestText::KindOf(item);
  SyncTextMenu();
}

// The caption doubles as the file's path: TestText later opens whatever is stored here.
void MainWindow::ChooseCustomText(const std::string& path) {
  testText_.SetCustomCaption(path);
  testText_.Tick(TextItem::Custom);
  testKind_ = TestText::KindOf(TextItem::Custom);
  SyncTextMenu();
}

std::optional<std::string> MainWindow::AskCustomTextFile() {
  return dialogs_.OpenFile("选择文章：", "文本文件(*.txt)|*.txt");
}
