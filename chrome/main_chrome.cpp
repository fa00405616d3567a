#include "chrome/main_chrome.h"

#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "chrome/button_families.h"
#include "chrome/fonts.h"
#include "chrome/window_drag.h"
#include "chrome/window_shapes.h"
#include "platform/cached_panel_style.h"
#include "platform/picture_at_ratio.h"
#include "platform/song_face.h"

namespace chrome {

namespace {

const char* const kStatusLabelProperty = "mosuoStatusLabel";
// A held change of the animation shows by then even if no banner frame comes (a step late).
constexpr int kAnimationHoldLimitMs = 2 * BannerScroller::kStepMs;

QFont BannerButtonFont() {
  QFont font = SongFont(12);
  font.setStyleStrategy(QFont::NoAntialias);  // the face's own 12-pixel bitmaps
  return font;
}

}  // namespace

void MarkStatusLabel(QLabel* label) {
  label->setProperty(kStatusLabelProperty, true);
}

std::vector<QLabel*> StatusLabelsOf(QWidget* window) {
  std::vector<QLabel*> labels;
  for (QLabel* label : window->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (label->property(kStatusLabelProperty).toBool()) labels.push_back(label);
  return labels;
}

MainChrome::MainChrome(const MainWindowParts& parts, ChromeServices services)
    : parts_(parts),
      services_(std::move(services)),
      statusLabels_(StatusLabelsOf(parts.window)),
      pictureButtons_{parts.startButton, parts.stopButton, parts.operateButton, parts.exitButton},
      drag_(new WindowDrag(parts.window)),
      animation_(parts.testTextBox->canvas()) {
  RegisterFontSubstitutes();
  BuildSkinControls();
  BuildBanner();
  BuildSkinMenu();
  bannerButtons_ = {bannerStartButton, bannerStopButton, bannerOperateButton, bannerExitButton};

  for (LabelButton* button : pictureButtons_) {
    button->setFont(KaiFont(16));
    connect(button, &LabelButton::hovered, this, &MainChrome::ButtonHover);
  }
  for (LabelButton* button : bannerButtons_)
    connect(button, &LabelButton::hovered, this, [this, button] { BannerHover(button); });
  connect(bannerPicture, &PictureBox::mouseMoved, this, [this] { BannerHover(nullptr); });
  connect(skinBackground, &PictureBox::mouseMoved, this, &MainChrome::BackgroundHover);
  connect(skinBackground, &PictureBox::mousePressed, this, [this](Qt::MouseButton b, QPoint at) {
    if (b == Qt::RightButton && services_.popUpMenu) services_.popUpMenu(at);
  });
  parts_.window->installEventFilter(this);
  if (parts_.imeStatusBar) WatchImeBar(parts_.imeStatusBar);
  if (!services_.compositing)
    connect(new CompositorWatch(this), &CompositorWatch::changed, this,
            &MainChrome::CompositorChanged);

  bannerTimer.SetOnTick([this] { BannerTimerTick(); });
  parts_.aboutTimer->SetOnTick([this] { AboutAnimationTick(); });
  // While the banner moves, the animation steps in the banner's wake-ups instead of its own.
  parts_.aboutTimer->RideOn(&bannerTimer, BannerScroller::kStepMs);
  // Both run every few tens of milliseconds: they wait while nobody can see them.
  new SleepWhileHidden(parts_.window, {&bannerTimer, parts_.aboutTimer});
}

MainChrome::~MainChrome() {
  bannerTimer.SetInterval(0);
  parts_.aboutTimer->RideOn(nullptr, 0);
  parts_.aboutTimer->SetOnTick(nullptr);
}

void MainChrome::BuildSkinControls() {
  statusStrip = new QLineEdit(parts_.window);
  statusStrip->setObjectName(QStringLiteral("statusStrip"));
  statusStrip->setGeometry(-2, 354, 501, 30);
  statusStrip->setEnabled(false);
  statusStrip->setFocusPolicy(Qt::NoFocus);
  statusStrip->setStyle(
      CachedPanelStyle::Instance());  // under the statistics, which change per key

  skinBackground = new PictureBox(parts_.window);
  skinBackground->setObjectName(QStringLiteral("skinBackground"));
  skinBackground->setGeometry(0, 2, 469, 397);
  skinBackground->hide();
}

void MainChrome::BuildBanner() {
  bannerPicture = new PictureBox(parts_.window);
  bannerPicture->setObjectName(QStringLiteral("bannerPicture"));
  bannerPicture->setGeometry(0, -1, 467, 85);
  // A paper-white ground that continues the logo's own, with a fine line below.
  QLinearGradient ground(0, 0, 0, 85);
  ground.setColorAt(0.0, QColor(0xfd, 0xfa, 0xf2));
  ground.setColorAt(55.0 / 84, QColor(0xe8, 0xee, 0xf8));
  ground.setColorAt(83.0 / 84, QColor(0xdc, 0xe6, 0xf7));
  ground.setColorAt(1.0, QColor(0x9f, 0xb3, 0xd9));
  bannerPicture->SetBackground(ground);
  // On a screen with more device pixels the logo's 2x drawing, read only there.
  const qreal ratio = parts_.window->devicePixelRatioF();
  const QString twiceLogo = ratio > 1 && services_.builtinTwicePicture && services_.builtinPicture
                                ? services_.builtinTwicePicture("logo")
                                : QString();
  bannerPicture->SetPicture(
      twiceLogo.isEmpty()
          ? BuiltinPixmap("logo")
          : PixmapAtRatio(QByteArray::fromStdString(services_.builtinPicture("logo")), twiceLogo,
                          ratio));

  struct Place {
    LabelButton*& button;
    const char* name;
    const char* caption;
    int left;
  } places[] = {{bannerStartButton, "bannerStartButton", "开始", 37},
                {bannerStopButton, "bannerStopButton", "停止", 89},
                {bannerOperateButton, "bannerOperateButton", "操作", 178},
                {bannerExitButton, "bannerExitButton", "退出", 387}};
  for (Place& p : places) {
    p.button = new LabelButton(QString::fromUtf8(p.caption), bannerPicture);
    p.button->setObjectName(QLatin1String(p.name));
    p.button->setGeometry(p.left, 58, 48, 22);
    p.button->setFont(BannerButtonFont());
    p.button->SetLooks(BannerButtonNormalLook(), BannerButtonHighlightedLook());
  }
  bannerTextBox = new BannerTextBox(bannerPicture);
  bannerTextBox->setObjectName(QStringLiteral("bannerTextBox"));
  bannerTextBox->move(168, 14);
}

void MainChrome::BuildSkinMenu() {
  skinMenu = new QMenu(QStringLiteral("外观"), parts_.window);
  plainSkinItem = skinMenu->addAction(QStringLiteral("普通"));
  skinMenu->addSeparator();
  blackGoldSkinItem = skinMenu->addAction(QStringLiteral("黑金"));
  woodSkinItem = skinMenu->addAction(QStringLiteral("木材"));
  const std::pair<QAction*, Skin> items[] = {{plainSkinItem, Skin::Plain},
                                             {blackGoldSkinItem, Skin::BlackGold},
                                             {woodSkinItem, Skin::Wood}};
  for (auto [item, skin] : items) {
    item->setCheckable(true);
    // The tick shows the skin in use, whatever the click did to it.
    connect(item, &QAction::triggered, this, [this, skin = skin] { SelectSkin(skin); });
  }
}

void MainChrome::WatchImeBar(QWidget* widget) {
  widget->setMouseTracking(true);
  widget->installEventFilter(this);
  for (QWidget* child : widget->findChildren<QWidget*>()) {
    child->setMouseTracking(true);
    child->installEventFilter(this);
  }
}

void MainChrome::Stack() {
  bannerPicture->lower();
  for (auto it = pictureButtons_.rbegin(); it != pictureButtons_.rend(); ++it) (*it)->lower();
  skinBackground->lower();
  statusStrip->lower();
}

bool MainChrome::DragAnywhere() const {
  return drag_->On();
}

void MainChrome::BackgroundHover() {
  drag_->SetOn(true);
  ReleasePressedFaces(pictureButtons_);
}

void MainChrome::ButtonHover() {
  drag_->SetOn(false);
}

void MainChrome::ImeBarHover() {
  if (applied_ && IsPictureSkin(*applied_)) drag_->SetOn(false);
}

void MainChrome::BannerHover(LabelButton* over) {
  chrome::BannerHover(bannerButtons_, over);
}

void MainChrome::BannerTimerTick() {
  const int interval = banner_.Tick(bannerTimer.Interval());
  bannerTextBox->SetTextX(banner_.X());
  parts_.testTextBox->FlushHeldUpdates();  // the animation's last tick, in the same repaint
  if (interval != bannerTimer.Interval()) bannerTimer.SetInterval(interval);
}

void MainChrome::AboutAnimationTick() {
  Timer& timer = *parts_.aboutTimer;
  // While the banner moves, its next frame is at most one step away: the animation's change
  // waits for it rather than repainting the window by itself.
  if (bannerTimer.Interval() == BannerScroller::kStepMs && bannerTimer.Ticking())
    parts_.testTextBox->HoldUpdates(kAnimationHoldLimitMs);
  const int interval = animation_.Tick(timer.Interval());
  if (interval != timer.Interval()) timer.SetInterval(interval);
}

bool MainChrome::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parts_.window) {
    switch (event->type()) {
      case QEvent::MouseMove:
        BannerHover(nullptr);
        break;
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (drag_->Press(mouse->button(), mouse->globalPosition(), mouse->position())) return true;
        break;
      }
      case QEvent::Paint:
        // Shown by now: a window manager that frames the window has framed it, and reads the
        // input shape when it changes (openbox does not read it as it frames the window).
        if (inputShapeDue_ && blended_) SetInputShape(parts_.window, QRegion(SkinMask()));
        inputShapeDue_ = false;
        PaintWindowMargin();
        break;
      case QEvent::WinIdChange:
        // A new native window has no input shape of its own yet.
        if (blended_) SetInputShape(parts_.window, QRegion(SkinMask()));
        inputShapeDue_ = true;
        break;
      case QEvent::Show:
        inputShapeDue_ = true;
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
  if (event->type() == QEvent::MouseMove) ImeBarHover();
  return QObject::eventFilter(watched, event);
}

// In the picture skins the few pixels the skin's picture leaves uncovered take its darkest tone.
void MainChrome::PaintWindowMargin() {
  if (!applied_ || !IsPictureSkin(*applied_)) return;
  // A picture that brings its own outline (a 2x drawing's alpha) is the whole outline: under its
  // soft edge the desktop shows, not this tone.
  if (ownOutline_) return;
  QPainter painter(parts_.window);
  if (cutOut_) painter.setClipRegion(QRegion(SkinMask()));  // outside the outline stays clear
  painter.fillRect(parts_.window->rect(),
                   *applied_ == Skin::Wood ? QColor(58, 30, 12) : QColor(8, 6, 2));
}

}  // namespace chrome
