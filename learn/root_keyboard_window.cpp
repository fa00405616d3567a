#include "learn/root_keyboard_window.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "learn/diagnosis.h"
#include "learn/key_heat.h"
#include "learn/key_hint.h"
#include "learn/key_places.h"
#include "learn/root_keyboard_view.h"
#include "platform/companion_window.h"
#include "platform/gbk.h"
#include "records/detail_store.h"

namespace {

constexpr int kControlsTop = learn::kStripTop + learn::kStripHeight + 4;
constexpr int kWindowHeight = kControlsTop + 26;

// The hint delays offered, as the box lists them.
const struct {
  int ms;
  const char* caption;
} kDelays[] = {
    {1500, "停顿 1.5 秒后提示"}, {0, "总是提示"}, {RootKeyboardWindow::kHintOff, "不提示"}};

}  // namespace

RootKeyboardWindow::RootKeyboardWindow(std::unique_ptr<RootKeyboardHost> host,
                                       learn::RootChart chart, QWidget* owner)
    : QWidget(owner, Qt::Tool), host_(std::move(host)), chart_(std::move(chart)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("五笔字根"));
  setFixedSize(learn::kKeyboardWidth, kWindowHeight);
  BuildControls();
  hintTimer_.setSingleShot(true);
  connect(&hintTimer_, &QTimer::timeout, this, &RootKeyboardWindow::HintDue);
  tracePath_ = qEnvironmentVariable("MOSUO_KEYBOARD_TRACE");
  LoadHintDelay();
  if (owner) owner->installEventFilter(this);
}

RootKeyboardWindow::~RootKeyboardWindow() = default;

void RootKeyboardWindow::BuildControls() {
  keyboardView = new RootKeyboardView(chart_, this);
  keyboardView->move(0, 0);
  heatButton = new QPushButton(QStringLiteral("热度"), this);
  heatButton->setObjectName(QStringLiteral("heatButton"));
  heatButton->setCheckable(true);
  heatButton->setGeometry(6, kControlsTop, 60, 22);
  hintDelayBox = new QComboBox(this);
  hintDelayBox->setObjectName(QStringLiteral("hintDelayBox"));
  for (const auto& d : kDelays) hintDelayBox->addItem(QString::fromUtf8(d.caption), d.ms);
  hintDelayBox->setGeometry(learn::kKeyboardWidth - 146, kControlsTop, 140, 22);
  connect(heatButton, &QPushButton::clicked, this, &RootKeyboardWindow::HeatToggled);
  connect(hintDelayBox, &QComboBox::activated, this,
          [this](int index) { SetHintDelay(hintDelayBox->itemData(index).toInt()); });
}

void RootKeyboardWindow::LoadHintDelay() {
  const std::string path = host_->DetailPath();
  const auto stored =
      path.empty() ? std::nullopt : records::LoadLearnValue(path, kHintDelaySetting);
  hintDelayMs_ = stored ? static_cast<int>(*stored) : kDefaultHintDelayMs;
  if (hintDelayMs_ < kHintOff) hintDelayMs_ = kDefaultHintDelayMs;
  int index = hintDelayBox->findData(hintDelayMs_);
  if (index < 0) {
    hintDelayBox->addItem(QStringLiteral("停顿 %1 秒后提示").arg(hintDelayMs_ / 1000.0),
                          hintDelayMs_);
    index = hintDelayBox->count() - 1;
  }
  hintDelayBox->setCurrentIndex(index);
}

void RootKeyboardWindow::SetHintDelay(int ms) {
  hintDelayMs_ = ms;
  const int index = hintDelayBox->findData(ms);
  if (index >= 0) hintDelayBox->setCurrentIndex(index);
  const std::string path = host_->DetailPath();
  if (!path.empty()) records::SaveLearnValue(path, kHintDelaySetting, ms);
  Clear();
  Arm();
}

void RootKeyboardWindow::ShowDocked() {
  if (parentWidget() && !parentWidget()->isVisible()) {
    showWithOwner_ = true;
    return;
  }
  companion::PrepareShow(this);
  dockAsked_ = landedWhenAsked_ = QPoint(-1, -1);
  MakeRoom();
  companion::MoveFrameTo(this, DockPlace());
  show();
  MakeRoom();
  Dock();
  // The frame's size is known only once the window manager has framed it.
  QTimer::singleShot(0, this, &RootKeyboardWindow::Dock);
  // A window manager may place it by itself: it never stays over its owner.
  if (!companion::OnOwnerSurface())
    companion::SettleAfterShow(
        this,
        [this] {
          Dock();
          return DockPlace();
        },
        [this] {
          QWidget* owner = parentWidget();
          return std::vector<QRect>{owner ? companion::ScreenFrame(owner) : QRect()};
        });
}

// Like the lookup window beside it, the keyboard pushes its owner where the screen is too small
// for both: up, so that it fits below.
void RootKeyboardWindow::MakeRoom() {
  QWidget* owner = parentWidget();
  if (!owner || companion::OnOwnerSurface()) return;  // no screen places to go by
  const QRect main = companion::ScreenFrame(owner);
  const QRect screen = owner->screen()->availableGeometry();
  // Not framed yet: the frame to come is as high as the owner's.
  int height = frameGeometry().height();
  if (frameGeometry() == geometry()) height += main.height() - owner->height();
  const int top =
      learn::OwnerTopForRoom(main.y(), main.height(), height, screen.top(), screen.bottom() + 1);
  if (top != main.y()) companion::MoveFrameTo(owner, {main.x(), top});
}

void RootKeyboardWindow::Dock() {
  QWidget* owner = parentWidget();
  if (!owner || !isVisible()) return;
  if (companion::OnOwnerSurface()) {
    const QPoint at = companion::BelowOwner(owner->frameGeometry(), owner->geometry());
    if (at != pos()) move(at);
    return;
  }
  const QPoint target = DockPlace();
  const QPoint landed = companion::ScreenFrame(this).topLeft();
  // The move's own move event, or a window manager that left the window where it was when last
  // asked (one that ignores moves): asking again would only ask forever.
  if (target == landed || docking_ || (target == dockAsked_ && landed == landedWhenAsked_)) return;
  dockAsked_ = target;
  landedWhenAsked_ = landed;
  docking_ = true;
  companion::MoveFrameTo(this, target);
  docking_ = false;
}

QPoint RootKeyboardWindow::DockPlace() const {
  QWidget* owner = parentWidget();
  if (!owner) return pos();
  const QRect main = companion::ScreenFrame(owner);
  const QRect client = companion::ScreenClient(owner);
  const QRect screen = owner->screen()->availableGeometry();
  const learn::Place place =
      learn::DockBelow(main.x(), main.y(), main.height(), frameGeometry().height(), screen.top(),
                       screen.bottom() + 1);
  QPoint target(place.left, place.top);
  // Not framed yet: the window manager puts the frame round the place asked for, as it did for
  // the owner, so the frame to come is allowed for.
  if (frameGeometry() == geometry() && main != client) target += client.topLeft() - main.topLeft();
  return target;
}

// The window manager frames the window some time after it is shown, and a window placed before
// its frame was known stands a frame's width off: every move is checked against the dock.
void RootKeyboardWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  Dock();
}

// On native Wayland it is a child of the owner's surface, placed below the owner's frame.
void RootKeyboardWindow::showEvent(QShowEvent* event) {
  companion::AttachToOwnerSurface(this);
  if (companion::OnOwnerSurface()) Dock();
  QWidget::showEvent(event);
}

bool RootKeyboardWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget()) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        Dock();
        break;
      case QEvent::Hide:  // a skin change hides the owner and shows it again
        if (isVisible()) {
          showWithOwner_ = true;
          hide();
        }
        break;
      case QEvent::Show:
        if (showWithOwner_) {
          showWithOwner_ = false;
          ShowDocked();
        }
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void RootKeyboardWindow::TypingMoved() {
  const std::string next = host_->NextChar();
  const bool moved = next != nextChar_;
  nextChar_ = next;
  if (wrongPending_ && !nextChar_.empty()) {
    // Lit a moment after a wrong character, not in the same instant: when the next key follows
    // faster than that, the keys would go out again before anyone could see them.
    wrongPending_ = false;
    Clear();
    hintTimer_.start(std::min(kWrongHintMs, hintDelayMs_));
  } else if (moved) {
    Clear();
    Arm();
  }
}

void RootKeyboardWindow::KeyPressed(int) {
  wrongPending_ = false;
  Clear();
  Arm();
}

void RootKeyboardWindow::CharacterTyped(std::string_view, std::string_view, bool right) {
  if (!right && hintDelayMs_ != kHintOff) wrongPending_ = true;
}

// The learner hesitates when no key comes for the delay: the timer runs from the last key or the
// last move, never while no Chinese test runs.
void RootKeyboardWindow::Arm() {
  if (hintDelayMs_ == kHintOff || nextChar_.empty()) {
    hintTimer_.stop();
    return;
  }
  hintTimer_.start(hintDelayMs_);
}

void RootKeyboardWindow::HintDue() {
  hintTimer_.stop();
  if (!nextChar_.empty()) Light();
}

void RootKeyboardWindow::Light() {
  auto found = hints_.find(nextChar_);
  if (found == hints_.end()) {
    CacheHints();
    found = hints_.find(nextChar_);
  }
  const std::vector<std::string> before = keyboardView->Lit();
  keyboardView->SetLit(gbk::ToUtf8(nextChar_), found->second);
  if (keyboardView->Lit() != before) WriteTrace();
}

// A pass over the table costs more than a typed key: one pass gives the hints of the whole page.
void RootKeyboardWindow::CacheHints() {
  constexpr std::size_t kKeptHints = 4096;
  if (hints_.size() > kKeptHints) hints_.clear();
  std::set<std::string, std::less<>> wanted{nextChar_};
  const std::string page = host_->PageText();
  for (std::size_t i = 0; i < page.size();) {
    const bool doubleByte = static_cast<unsigned char>(page[i]) >= 0x81 && i + 1 < page.size();
    if (doubleByte && !hints_.contains(std::string_view(page).substr(i, 2)))
      wanted.insert(page.substr(i, 2));
    i += doubleByte ? 2 : 1;
  }
  hints_.merge(learn::HintsFor(host_->Table(), wanted));
}

void RootKeyboardWindow::Clear() {
  if (keyboardView->Lit().empty()) return;
  keyboardView->SetLit({}, std::nullopt);
  WriteTrace();
}

void RootKeyboardWindow::HeatToggled() {
  if (!heatButton->isChecked()) {
    keyboardView->SetHeat(std::nullopt);
    return;
  }
  const std::string path = host_->DetailPath();
  auto tests = path.empty() ? std::vector<records::TestDetail>{}
                            : records::LoadTestDetails(path, host_->RecordLines());
  learn::DiagnoseOlder(tests, host_->Table());
  keyboardView->SetHeat(learn::BuildHeatMap(tests, host_->Table()));
}

// End-to-end runs read what is lit from this file: one line per change.
void RootKeyboardWindow::WriteTrace() const {
  if (tracePath_.isEmpty()) return;
  QFile trace(tracePath_);
  if (!trace.open(QIODevice::Append)) return;
  trace.write(learn::LitTraceLine(keyboardView->Lit()).c_str());
  trace.write("\n");
}
