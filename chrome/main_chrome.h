#pragma once
// The main window's dress: the three skins, the plain skin's banner, the picture buttons' faces,
// moving a frameless window by its background, and the idle animation. The window builds its own
// controls and hands them over; this adds the skin's own controls, and the window only wires its
// commands to them.

#include <QBitmap>
#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chrome/about_animation.h"
#include "chrome/banner.h"
#include "chrome/label_button.h"
#include "chrome/picture_box.h"
#include "chrome/skin.h"
#include "platform/canvas_view.h"
#include "platform/dialogs.h"
#include "platform/timer.h"

class QLabel;
class QLineEdit;

namespace chrome {

class WindowDrag;

// The window's own controls that the skins dress.
struct MainWindowParts {
  QWidget* window = nullptr;
  CanvasView* testTextBox = nullptr;
  CanvasView* typedTextBox = nullptr;
  LabelButton* startButton = nullptr;
  LabelButton* stopButton = nullptr;
  LabelButton* operateButton = nullptr;
  LabelButton* exitButton = nullptr;
  QWidget* imeStatusBar = nullptr;
  Timer* aboutTimer = nullptr;
};

struct ChromeServices {
  Dialogs* dialogs = nullptr;
  std::string appDir;               // UTF-8, ending in '/'
  std::string currentUser;          // GBK
  std::string* skinName = nullptr;  // the window's skinName (GBK), kept up to date here
  // A built-in picture's bytes by name: "skinMask", "displayTexture", "typedTexture", "logo".
  std::function<std::string(std::string_view)> builtinPicture;
  std::function<bool()> testRunning;
  // After a skin change: draw the user caption and put the typing position back to 0.
  std::function<void()> redrawIdle;
  // The open CodeLookupWindow, or nullptr.
  std::function<QWidget*()> lookupWindow;
  std::function<void(QPoint)> popUpMenu;
  // Whether the window system cuts windows to a shape; null: ask it (WindowShapesWork).
  std::function<bool()> windowShapesWork;
  // The file of a built-in picture's 2x drawing ("logo"), or empty: read only on a screen with
  // more than one device pixel per window pixel.
  std::function<QString(std::string_view)> builtinTwicePicture;
  // Whether a compositing manager runs; null: ask the X server (CompositorRuns) and follow its
  // changes.
  std::function<bool()> compositing = {};
};

// Status labels are marked where the window makes them, so the skins can find every one.
void MarkStatusLabel(QLabel* label);
std::vector<QLabel*> StatusLabelsOf(QWidget* window);

class MainChrome : public QObject {
  Q_OBJECT
 public:
  MainChrome(const MainWindowParts& parts, ChromeServices services);
  ~MainChrome() override;

  // Controls added to the window, named as the window knows them.
  QLineEdit* statusStrip;
  PictureBox* skinBackground;
  PictureBox* bannerPicture;
  LabelButton* bannerStartButton;
  LabelButton* bannerStopButton;
  LabelButton* bannerOperateButton;
  LabelButton* bannerExitButton;
  BannerTextBox* bannerTextBox;
  Timer bannerTimer;
  QMenu* skinMenu;
  QAction* plainSkinItem;
  QAction* blackGoldSkinItem;
  QAction* woodSkinItem;

  // Puts the overlapping controls in their order, bottom to top: statusStrip, skinBackground,
  // the picture buttons, bannerPicture, then everything else. Call once the window has built
  // its own controls.
  void Stack();

  // The skin menu's command: the default user may not wear the picture skins; the skin in use is
  // left alone.
  void SelectSkin(Skin skin);
  // Refused while a test runs; otherwise sets skinName and dresses the window (hidden meanwhile).
  void ApplySkin(std::string_view gbkName);
  std::optional<Skin> Applied() const { return applied_; }

  bool DragAnywhere() const;
  const std::string& ButtonNormalImage() const { return buttonNormalImage_; }
  const std::string& ButtonPressedImage() const { return buttonPressedImage_; }
  const BannerScroller& Banner() const { return banner_; }
  const AboutAnimation& Animation() const { return animation_; }

  // Pointer rules.
  void BackgroundHover();
  void ButtonHover();
  void ImeBarHover();
  void BannerHover(LabelButton* over);  // over nullptr: bannerPicture or the window itself

  void BannerTimerTick();
  void AboutAnimationTick();

  // A compositing manager started or stopped. A blended outline falls back on the mask while none
  // runs, at once; the next dress chooses the outline's way anew.
  void CompositorChanged(bool runs);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildSkinControls();
  void BuildBanner();
  void BuildSkinMenu();
  void WatchImeBar(QWidget* widget);
  void DressPlain();
  void DressPicture(Skin skin, const SkinPictures& pictures);
  void SetFrameless(bool frameless, bool translucent);
  bool ShapesWork() const;
  bool Compositing() const;
  void SetStatusLabelPicture(const QPixmap& picture);
  void SetCanvasTextures(bool on);
  void SyncSkinMenu();
  void PaintWindowMargin();
  const QPixmap& BuiltinPixmap(const char* name);
  const QBitmap& SkinMask();

  MainWindowParts parts_;
  ChromeServices services_;
  std::vector<QLabel*> statusLabels_;
  std::array<LabelButton*, 4> pictureButtons_;
  std::array<LabelButton*, 4> bannerButtons_;
  WindowDrag* drag_;
  BannerScroller banner_;
  AboutAnimation animation_;
  std::optional<Skin> applied_;
  std::string buttonNormalImage_;
  std::string buttonPressedImage_;
  std::map<std::string, QPixmap, std::less<>> builtin_;
  QBitmap skinMask_;
  bool cutOut_ = false;         // the outline drawn as transparency, not cut by the window system
  bool blended_ = false;        // of those, the X window with a compositor: an input shape only
  bool ownOutline_ = false;     // of those, the picture's alpha draws the outline
  bool inputShapeDue_ = false;  // the window was shown: its input shape is told again
};

}  // namespace chrome
