// The skin commands of the main window and how each skin dresses it.

#include <QLabel>
#include <QLineEdit>

#include "chrome/button_families.h"
#include "chrome/main_chrome.h"
#include "chrome/window_drag.h"
#include "chrome/window_shapes.h"
#include "platform/gbk.h"
#include "platform/picture_at_ratio.h"

namespace chrome {

namespace {

QPixmap Decoded(const std::string& bytes) {
  QPixmap picture;
  if (!bytes.empty())
    picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                         static_cast<uint>(bytes.size()));
  return picture;
}

// A label's background picture: the picture's middle, away from any bevel at its edges,
// stretched over the label.
QPixmap LabelBackground(const QPixmap& picture, QSize size) {
  const QRect middle(picture.width() / 5, picture.height() / 5, picture.width() * 3 / 5,
                     picture.height() * 3 / 5);
  const qreal ratio = picture.devicePixelRatio();
  QPixmap background =
      picture.copy(middle).scaled(size * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  background.setDevicePixelRatio(ratio);
  return background;
}

}  // namespace

void MainChrome::SelectSkin(Skin skin) {
  SyncSkinMenu();
  const std::string refusal = DefaultUserRefusal(skin, services_.currentUser);
  if (!refusal.empty()) {
    services_.dialogs->Message(refusal, message_style::kOk, "对不起");
    return;
  }
  if (applied_ == skin) return;
  ApplySkin(NameOf(skin));
}

void MainChrome::ApplySkin(std::string_view gbkName) {
  if (services_.testRunning && services_.testRunning()) {
    services_.dialogs->Message("请先中止测试!", message_style::kOk, " 注意");
    return;
  }
  // Start-up hands in a view of skinName itself, which the next line replaces.
  const std::string name(gbkName);
  *services_.skinName = name;
  QWidget* lookup = services_.lookupWindow ? services_.lookupWindow() : nullptr;
  parts_.window->hide();
  if (lookup) lookup->hide();
  const Skin skin = SkinNamed(name);
  if (IsPictureSkin(skin)) {
    const std::optional<SkinPictures> pictures = ReadSkinPictures(services_.appDir, skin);
    if (!pictures) {
      services_.dialogs->Message("底图文件没找到", message_style::kOk, "");
      ApplySkin(NameOf(Skin::Plain));
      return;
    }
    DressPicture(skin, *pictures);
  } else {
    DressPlain();
  }
  applied_ = skin;
  SyncSkinMenu();
  if (services_.redrawIdle) services_.redrawIdle();
  parts_.window->show();
  if (lookup) lookup->show();
  parts_.aboutTimer->SetInterval(AboutAnimation::kStartMs);
}

void MainChrome::DressPicture(Skin skin, const SkinPictures& pictures) {
  bannerTimer.SetInterval(0);
  const bool outline = skin == Skin::BlackGold && !SkinMask().isNull();
  const OutlineWay way = ChooseOutlineWay(ShapesWork(), outline && Compositing());
  // Where the window system does not cut the window, the outline is drawn as transparency.
  cutOut_ = outline && way != OutlineWay::Mask;
  blended_ = outline && way == OutlineWay::Blended;
  SetFrameless(true, way == OutlineWay::Drawn || blended_);
  // A blended window takes the pointer inside its outline only, by its input shape; elsewhere the
  // mask cuts the window or is its input region (Wayland).
  if (outline && !blended_)
    parts_.window->setMask(SkinMask());
  else
    parts_.window->clearMask();
  SetInputShape(parts_.window, blended_ ? QRegion(SkinMask()) : QRegion());
  buttonPressedImage_ = pictures.buttonPressed;
  buttonNormalImage_ = pictures.buttonNormal;
  // On a screen with more device pixels each picture's 2x drawing, where the skin has one.
  const qreal ratio = parts_.window->devicePixelRatioF();
  const SkinFiles files = FilesOf(skin);
  auto atRatio = [&](const std::string& bytes, const std::string& file, PictureAlpha alpha) {
    const QString twice = ratio > 1 && !file.empty()
                              ? TwiceFileOf(QString::fromStdString(services_.appDir + file))
                              : QString();
    return ImageAtRatio(QByteArray::fromStdString(bytes), twice, ratio, alpha);
  };
  // A 2x drawing brings its outline as alpha, as fine as the screen; a 1x one is cut by the mask.
  // Where the mask cuts the window, the whole rectangle is drawn.
  const QImage background = atRatio(pictures.background, files.background,
                                    cutOut_ ? PictureAlpha::Keep : PictureAlpha::Drop);
  ownOutline_ = cutOut_ && background.hasAlphaChannel() && background.devicePixelRatio() > 1;
  skinBackground->SetPicture(
      cutOut_ && !ownOutline_
          ? CutToOutline(QPixmap::fromImage(background), SkinMask(), skinBackground->pos())
          : QPixmap::fromImage(background));
  const QPixmap normalFace =
      QPixmap::fromImage(atRatio(buttonNormalImage_, files.buttonNormal, PictureAlpha::Drop));
  const QPixmap pressedFace =
      QPixmap::fromImage(atRatio(buttonPressedImage_, files.buttonPressed, PictureAlpha::Drop));
  SetStatusLabelPicture(
      skin == Skin::Wood
          ? QPixmap::fromImage(atRatio(pictures.statusLabel, files.statusLabel, PictureAlpha::Drop))
          : normalFace);
  for (LabelButton* button : pictureButtons_) DressPictureButton(button, normalFace, pressedFace);
  SetCanvasTextures(skin == Skin::BlackGold);
  skinBackground->show();
  bannerPicture->hide();
  parts_.window->setFixedSize(470, WindowHeight(skin));
  // Under the picture the plain skin's status strip is covered, but not where the picture is
  // transparent outside its outline.
  if (skin == Skin::Wood || cutOut_) statusStrip->hide();
}

void MainChrome::DressPlain() {
  bannerTimer.SetInterval(BannerScroller::kStepMs);
  SetFrameless(false, false);
  parts_.window->clearMask();  // a cut-out outline would damage the frame and caption bar
  SetInputShape(parts_.window, QRegion());
  cutOut_ = blended_ = ownOutline_ = false;
  SetStatusLabelPicture(QPixmap());
  for (LabelButton* button : pictureButtons_) UndressPictureButton(button);
  SetCanvasTextures(false);
  bannerPicture->show();
  skinBackground->hide();
  parts_.window->setFixedSize(470, WindowHeight(Skin::Plain));
  statusStrip->show();
  drag_->SetOn(false);
}

// The window is hidden here: changing its flags or its native window now costs no extra flicker.
void MainChrome::SetFrameless(bool frameless, bool translucent) {
  const bool newFrame = parts_.window->windowFlags().testFlag(Qt::FramelessWindowHint) != frameless;
  const bool newGround = parts_.window->testAttribute(Qt::WA_TranslucentBackground) != translucent;
  if (!newFrame && !newGround) return;
  // The window keeps its place, so the window manager does not choose one. A mask cleared after
  // the change would stay on the new window: it goes first.
  const QPoint at = parts_.window->pos();
  parts_.window->clearMask();
  // An outline drawn as transparency needs a native window with an alpha channel, and an opaque
  // window one without (a window without a compositor would show the alpha's black); only a new
  // native window changes its kind. A framed window paints its whole background again.
  if (newGround) RemakeNativeWindow(parts_.window);
  parts_.window->setAttribute(Qt::WA_TranslucentBackground, translucent);
  if (!translucent) parts_.window->setAttribute(Qt::WA_NoSystemBackground, false);
  parts_.window->setWindowFlag(Qt::FramelessWindowHint, frameless);
  parts_.window->move(at);
}

void MainChrome::SetStatusLabelPicture(const QPixmap& picture) {
  for (QLabel* label : statusLabels_) {
    if (picture.isNull()) {
      label->setAutoFillBackground(false);
      label->setPalette(QPalette());
      continue;
    }
    QPalette palette = label->palette();
    palette.setBrush(QPalette::Window, LabelBackground(picture, label->size()));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
  }
}

void MainChrome::SetCanvasTextures(bool on) {
  auto texture = [this, on](const char* name) {
    return on ? BuiltinPixmap(name).toImage() : QImage();
  };
  parts_.testTextBox->canvas().SetBackgroundPicture(texture("displayTexture"));
  parts_.typedTextBox->canvas().SetBackgroundPicture(texture("typedTexture"));
}

void MainChrome::SyncSkinMenu() {
  plainSkinItem->setChecked(applied_ == Skin::Plain);
  blackGoldSkinItem->setChecked(applied_ == Skin::BlackGold);
  woodSkinItem->setChecked(applied_ == Skin::Wood);
}

bool MainChrome::ShapesWork() const {
  return services_.windowShapesWork ? services_.windowShapesWork() : WindowShapesWork();
}

bool MainChrome::Compositing() const {
  return services_.compositing ? services_.compositing() : CompositorRuns();
}

void MainChrome::CompositorChanged(bool runs) {
  if (!blended_) return;  // a mask stays until the next dress, which may blend instead
  // Without a compositor the window system shows the alpha as black: the mask cuts it away. The
  // edge inside the mask then shows its colours as they are; the next dress makes the window
  // opaque again.
  if (runs)
    parts_.window->clearMask();
  else
    parts_.window->setMask(SkinMask());
}

// Built-in pictures are decoded when a skin first needs them.
const QPixmap& MainChrome::BuiltinPixmap(const char* name) {
  auto it = builtin_.find(name);
  if (it == builtin_.end()) {
    const std::string bytes = services_.builtinPicture ? services_.builtinPicture(name) : "";
    it = builtin_.emplace(name, Decoded(bytes)).first;
  }
  return it->second;
}

// The outline of the black-gold skin: the mask's white is cut away, its black kept.
const QBitmap& MainChrome::SkinMask() {
  if (skinMask_.isNull()) {
    const QImage mask = BuiltinPixmap("skinMask").toImage();
    if (!mask.isNull())
      skinMask_ =
          QBitmap::fromImage(mask.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
  }
  return skinMask_;
}

}  // namespace chrome
