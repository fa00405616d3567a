/*
 * Builds the login window, runs its short splash and routes mouse and keyboard to the login code.
 * The constructor makes the controls, lays the credits panel over them and then picks one of three
 * modes, which decides whether the splash timer runs. When that timer ticks, or the panel is
 * clicked first, the panel gives way to the name and password boxes. A second timer drives the
 * title's changing grey and the panel's slide. These handlers share the panel's width, the splash
 * timer and mode_.
 */
#include "accounts/login_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>

#include "accounts/gbk_length_validator.h"
#include "accounts/password.h"
#include "accounts/storage_notice.h"
#include "accounts/store_start.h"
#include "accounts/title_strip.h"
#include "accounts/user_store.h"
#include "chrome/label_button.h"
#include "platform/app_dirs.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/song_face.h"

namespace accounts {

namespace {

// The full width also means that the panel is not sliding: TitleTimerTick leaves it alone at 177,
// and SplashTimerTick starts the slide by setting 176. The start must therefore stay below the
// full width.
constexpr int kCreditsWidth = 177;
constexpr int kCreditsSlideStart = 176;
constexpr int kCreditsSlideStep = 25;

const QColor kBackground(206, 218, 236);
const QColor kNavy(0, 0, 128);

QFont CaptionFont() {
  QFont font = SongFont(12);
  return font;
}

LabelButton* MakeButton(const QString& caption, const QRect& place, const char* name,
                        QWidget* parent) {
  auto* button = new LabelButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(place);
  button->setFont(CaptionFont());
  button->SetLooks({kNavy, QColor(226, 232, 244), {}, true},
                   {QColor(255, 255, 255), kNavy, {}, false});
  return button;
}

QLabel* MakeLabel(const QString& text, const QRect& place, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  label->setFont(CaptionFont());
  // The mouse passes through the caption to what lies beneath, so the background can still be
  // dragged and the credits panel still clicked where text covers them.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

LoginWindow::LoginWindow(UserStore& store, Dialogs& dialogs, Clock& clock, Session session,
                         bool mainWindowOpen, OpenMainWindow openMainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      store_(store),
      dialogs_(dialogs),
      clock_(clock),
      session_(std::move(session)),
      openMainWindow_(std::move(openMainWindow)) {
  setWindowTitle(QStringLiteral("墨梭小子2.1"));
  setGeometry(50, 50, 186, 200);
  setFixedSize(186, 200);
  // BuildControls comes first because the later steps use its widgets: the credits panel must lie
  // above them, WireButtons connects the buttons, and InitLoginWindow adds names to the list.
  BuildControls();
  BuildCredits();
  WireButtons();
  titleTimer_.SetOnTick([this] { TitleTimerTick(); });
  splashTimer_.SetOnTick([this] { SplashTimerTick(); });
  titleTimer_.SetInterval(kTitleTickMs);
  InitLoginWindow(mainWindowOpen);
}

LoginWindow::~LoginWindow() = default;

void LoginWindow::BuildControls() {
  loginBackground_ = new QLabel(this);
  loginBackground_->setObjectName(QStringLiteral("loginBackground"));
  // Two pixels larger each way than the window, so the right and bottom lines of its frame fall
  // outside and only the top and left ones show.
  loginBackground_->setGeometry(0, 0, 188, 202);
  loginBackground_->setAutoFillBackground(true);
  loginBackground_->setFrameStyle(QFrame::Box | QFrame::Plain);
  QPalette palette = loginBackground_->palette();
  palette.setColor(QPalette::Window, kBackground);
  loginBackground_->setPalette(palette);
  // Without tracking, Qt reports moves only while a mouse button is held down, and BackgroundEvent
  // could not clear a highlight when the pointer leaves a button.
  loginBackground_->setMouseTracking(true);
  loginBackground_->installEventFilter(this);

  logoPicture_ = new QLabel(QStringLiteral("墨梭小子"), this);
  logoPicture_->setObjectName(QStringLiteral("logoPicture"));
  logoPicture_->setGeometry(14, 12, 155, 60);
  logoPicture_->setAlignment(Qt::AlignCenter);
  QFont logoFont = CaptionFont();
  logoFont.setPixelSize(32);
  logoPicture_->setFont(logoFont);
  logoPicture_->setStyleSheet(QStringLiteral("color: #000080; background: #eef2fa;"));
  logoPicture_->setAttribute(Qt::WA_TransparentForMouseEvents);

  titleStrip_ = new TitleStrip(QStringLiteral("★ 墨梭小子 2.1 ★"), this);
  titleStrip_->setObjectName(QStringLiteral("titleStrip"));
  titleStrip_->setGeometry(13, 76, 156, 18);
  titleStrip_->setFont(CaptionFont());

  MakeLabel(QStringLiteral("用户名："), QRect(11, 111, 54, 21), this);
  userNameBox_ = new QComboBox(this);
  userNameBox_->setObjectName(QStringLiteral("userNameBox"));
  userNameBox_->setGeometry(70, 113, 94, 20);  // the list drops to 150 pixels
  userNameBox_->setEditable(true);
  userNameBox_->setInsertPolicy(QComboBox::NoInsert);
  userNameBox_->setFont(CaptionFont());
  userNameBox_->addItem(QString::fromStdString(gbk::ToUtf8(BuiltInUserItem())));
  userNameBox_->setValidator(new GbkLengthValidator(kNameWidth, userNameBox_));

  MakeLabel(QStringLiteral("密码："), QRect(11, 140, 54, 21), this);
  passwordBox_ = new QLineEdit(this);
  passwordBox_->setObjectName(QStringLiteral("passwordBox"));
  passwordBox_->setGeometry(70, 143, 99, 18);
  passwordBox_->setEchoMode(QLineEdit::Password);
  passwordBox_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  // The same limit that HashPassword and VerifyPassword enforce on the GBK text from LogIn. Seven
  // Chinese characters of two bytes and one ASCII letter fill its 15 bytes.
  passwordBox_->setValidator(new GbkLengthValidator(kPasswordMaxBytes, passwordBox_));

  loginButton_ = MakeButton(QStringLiteral("登陆"), QRect(14, 170, 38, 19), "loginButton", this);
  cancelButton_ = MakeButton(QStringLiteral("取消"), QRect(56, 170, 37, 19), "cancelButton", this);
  registerButton_ =
      MakeButton(QStringLiteral("注册"), QRect(96, 170, 37, 19), "registerButton", this);
}

void LoginWindow::BuildCredits() {
  creditsPanel_ = new QFrame(this);
  creditsPanel_->setObjectName(QStringLiteral("creditsPanel"));
  creditsPanel_->setGeometry(4, 102, kCreditsWidth, 93);
  creditsPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  creditsPanel_->setAutoFillBackground(true);
  creditsPanel_->installEventFilter(this);
  MakeLabel(QStringLiteral("墨梭小子 2.1 打字练习"), QRect(8, 6, 165, 16), creditsPanel_);
  MakeLabel(QStringLiteral("制作：墨梭小子工作室"), QRect(8, 24, 165, 16), creditsPanel_);
  MakeLabel(QStringLiteral("来信："), QRect(8, 42, 40, 16), creditsPanel_);
  // Not made by MakeLabel, because a label that lets the mouse through could not take the click on
  // the link.
  auto* link = new QLabel(QStringLiteral("<a href=\"mailto:mosuo@example.org\">"
                                         "mosuo@example.org</a>"),
                          creditsPanel_);
  link->setGeometry(44, 42, 130, 16);
  link->setFont(CaptionFont());
  link->setOpenExternalLinks(true);
  MakeLabel(QStringLiteral("2026年12月"), QRect(8, 64, 165, 16), creditsPanel_);
  creditsPanel_->raise();
}

void LoginWindow::WireButtons() {
  for (LabelButton* button : {loginButton_, cancelButton_, registerButton_}) {
    connect(button, &LabelButton::hovered, this, [this, button] { HoverButton(button); });
  }
  connect(loginButton_, &LabelButton::released, this, &LoginWindow::LogIn);
  connect(registerButton_, &LabelButton::released, this, &LoginWindow::ShowRegistrationHelp);
  connect(cancelButton_, &LabelButton::released, this, [this] {
    // With Qt::WA_DeleteOnClose, close() only schedules the deletion for the event loop, so mode_
    // can still be read below.
    close();
    // Nothing else of the program is open at first start or on a change of user.
    if (mode_ != Mode::About) QCoreApplication::quit();
  });
  // Enter is taken before the boxes see it. The editable list gets the keys itself and hands them
  // to its line edit by a direct call, so the filter sits on the list, not on the line edit.
  passwordBox_->installEventFilter(this);
  userNameBox_->installEventFilter(this);
}

void LoginWindow::InitLoginWindow(bool mainWindowOpen) {
  if (session_.currentUser == ChangeUserMarker()) {
    // The store is not opened in this mode, so it has to be open already when FillUserList reads
    // it below.
    mode_ = Mode::ChangeUser;
    splashTimer_.SetInterval(kChangeUserSplashMs);
  } else if (!mainWindowOpen) {
    mode_ = Mode::FirstStart;
    if (session_.appDir.empty()) {
      session_.appDir = QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString();
    }
    // A slash is added only when it is missing: "/opt/app" becomes "/opt/app/". back() needs a
    // non-empty string, which the step above provides.
    if (session_.appDir.back() != '/') session_.appDir += '/';
    OpenStore();
    splashTimer_.SetInterval(kFirstStartSplashMs);
  } else {
    mode_ = Mode::About;  // no splash, no name list, the credits stay
    // A dialog of its owner: the window manager keeps it above the main window while it is open
    // (a plain window with an owner is not marked as the owner's transient).
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  }
  // Only the two splash modes gave the timer an interval, so the about box skips this. The flag is
  // set before the window is first shown, since setting it on a visible window would hide it.
  if (splashTimer_.Running()) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    FillUserList();
  }
}

void LoginWindow::OpenStore() {
  OpenStoreAtStart(store_, DataDir(session_), dialogs_);
}

// Walks the store with its own current record, so the caller's position is lost. The closing
// GoFirst leaves it on the first record, which Enter expects for the default user. A record whose
// name cannot be read is skipped.
void LoginWindow::FillUserList() {
  for (store_.GoFirst(); !store_.PastEnd(); store_.GoNext()) {
    const std::optional<std::string> name = store_.ReadField(Field::Name);
    if (name) userNameBox_->addItem(QString::fromStdString(gbk::ToUtf8(*name)));
  }
  userNameBox_->setCurrentIndex(0);
  store_.GoFirst();
}

void LoginWindow::SetLogo(const QPixmap& logo) {
  logoPicture_->setStyleSheet(QString());
  logoPicture_->setPixmap(logo);
}

bool LoginWindow::SplashAttributeOn() const {
  return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void LoginWindow::EndSplashAttribute() {
  if (!SplashAttributeOn()) return;
  const Qt::WindowFlags flags = windowFlags() & ~Qt::WindowStaysOnTopHint;
  if (QWindow* native = windowHandle()) {
    // Through the widget the native window would be made anew: a flicker and a new window id.
    // The platform window changes the attribute in place; the widget only takes note of it.
    overrideWindowFlags(flags);
    native->setFlags(flags);
  } else {
    setWindowFlags(flags);
  }
}

void LoginWindow::SplashTimerTick() {
  if (creditsPanel_->width() > kCreditsSlideStart) {
    creditsPanel_->setEnabled(false);
    creditsPanel_->resize(kCreditsSlideStart, creditsPanel_->height());
  }
  EndSplashAttribute();
  // An interval of 0 ends the splash after one tick, and ClickCreditsPanel then no longer sees the
  // timer running.
  splashTimer_.SetInterval(0);
}

void LoginWindow::TitleTimerTick() {
  // titleGrey_ swings between 76 and 204. From the initial 0 the first tick sets 80 and draws 84;
  // it climbs by 4 to 204, where the step turns to -4, and falls to 76, after which the next tick
  // draws 84 again.
  if (titleGrey_ < 80) {
    titleGrey_ = 80;
    titleGreyStep_ = 4;
  } else if (titleGrey_ > 200) {
    titleGreyStep_ = -4;
  }
  titleGrey_ += titleGreyStep_;
  titleStrip_->DrawTitle(titleGrey_);
  const int width = creditsPanel_->width();
  // From 176 the width goes 151, 126, 101, 76, 51, 26 and 1, and stops there because 1 is not
  // above 3: seven ticks, about 70 ms at kTitleTickMs. A panel set to 0 by a click is left alone
  // too.
  if (width > 3 && width < kCreditsWidth) {
    creditsPanel_->resize(width - kCreditsSlideStep, creditsPanel_->height());
    update();
  }
}

void LoginWindow::ClickCreditsPanel() {
  if (!splashTimer_.Running()) {
    close();  // the about box is dismissed this way
    return;
  }
  // A click during the splash skips the slide: width 0 hides the panel at once, and the timer is
  // stopped so that its tick does not follow.
  splashTimer_.SetInterval(0);
  creditsPanel_->resize(0, creditsPanel_->height());
  EndSplashAttribute();
}

// Clearing the old highlight before setting the new one keeps at most one button highlighted,
// which is why NormalizeButtons can stop at the first it finds.
void LoginWindow::HoverButton(LabelButton* button) {
  if (button->IsHighlighted()) return;
  NormalizeButtons();
  button->SetHighlighted(true);
}

void LoginWindow::NormalizeButtons() {
  for (LabelButton* button : {registerButton_, cancelButton_, loginButton_}) {
    if (button->IsHighlighted()) {
      button->SetHighlighted(false);
      return;
    }
  }
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == creditsPanel_ && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The release must fall inside the panel: a press there that is dragged out and let go
    // elsewhere does nothing.
    if (mouse->button() == Qt::LeftButton &&
        creditsPanel_->rect().contains(mouse->position().toPoint())) {
      ClickCreditsPanel();
      return true;
    }
  }
  if (watched == loginBackground_) return BackgroundEvent(event);
  if (event->type() == QEvent::KeyPress && (watched == passwordBox_ || watched == userNameBox_)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      LogIn();
      return true;
    }
    if (key == Qt::Key_Escape && mode_ == Mode::About) {
      close();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The about box has no close button of its own: Esc dismisses it.
void LoginWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && mode_ == Mode::About) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool LoginWindow::BackgroundEvent(QEvent* event) {
  // Paint, resize and other events come through here as well, so the cast is checked and those go
  // on to the label.
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (!mouse) return false;
  switch (event->type()) {
    case QEvent::MouseMove:
      NormalizeButtons();
      if (dragging_ && (mouse->buttons() & Qt::LeftButton)) {
        move(mouse->globalPosition().toPoint() - dragOffset_);
      }
      return true;
    case QEvent::MouseButtonPress:
      if (mode_ == Mode::About) {
        close();
      } else if (mouse->button() == Qt::LeftButton) {
        // Borderless: the background is the handle for moving the window.
        dragging_ = true;
        // Keeps the distance from the window's corner to the pointer: with the window at (50, 50)
        // and a press at (60, 70) it is (10, 20), and a pointer at (100, 90) then puts the window
        // at (90, 70).
        dragOffset_ = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
      }
      return true;
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      return true;
    default:
      return false;
  }
}

}  // namespace accounts
