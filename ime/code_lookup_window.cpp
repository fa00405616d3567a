#include "ime/code_lookup_window.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "ime/ime_texts.h"
#include "ime/table_file.h"
#include "platform/cached_panel_style.h"
#include "platform/companion_window.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/glyph_row_delegate.h"
#include "platform/picture_at_ratio.h"
#include "platform/qt_text.h"
#include "platform/song_face.h"

namespace {

QFont WindowFont() {
  QFont font = SongFont(12);
  return font;
}

QLabel* AddLabel(QWidget* parent, const QString& caption, QRect place) {
  auto* label = new QLabel(caption, parent);
  label->setGeometry(place);
  return label;
}

}  // namespace

CodeLookupWindow::CodeLookupWindow(std::unique_ptr<LookupHost> host, Dialogs& dialogs,
                                   QWidget* owner)
    : QWidget(owner, Qt::Tool), host_(std::move(host)), dialogs_(dialogs) {
  Q_INIT_RESOURCE(code_lookup_window);
  setAttribute(Qt::WA_DeleteOnClose);
  // It appears beside MainWindow without taking the keyboard from it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("zed"));
  setFixedSize(kWidth, kHeight);
  setFont(WindowFont());
  BuildControls();
  keys_ = new companion::KeysToTarget(this, [this] { return host_->KeyTarget(); });
  stepTimer_.setInterval(0);
  connect(&stepTimer_, &QTimer::timeout, this, &CodeLookupWindow::StepsForATurn);
  tracePath_ = qEnvironmentVariable("MOSUO_LOOKUP_TRACE");
  if (owner) owner->installEventFilter(this);
}

CodeLookupWindow::~CodeLookupWindow() = default;

void CodeLookupWindow::BuildControls() {
  AddLabel(this, QStringLiteral("输入中文(回车清空)"), QRect(5, 1, 128, 17));
  lookupBox = new QLineEdit(this);
  lookupBox->setObjectName(QStringLiteral("lookupBox"));
  lookupBox->setGeometry(5, 17, 128, 17);
  lookupBox->setStyle(CachedPanelStyle::Instance());  // live hints set it on every key
  AddLabel(this, QStringLiteral("五笔编码:"), QRect(5, 34, 60, 18));
  codeList = new QListWidget(this);
  codeList->setObjectName(QStringLiteral("codeList"));
  codeList->setAccessibleName(QStringLiteral("五笔编码"));
  codeList->setGeometry(5, 51, 60, 52);
  codeList->setItemDelegate(new GlyphRowDelegate(codeList));  // new codes on every key
  hintButton = new QPushButton(QStringLiteral("提示"), this);
  hintButton->setObjectName(QStringLiteral("hintButton"));
  hintButton->setGeometry(76, 37, 49, 20);
  liveHintCheck = new QCheckBox(QStringLiteral("实时提示"), this);
  liveHintCheck->setObjectName(QStringLiteral("liveHintCheck"));
  liveHintCheck->setGeometry(69, 59, 69, 17);
  auto* icon = new QLabel(this);
  icon->setGeometry(86, 73, 34, 32);
  icon->setPixmap(PixmapFileAtRatio(QStringLiteral(":/lookup/icon.ico"), devicePixelRatioF()));

  lookupBox->installEventFilter(this);
  connect(lookupBox, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (settingBox_) return;
    state_.lookupBoxText = gbk::FromUtf8(text.toStdString());
    Wake();
  });
  connect(hintButton, &QPushButton::clicked, this, &CodeLookupWindow::RequestHint);
  connect(liveHintCheck, &QCheckBox::clicked, this, &CodeLookupWindow::LiveHintToggled);
}

void CodeLookupWindow::InitLookupWindow(TableFile& tableFile, const std::string& tablePath) {
  state_.lookupTableText = tableFile.Read(tablePath);
  state_.oneCharWords.reset();
  if (!state_.lookupTableText) {
    QPointer<CodeLookupWindow> self(this);
    dialogs_.Message(kCodeTableMissingMessage, message_style::kOk, kCodeTableMissingTitle);
    if (!self) return;
  }
  if (parentWidget() && !parentWidget()->isVisible()) {
    Dock(false);
    showWithOwner_ = true;
  } else {
    ShowBeside();
  }
  WriteTrace();
}

// Placed before showing: a place given to a window that is shown but not yet framed by the window
// manager ends up as the place of its client area, the frame above it. Docked once more after
// showing: only a shown window knows the size of its frame.
void CodeLookupWindow::ShowBeside() {
  companion::PrepareShow(this);
  Dock(state_.liveHint);
  show();
  Dock(state_.liveHint);
  Settle();
}

// A window manager may place the window by itself: where it covers the owner's controls, it moves.
void CodeLookupWindow::Settle() {
  // A native Wayland client can neither read nor set its place; keys there go by KeysToTarget.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  companion::SettleAfterShow(
      this, [this] { return Dock(state_.liveHint); }, [this] { return host_->KeepClear(); });
}

QPoint CodeLookupWindow::Dock(bool raiseTop) {
  QWidget* owner = parentWidget();
  if (!owner) return pos();
  if (companion::OnOwnerSurface()) {
    const QPoint at = companion::BesideOwner(owner->frameGeometry(), owner->geometry(), kDockTop);
    move(at);
    return at;
  }
  const QRect main = companion::ScreenFrame(owner);
  const QRect screen = owner->screen()->geometry();
  const DockPlaces places = DockBeside({main.x(), main.y(), main.width()}, frameGeometry().width(),
                                       screen.x() + screen.width(), raiseTop);
  if (places.mainLeft != main.x()) companion::MoveFrameTo(owner, {places.mainLeft, main.y()});
  companion::MoveFrameTo(this, {places.lookupLeft, places.lookupTop});
  return {places.lookupLeft, places.lookupTop};
}

void CodeLookupWindow::FollowOwner() {
  QWidget* owner = parentWidget();
  if (!owner || companion::OnOwnerSurface()) return;  // a child of its surface moves with it
  const QRect main = companion::ScreenFrame(owner);
  const QRect screen = owner->screen()->geometry();
  const DockPlaces places = FollowMain({main.x(), main.y(), main.width()}, frameGeometry().width(),
                                       screen.x() + screen.width());
  companion::MoveFrameTo(this, {places.lookupLeft, places.lookupTop});
}

void CodeLookupWindow::LookupStep() {
  const TypingView typing = host_->Typing();
  const LookupChanges changes = ::LookupStep(state_, typing);
  Apply(changes);
  if (!LookupWorkLeft(state_, typing)) stepTimer_.stop();
}

// What a key or a word in the box sets off takes a few steps: run together, they are shown in one
// repaint rather than one each. Longer work goes on in the next turn of the event loop.
void CodeLookupWindow::StepsForATurn() {
  QElapsedTimer spent;
  spent.start();
  do {
    LookupStep();
  } while (stepTimer_.isActive() && spent.elapsed() < kStepBudgetMs);
}

// Only what the step changed is redrawn: one new row is one new list item.
void CodeLookupWindow::Apply(const LookupChanges& changes) {
  if (changes.lookupBox) {
    settingBox_ = true;
    lookupBox->setText(ToQString(state_.lookupBoxText));
    settingBox_ = false;
  }
  if (changes.listCleared) codeList->clear();
  const std::size_t rows = state_.codeList.size();
  for (std::size_t i = rows - changes.rowsAdded; i < rows; ++i)
    codeList->addItem(ToQString(state_.codeList[i]));
  if (changes.Any()) WriteTrace();
}

void CodeLookupWindow::Wake() {
  if (!stepTimer_.isActive() && LookupWorkLeft(state_, host_->Typing())) stepTimer_.start();
}

void CodeLookupWindow::TestStarted() {
  state_.lastHintColumn = kTestStartColumn;
  keys_->Resume();  // keys typed here go to the test again
  // The test timer starts after this; the first step sees the test running.
  stepTimer_.start();
}

void CodeLookupWindow::RequestHint() {
  if (!host_->Typing().testRunning) {
    dialogs_.Message("你都没在测试,提示你什么呀?", message_style::kOk, "");
    return;
  }
  state_.lastHintColumn = kForceHint;  // the next step hints, live hints on or not
  Wake();
  host_->FocusInputBox();
}

void CodeLookupWindow::LiveHintToggled() {
  state_.liveHint = liveHintCheck->isChecked();
  if (state_.liveHint) {
    Dock(true);
    hintButton->setEnabled(false);
    if (host_->Typing().testRunning) state_.lastHintColumn = kForceHint;
  } else {
    hintButton->setEnabled(true);
  }
  Wake();
  WriteTrace();
  host_->FocusInputBox();
}

void CodeLookupWindow::FocusLookupBox() {
  if (!isVisible()) return;
  keys_->UserChose();
  raise();
  activateWindow();
  lookupBox->setFocus();
}

// On the owner's surface (native Wayland) it is put beside the owner's frame as it is now: a skin
// change gives the owner another frame and shows this window again.
void CodeLookupWindow::showEvent(QShowEvent* event) {
  companion::AttachToOwnerSurface(this);
  if (companion::OnOwnerSurface()) Dock(false);
  QWidget::showEvent(event);
}

bool CodeLookupWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Show && showWithOwner_) {
    showWithOwner_ = false;
    companion::PrepareShow(this);
    show();
    // The owner's frame is known only once its own showing is over.
    QTimer::singleShot(0, this, [this] {
      Dock(state_.liveHint);
      Settle();
    });
  }
  if (watched == lookupBox && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      lookupBox->clear();  // the next step empties the list
      return true;
    }
    if (key == Qt::Key_Space) return true;  // a space never goes into the box
  }
  return QWidget::eventFilter(watched, event);
}

// End-to-end runs read what the window shows from this file: lookupBox, then "1" or "0" for
// liveHintCheck, then the rows of codeList, one a line, in UTF-8. Written whole through a rename,
// so a reader never sees half of it.
void CodeLookupWindow::WriteTrace() const {
  if (tracePath_.isEmpty()) return;
  std::string text = gbk::ToUtf8(state_.lookupBoxText) + "\n" + (state_.liveHint ? "1" : "0");
  for (const std::string& row : state_.codeList) text += "\n" + gbk::ToUtf8(row);
  files::WriteWhole(tracePath_.toStdString(), text + "\n");
}
