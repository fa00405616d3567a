/*
 * Builds the settings dialog and keeps its controls in place. The constructor makes the frame
 * first, because the frame holds the tab control to which the four pages are then added, and fills
 * the controls last, once they exist. A page control gets its position relative to the tab
 * control, kept in a property on the widget; an event filter on the tab control and the pages
 * turns it into a position on the page whenever one of them is shown, resized or moved. Clicks go
 * to the control rules, and mouse moves decide which of the two label-buttons is lit.
 */
#include "settings/settings_window.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "chrome/button_families.h"
#include "platform/song_face.h"

namespace {

const QColor kNavy(0, 0, 128);
const QColor kLight(236, 236, 236);
const QColor kPageBack(170, 213, 255);
const QColor kStripBack(236, 255, 241);
// The dynamic property in which Place keeps a control's position. PlacePageControls reads it under
// the same name and leaves widgets without it alone.
const char* const kTabPlace = "tabPlace";

QFont DialogFont(int pixels) {
  QFont font = SongFont(pixels);
  return font;
}

// A plain child widget lets its parent show through until autoFillBackground is on, so the palette
// colour alone would have no effect.
void Fill(QWidget* widget, const QColor& color) {
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
}

// A page control at its place relative to the tab control; size -1 keeps the control's own.
template <typename W>
W* Place(W* control, const char* name, QPoint place, QSize size = {-1, -1}) {
  control->setObjectName(QLatin1String(name));
  // The position is only noted here: how far a page lies inside the tab control is not known until
  // the tab control has laid out.
  control->setProperty(kTabPlace, place);
  // The width alone decides: the default of -1 leads to adjustSize, which measures the text in the
  // font inherited from the dialog.
  if (size.width() > 0)
    control->resize(size);
  else
    control->adjustSize();
  return control;
}

QLabel* Caption(QWidget* page, const QString& text, QPoint place) {
  return Place(new QLabel(text, page), "", place);
}

QPushButton* Button(QWidget* page, const QString& text, const char* name, QPoint place,
                    QSize size) {
  auto* button = Place(new QPushButton(text, page), name, place, size);
  // In a dialog a push button is auto-default unless told otherwise, so Enter in a path box could
  // press a button such as "浏览".
  button->setAutoDefault(false);
  return button;
}

// The logo at the left of a box of the given size; its last column and row carry its colours on
// to the box's edges, so the captions beside it stand on the same background.
// A logo drawn for more device pixels makes a banner of as many.
QPixmap LogoBanner(const QPixmap& logo, QSize size) {
  const qreal ratio = logo.isNull() ? 1.0 : logo.devicePixelRatio();
  // The banner has the logo's pixel density: a box of 309 x 58 with a logo of ratio 2 takes 618 x
  // 116 pixels and still measures 309 x 58 in the window.
  QPixmap banner(size * ratio);
  banner.setDevicePixelRatio(ratio);
  banner.fill(kNavy);
  if (logo.isNull()) return banner;
  QPainter painter(&banner);
  // Places in window pixels; the parts of the logo in its own pixels.
  const int pw = logo.width(), ph = logo.height();
  // The logo's size in window pixels, for the target rectangles: 280 pixels at ratio 2 cover 140.
  const int w = qRound(pw / ratio), h = qRound(ph / ratio);
  const int right = size.width() - w, below = size.height() - h;
  painter.drawPixmap(0, 0, logo);
  // The source is one pixel wide, the logo's last column, stretched over the space to its right.
  // The next two calls do the same downwards with the last row and, for the remaining corner, with
  // the last pixel.
  painter.drawPixmap(QRect(w, 0, right, h), logo, QRect(pw - 1, 0, 1, ph));
  painter.drawPixmap(QRect(0, h, w, below), logo, QRect(0, ph - 1, pw, 1));
  painter.drawPixmap(QRect(w, h, right, below), logo, QRect(pw - 1, ph - 1, 1, 1));
  return banner;
}

}  // namespace

SettingsWindow::SettingsWindow(Services services, int startTab, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
  // This must come before the pages are built, since AddColorPicker hands the chooser to each
  // picker as it creates it.
  if (!services_.chooseColor) services_.chooseColor = &ColorPicker::AskWithColorDialog;
  setWindowTitle(QStringLiteral("设置"));
  setModal(true);
  // Set before any control exists, because captions and check boxes take their size from this font
  // while they are built.
  setFont(DialogFont(12));
  setFixedSize(313, 257);
  // Without tracking, moves arrive only while a mouse button is held, and mouseMoveEvent could not
  // put the buttons back to normal.
  setMouseTracking(true);
  BuildFrame();
  BuildTextPage(AddPage(QStringLiteral("测试文章")));
  BuildColorPage(AddPage(QStringLiteral("颜色设置")));
  BuildSoundPage(AddPage(QStringLiteral("声音设置")));
  BuildAboutPage(AddPage(QStringLiteral("关于")));
  // startTab counts in the order of the AddPage calls above: 0 is the text page, 1 the colours, 2
  // the sounds, 3 the readme.
  settingsTabs->setCurrentIndex(startTab);
  FillSettingsWindow();
}

void SettingsWindow::BuildFrame() {
  auto* logo = new QLabel(this);
  logo->setGeometry(0, 0, 309, 58);
  // The label already has its geometry, so logo->size() is the full 309 x 58 box. Title and
  // subtitle are created later and therefore lie on top of the banner.
  logo->setPixmap(LogoBanner(services_.logo, logo->size()));
  auto* title = new QLabel(QStringLiteral("墨梭小子 2.1"), this);
  title->setFont(DialogFont(16));
  title->setStyleSheet(QStringLiteral("color: #fff6d0;"));
  title->move(140, 2);
  title->adjustSize();
  auto* subtitle = new QLabel(QStringLiteral("个人设置：文章、颜色、声音"), this);
  subtitle->setStyleSheet(QStringLiteral("color: white;"));
  subtitle->move(140, 24);
  subtitle->adjustSize();

  // Created before the two buttons and the icon, so that it stays behind them.
  auto* strip = new QLabel(this);
  strip->setGeometry(247, 52, 71, 182);
  Fill(strip, kStripBack);

  settingsTabs = new QTabWidget(this);
  settingsTabs->setObjectName(QStringLiteral("settingsTabs"));
  settingsTabs->setGeometry(8, 63, 231, 163);
  // With no scroll arrows the four tabs have to share the 231-pixel width, hence the narrow
  // padding in the style sheet.
  settingsTabs->setUsesScrollButtons(false);
  settingsTabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 5px; }"));
  settingsTabs->installEventFilter(this);

  settingsOkButton = new LabelButton(QStringLiteral("确认"), this);
  settingsOkButton->setObjectName(QStringLiteral("settingsOkButton"));
  settingsOkButton->setGeometry(255, 67, 47, 42);
  settingsCancelButton = new LabelButton(QStringLiteral("取消"), this);
  settingsCancelButton->setObjectName(QStringLiteral("settingsCancelButton"));
  settingsCancelButton->setGeometry(255, 117, 47, 42);
  for (LabelButton* b : {settingsOkButton, settingsCancelButton}) {
    b->SetLooks(chrome::SettingsButtonNormalLook(), chrome::SettingsButtonHighlightedLook());
    b->setCursor(Qt::PointingHandCursor);
  }
  connect(settingsOkButton, &LabelButton::released, this, &SettingsWindow::ApplySettings);
  connect(settingsCancelButton, &LabelButton::released, this, &QDialog::reject);
  connect(settingsOkButton, &LabelButton::hovered, this,
          [this] { HoverButton(settingsOkButton, settingsCancelButton); });
  connect(settingsCancelButton, &LabelButton::hovered, this,
          [this] { HoverButton(settingsCancelButton, settingsOkButton); });

  auto* icon = new QLabel(this);
  icon->setGeometry(260, 179, 32, 32);
  icon->setPixmap(services_.icon);
}

// The page starts without a parent; addTab gives it one, and from then on the tab control owns it.
QWidget* SettingsWindow::AddPage(const QString& title) {
  auto* page = new QWidget;
  Fill(page, kPageBack);
  page->installEventFilter(this);
  settingsTabs->addTab(page, title);
  return page;
}

void SettingsWindow::BuildTextPage(QWidget* page) {
  Caption(page, QStringLiteral("测试文章"), {10, 34});
  textChoiceList = Place(new QComboBox(page), "textChoiceList", {73, 34}, {120, 20});
  textChoiceList->addItems(
      {QStringLiteral("第一次亲密接触"), QStringLiteral("雨衣"), QStringLiteral("英文")});
  customTextCheck =
      Place(new QCheckBox(QStringLiteral("自选文章"), page), "customTextCheck", {6, 62});
  customPathBox = Place(new QLineEdit(page), "customPathBox", {6, 84}, {191, 19});
  customPathBox->setEnabled(false);
  customBrowseButton =
      Button(page, QStringLiteral("浏览"), "customBrowseButton", {197, 84}, {35, 19});
  customBrowseButton->setEnabled(false);
  // clicked, unlike toggled, is not emitted by setChecked, so setting the box from code does not
  // run the rule.
  connect(customTextCheck, &QCheckBox::clicked, this, &SettingsWindow::CustomTextClicked);
  connect(customBrowseButton, &QPushButton::clicked, this, &SettingsWindow::CustomBrowseClicked);
}

ColorPicker* SettingsWindow::AddColorPicker(QWidget* page, const char* name, const QString& caption,
                                            QPoint place) {
  auto* picker = Place(new ColorPicker(services_.chooseColor, page), name, place, {36, 19});
  picker->setAccessibleName(caption);
  // The caption stands to the left of its picker.
  QLabel* label = Caption(page, caption, {});
  // Caption has by now sized the label to its text, so its width is known and the empty place can
  // be replaced. A caption 36 wide for a picker at (165, 52) goes to (123, 54), ending 6 pixels
  // before the picker.
  label->setProperty(kTabPlace, QPoint(place.x() - label->width() - 6, place.y() + 2));
  return picker;
}

void SettingsWindow::BuildColorPage(QWidget* page) {
  defaultColorsButton =
      Button(page, QStringLiteral("默认"), "defaultColorsButton", {164, 26}, {37, 20});
  connect(defaultColorsButton, &QPushButton::clicked, this, &SettingsWindow::ResetColors);
  Caption(page, QStringLiteral("显示框"), {8, 48});
  displayTextColorPicker =
      AddColorPicker(page, "displayTextColorPicker", QStringLiteral("文本色"), {165, 52});
  correctTextColorPicker =
      AddColorPicker(page, "correctTextColorPicker", QStringLiteral("正确文本"), {165, 72});
  correctBackColorPicker =
      AddColorPicker(page, "correctBackColorPicker", QStringLiteral("正确底色"), {165, 92});
  Caption(page, QStringLiteral("输入框"), {8, 117});
  typedTextColorPicker =
      AddColorPicker(page, "typedTextColorPicker", QStringLiteral("文本色"), {166, 123});
  errorBackColorPicker =
      AddColorPicker(page, "errorBackColorPicker", QStringLiteral("错误底色"), {166, 143});
}

void SettingsWindow::BuildSoundPage(QWidget* page) {
  keySoundCheck = Place(new QCheckBox(QStringLiteral("打字音效"), page), "keySoundCheck", {12, 30});
  musicCheck = Place(new QCheckBox(QStringLiteral("背景音乐"), page), "musicCheck", {12, 51});
  Caption(page, QStringLiteral("选择背景音乐："), {3, 78});
  defaultMusicCheck =
      Place(new QCheckBox(QStringLiteral("默认"), page), "defaultMusicCheck", {117, 79});
  previewButton = Button(page, QStringLiteral("播放"), "previewButton", {175, 79}, {36, 19});
  musicPathBox = Place(new QLineEdit(page), "musicPathBox", {3, 102}, {191, 19});
  musicBrowseButton =
      Button(page, QStringLiteral("浏览"), "musicBrowseButton", {196, 102}, {35, 19});
  connect(musicCheck, &QCheckBox::clicked, this, &SettingsWindow::MusicClicked);
  connect(defaultMusicCheck, &QCheckBox::clicked, this, &SettingsWindow::DefaultMusicClicked);
  connect(previewButton, &QPushButton::clicked, this, &SettingsWindow::PreviewMusic);
  connect(musicBrowseButton, &QPushButton::clicked, this, &SettingsWindow::MusicBrowseClicked);
}

void SettingsWindow::BuildAboutPage(QWidget* page) {
  Caption(page, QStringLiteral("版本信息："), {1, 23});
  readmeBox = Place(new QPlainTextEdit(page), "readmeBox", {0, 44}, {230, 86});
  readmeBox->setReadOnly(true);
  readmeBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* icon = Place(new QLabel(page), "", {7, 133}, {32, 32});
  icon->setPixmap(services_.icon);
  Caption(page, QStringLiteral("墨梭小子工作室"), {45, 133});
  auto* link = Place(new QLabel(QStringLiteral("<a href=\"mailto:mosuo@example.org\">"
                                               "mosuo@example.org</a>"),
                                page),
                     "", {45, 149});
  // The label itself passes the mail link to the desktop; otherwise a click would only emit
  // linkActivated.
  link->setOpenExternalLinks(true);
}

// Once PlacePageControls has run, this gives back the very point that was passed to Place.
QPoint SettingsWindow::PlaceOnTabs(const QWidget* control) const {
  return control->mapTo(settingsTabs, QPoint(0, 0));
}

void SettingsWindow::PlacePageControls() {
  for (int i = 0; i < settingsTabs->count(); ++i) {
    QWidget* page = settingsTabs->widget(i);
    const QPoint origin = page->mapTo(settingsTabs, QPoint(0, 0));
    // Only direct children are moved; the inner parts of a control, such as a combo box's own
    // widgets, are laid out by that control.
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QVariant place = control->property(kTabPlace);
      // With a page origin of (2, 24), the place (10, 34) becomes (8, 10) on the page, so a taller
      // or lower tab bar does not shift the control.
      if (place.isValid()) control->move(place.toPoint() - origin);
    }
  }
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
  // The tab control lays its pages out when it is shown or resized; the controls follow.
  const QEvent::Type type = event->type();
  // The filter runs before the watched widget handles the event, so the pages are watched too:
  // their own events follow when the layout changes them. Moving the controls sends no such event
  // to a page, so this cannot loop.
  if (type == QEvent::Show || type == QEvent::Resize || type == QEvent::Move) PlacePageControls();
  return QDialog::eventFilter(watched, event);
}

// Over one button: it lights up and the other one goes back to normal.
void SettingsWindow::HoverButton(LabelButton* over, LabelButton*) {
  // The pair is passed in a fixed order and only the third argument tells which button is lit, so
  // the second parameter is not needed.
  chrome::SettingsHover(settingsOkButton, settingsCancelButton, over);
}

// Over the window itself: "确认" goes back to normal, or else "取消" does.
void SettingsWindow::mouseMoveEvent(QMouseEvent* event) {
  // A move the label-buttons leave unhandled climbs up to here: that is no move over the window.
  QWidget* under = childAt(event->position().toPoint());
  // Without this return, a small move inside a lit button would turn it back to normal.
  if (under == settingsOkButton || under == settingsCancelButton) return;
  chrome::SettingsHover(settingsOkButton, settingsCancelButton, nullptr);
  QDialog::mouseMoveEvent(event);
}
