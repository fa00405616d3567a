/*
 * Builds the working window and ties its parts together. The constructor makes the widgets, the
 * engine, the skins, the menu and then the board; InitMainWindow afterwards loads the code table,
 * the settings and the record file. A typed character passes the engine's filter into the hidden
 * input box, whose change makes the board compare the text, and each move of the board brings the
 * caret, the marker and the count up to date. A result is formatted from the status labels and
 * appended to the record file, and its detail is saved only if that worked. Closing saves the
 * settings and stops the timers.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "accounts/pending_change.h"
#include "app/builtin_resources.h"
#include "app/menu_triggers.h"
#include "app/statistics.h"
#include "ime/code_lookup_window.h"
#include "ime/ime_status_bar.h"
#include "ime/ime_texts.h"
#include "learn/course_ladder.h"
#include "learn/root_keyboard_window.h"
#include "platform/gbk.h"
#include "platform/glyph_label.h"
#include "platform/qt_text.h"
#include "records/detail_recorder.h"
#include "records/record_file.h"
#include "records/record_line.h"

namespace {

// The boxes are placed by these two points and the board is given the same ones, so that its
// layout matches where the canvases really are.
const QPoint kTestTextOrigin(23, 90);
const QPoint kTypedTextOrigin(23, 227);
constexpr Rgb kTypedTextColor = MakeRgb(255, 221, 255);

// Casts without a check, so the caller must pass a key event. Releases made by auto-repeat do not
// count; otherwise holding Ctrl down would switch again and again.
bool IsCtrlRelease(QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  return key->key() == Qt::Key_Control && !key->isAutoRepeat();
}

// Figures that change on every key are drawn from the font's glyphs (GlyphLabel).
template <typename Label = QLabel>
QLabel* AddLabel(QWidget* parent, const QString& caption, int left, int top, int width = -1) {
  auto* label = new Label(caption, parent);
  chrome::MarkStatusLabel(label);  // each skin puts its picture behind these
  label->move(left, top);
  // Labels whose text changes pass a width and keep a fixed size. The default of -1 fits the label
  // to its caption instead.
  if (width > 0)
    label->resize(width, 20);
  else
    label->adjustSize();
  return label;
}

}  // namespace

// The parameter session is empty after the move, so the text model reads session_.appDir from the
// member. The callbacks given to testText_ and music_ are only stored for later: musicItem does
// not exist until BuildMenu has run, so the music must not be switched before that.
MainWindow::MainWindow(accounts::Session session, MainWindowServices services, QWidget* parent)
    : QWidget(parent),
      session_(std::move(session)),
      clock_(services.clock),
      dialogs_(services.dialogs),
      sound_(services.sound),
      store_(services.store),
      random_(std::move(services.random)),
      generator_(static_cast<std::uint32_t>(services.clock.TickMs())),
      testText_(session_.appDir, [this](int lo, int hi) { return RandomBetween(lo, hi); }),
      music_(
          sound_, [this]() -> const std::string& { return DefaultTune(); },
          [this](bool on) { musicItem->setChecked(on); }) {
  Q_INIT_RESOURCE(resources);
  setWindowTitle(QStringLiteral("墨梭小子 2.1 <五笔>"));
  setFixedSize(470, 435);
  setMouseTracking(true);
  move(50, 50);
  BuildControls();
  BuildStatusRow();
  NameControls();
  BuildChrome(services);
  BuildMenu();
  // The engine and the chrome already hold callbacks that dereference board_, such as TypingColumn
  // and the redraw after a skin. No key may be handled and no skin applied before this line.
  board_ = std::make_unique<TypingBoard>(testTextBox->canvas(), typedTextBox->canvas(),
                                         static_cast<InputBoxPort&>(*this), kTestTextOrigin,
                                         kTypedTextOrigin);
  inputBox->SetOnChanged([this] { board_->CompareInput(); });
  board_->SetOnPageEnd([this] { LoadTextPage(); });
  board_->SetOnMoved([this] { ApplyBoardLayout(); });
  // Hands one recorder to both the board and the engine, so both must exist by now.
  AttachRecorder();
  testTimer.SetOnTick([this] { TestTimerTick(); });
  // These two boxes take the keyboard focus, so a release of Ctrl reaches them first; the filter
  // lets it switch the input mode from there too.
  minutesBox->installEventFilter(this);
  inputBox->installEventFilter(this);
}

MainWindow::~MainWindow() {
  // The children go after the members: a focus change while they go must not reach this window.
  disconnect(inputBox, nullptr, this, nullptr);
  delete lookupWindow_.data();  // it reads this window's state: gone before the members
  delete rootKeyboard_.data();
  testTimer.SetInterval(0);
  // Runs after both companion windows are deleted and the test timer is stopped.
  files::Close(recordFile_);
}

// Both bounds can come up: RandomBetween(1, 3) gives 1, 2 or 3. lo must not exceed hi, as the
// standard distribution requires. A generator passed in through the services replaces the built-in
// one, which makes the draws repeatable.
int MainWindow::RandomBetween(int lo, int hi) {
  if (random_) return random_(lo, hi);
  return std::uniform_int_distribution<int>(lo, hi)(generator_);
}

void MainWindow::BuildControls() {
  testTextBox = new CanvasView(424, 132, MakeRgb(0, 0, 0), this);
  testTextBox->move(kTestTextOrigin);
  testTextBox->canvas().SetBold(true);
  // The test text above ends at 90 + 132 = 222, five pixels higher than this box. This one ends at
  // 227 + 121 = 348, which leaves the status row at 359 free.
  typedTextBox = new CanvasView(424, 121, MakeRgb(0, 0, 0), this);
  typedTextBox->move(kTypedTextOrigin);
  typedTextBox->canvas().SetTextColor(kTypedTextColor);

  inputBox = new EditBox(this);
  inputBox->setGeometry(23, kTypedTextOrigin.y(), 422, 23);
  // While it is disabled the box takes no typing, and focusInEvent does not hand it the focus.
  inputBox->setEnabled(false);
  inputBox->lower();  // never seen: the canvases show the typing
  // The hidden box has the real focus, and the drawn caret and marker stand for it. Outside a test
  // they must stay hidden whatever the focus does, hence the early return.
  connect(inputBox, &EditBox::focusChanged, this, [this](bool focused) {
    if (!TestRunning()) return;
    typingCaret->setVisible(focused);
    nextCharMarker->setVisible(focused);
  });

  AddLabel(this, QStringLiteral("测试时间"), 236, 57);
  minutesPicture = new QLabel(this);  // made before the box, so it lies behind it
  minutesPicture->setObjectName(QStringLiteral("minutesPicture"));
  minutesPicture->setGeometry(284, 57, 46, 22);
  minutesPicture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  minutesBox = new QLineEdit(QStringLiteral("5"), this);
  minutesBox->setGeometry(293, 57, 28, 22);
  // Limits the characters, not the value: two digits make 99 the largest number of minutes.
  minutesBox->setMaxLength(2);
  minutesBox->setAlignment(Qt::AlignCenter);
  AddLabel(this, QStringLiteral("分钟"), 339, 57);

  typingCaret = new CaretPicture(QSize(18, 16), this);
  typingCaret->hide();
  nextCharMarker = new CaretPicture(QSize(8, 2), this);
  nextCharMarker->Follow(typingCaret);
  nextCharMarker->hide();
  nextCharMarker->setAttribute(Qt::WA_TransparentForMouseEvents);  // a click is on the text

  BuildCommandButtons();
  new MenuTriggers(this, {testTextBox, minutesBox}, [this](QPoint at) { PopUpMainMenu(at); });

  // Made before the status bar, which takes a reference to it, and before the filter below, which
  // calls it.
  engine_ = std::make_unique<WubiEngine>(static_cast<ImeHost&>(*this));
  imeStatusBar = new ImeStatusBar(*engine_, this);
  imeStatusBar->move(81, 245);
  // The engine sees each character before the box does. A consumed one stays out of the box; the
  // engine can put text there itself through InsertText.
  inputBox->SetCharFilter(
      [this](int ch) { return engine_->HandleInputChar(ch) != KeyAnswer::Consume; });
}

void MainWindow::BuildCommandButtons() {
  struct Command {
    // A reference to the member pointer, so the assignment in the loop sets startButton and the
    // others themselves, not a copy in the table.
    LabelButton*& button;
    const char* caption;
    int left;
  } commands[] = {{startButton, "开始", 57},
                  {stopButton, "停止", 117},
                  {operateButton, "操作", 177},
                  {exitButton, "退出", 375}};
  for (auto& c : commands) {
    c.button = new LabelButton(QString::fromUtf8(c.caption), this);
    c.button->setGeometry(c.left, 33, 49, 44);
    c.button->setAlignment(Qt::AlignCenter);
  }
  connect(startButton, &LabelButton::released, this, &MainWindow::StartTest);
  connect(stopButton, &LabelButton::released, this, &MainWindow::FinishTest);
  connect(operateButton, &LabelButton::released, this, [this] { PopUpMainMenu(QCursor::pos()); });
  connect(exitButton, &LabelButton::released, this, &MainWindow::ExitRequest);
}

// Needs the boxes, the four command buttons and the status bar, whose pointers are copied into the
// parts here. skinName_ goes in by address, so the chrome and this window share one value.
void MainWindow::BuildChrome(const MainWindowServices& services) {
  chrome_ = std::make_unique<chrome::MainChrome>(
      chrome::MainWindowParts{this, testTextBox, typedTextBox, startButton, stopButton,
                              operateButton, exitButton, imeStatusBar, &aboutTimer},
      chrome::ChromeServices{&dialogs_, session_.appDir, session_.currentUser, &skinName_,
                             builtin::Picture, [this] { return TestRunning(); },
                             [this] {
                               // Dereferences board_, which the constructor makes only after this
                               // function; the first skin is therefore applied in InitMainWindow.
                               DrawUserCaption();
                               board_->ResetPosition();
                             },
                             [this]() -> QWidget* { return lookupWindow_.data(); },
                             [this](QPoint at) { PopUpMainMenu(at); }, services.windowShapesWork,
                             builtin::TwicePicture, services.compositing});
  chrome_->Stack();
  inputBox->lower();  // under everything, also the skins' pictures
  // The banner's buttons lead to the same slots as the window's own, so a command behaves alike
  // from either set.
  connect(chrome_->bannerStartButton, &LabelButton::released, this, &MainWindow::StartTest);
  connect(chrome_->bannerStopButton, &LabelButton::released, this, &MainWindow::FinishTest);
  connect(chrome_->bannerOperateButton, &LabelButton::released, this,
          [this] { PopUpMainMenu(QCursor::pos()); });
  connect(chrome_->bannerExitButton, &LabelButton::released, this, &MainWindow::ExitRequest);
}

// Only the four labels with figures are kept. Their text is also what AppendResultRecord writes,
// so a change to how a figure is shown changes the record line too.
void MainWindow::BuildStatusRow() {
  AddLabel(this, QStringLiteral("用时"), 31, 359);
  timeLabel = AddLabel(this, QStringLiteral("0分00秒"), 66, 359, 62);
  AddLabel(this, QStringLiteral("字数"), 130, 359);
  countLabel = AddLabel<GlyphLabel>(this, QStringLiteral("0"), 165, 359, 48);
  AddLabel(this, QStringLiteral("字"), 214, 359);
  AddLabel(this, QStringLiteral("速度"), 241, 359);
  speedLabel = AddLabel<GlyphLabel>(this, QStringLiteral("0"), 270, 359, 30);
  AddLabel(this, QStringLiteral("字/分"), 302, 359);
  AddLabel(this, QStringLiteral("正确率"), 343, 359);
  accuracyLabel = AddLabel<GlyphLabel>(this, QStringLiteral("0"), 386, 359, 30);
  AddLabel(this, QStringLiteral("%"), 418, 359);
}

// The names the program image gives the controls, so a control can be found by its name.
void MainWindow::NameControls() {
  // Every pointer in this table is dereferenced below, so BuildControls and BuildStatusRow must
  // have run.
  const std::pair<QWidget*, const char*> named[] = {
      {startButton, "startButton"},     {stopButton, "stopButton"},
      {operateButton, "operateButton"}, {exitButton, "exitButton"},
      {testTextBox, "testTextBox"},     {typedTextBox, "typedTextBox"},
      {inputBox, "inputBox"},           {minutesBox, "minutesBox"},
      {typingCaret, "typingCaret"},     {nextCharMarker, "nextCharMarker"},
      {timeLabel, "timeLabel"},         {countLabel, "countLabel"},
      {speedLabel, "speedLabel"},       {accuracyLabel, "accuracyLabel"}};
  for (const auto& [control, name] : named) control->setObjectName(QLatin1String(name));
}

// There are three cases: settings that could not be read, no settings to load (the default user or
// an empty text), and stored settings. The first two start from the defaults. The skin, the
// caption and the record file follow for all of them.
void MainWindow::InitMainWindow() {
  LoadCodeTable();
  const std::optional<std::string> stored = StoredSettingsText();
  settingsUnread_ = !stored;
  if (settingsUnread_)
    dialogs_.Message("读取用户设置失败，本次使用默认设置。", message_style::kWarning, "注意");
  // settingsUnread_ is tested first, so stored is dereferenced only when it holds a text.
  if (settingsUnread_ || accounts::IsDefaultUser(session_) || stored->empty()) {
    ApplyDefaultSettings();
    // Only a registered user whose settings were read and found empty is asked. After a failed
    // read the defaults are not saved here, so they do not replace settings that may still be in
    // the store.
    if (!settingsUnread_ && !accounts::IsDefaultUser(session_)) {
      if (dialogs_.Message("你的选项还没设置,是否现在设置?\n按'取消'可使用默认设置.",
                           message_style::kQuestion, "") == Answer::Ok)
        OpenSettings(3);
      else
        SaveUserSettings();  // so the question is not asked again
    }
    ShowCodeHints();
  } else {
    LoadUserSettings(*stored);
  }
  // Both branches above have chosen skinName_ by now; applied earlier, the skin would be the wrong
  // one.
  chrome_->ApplySkin(skinName_);
  board_->ResetPosition();
  modifyUserItem->setEnabled(!accounts::IsDefaultUser(session_));
  DrawUserCaption();
  OpenUserRecordFile();
  minutesBox->setFocus();
}

void MainWindow::LoadCodeTable() {
  // A missing file does not stop the start-up: after the message the engine is given a table built
  // from the empty bytes. The file is read through tableFile_ because the lookup window shares the
  // same bytes.
  TableBytes bytes = tableFile_.Read(session_.appDir + kCodeTableFileName);
  if (!bytes)
    dialogs_.Message(kCodeTableMissingMessage, message_style::kOk, kCodeTableMissingTitle);
  // Writes the Ctrl hint on the candidate area, with or without a table.
  engine_->LoadCodeTable(CodeTable::FromShared(std::move(bytes)));
}

void MainWindow::ApplyDefaultSettings() {
  board_->SetColors({MakeRgb(221, 238, 255), MakeRgb(0, 0, 128), MakeRgb(252, 240, 224),
                     MakeRgb(189, 0, 0), kTypedTextColor});
  testText_.Tick(TextItem::Chinese1);
  SyncTextMenu();
  // The tick and the kind are separate state: the tick drives the menu, and testKind_ is what goes
  // into the record line. They have to be set together.
  testKind_ = TestText::KindOf(TextItem::Chinese1);
  // The file is set before the toggle, so that the toggle starts this tune.
  music_.SetFile(gbk::FromUtf8("默认"));
  music_.Toggle();  // off at this point, so the default music starts
  skinName_ = gbk::FromUtf8("普通");
}

void MainWindow::DrawUserCaption() {
  // The name is painted on the typed-text canvas, not on a label, so the callback in BuildChrome
  // has to paint it again. It sits 102 pixels down a canvas 121 high, and its left edge depends on
  // the name.
  typedTextBox->canvas().DrawText(UserCaptionX(session_.currentUser), 102,
                                  UserCaption(session_.currentUser));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A close the program did not make (the title bar's button) during a test is the user's 退出.
  // The program's own closes (退出, 更改用户, a deleted account) stop the test timer first.
  if (TestRunning() && !sessionEnding_ && !ConfirmExitDuringTest()) {
    // Nothing has been saved or stopped yet, so the test simply goes on.
    event->ignore();
    return;
  }
  // The settings are saved here, not in the single commands, because every close that goes ahead
  // passes this line.
  SaveUserSettings();
  testTimer.SetInterval(0);
  aboutTimer.SetInterval(0);
  sound_.Stop();
  event->accept();
  emit closed();
}

void MainWindow::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The input box is enabled only when typing is wanted; then a window that gets the focus back
  // passes it on, and the user can type on without a click.
  if (inputBox->isEnabled()) inputBox->setFocus();
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
  // Each release of Ctrl switches once, also after a combination such as Ctrl+V.
  if (IsCtrlRelease(event)) engine_->ToggleInputMode();
  QWidget::keyReleaseEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first because IsCtrlRelease casts the event without a check.
  if (event->type() == QEvent::KeyRelease && IsCtrlRelease(event)) {
    engine_->ToggleInputMode();
    // A key event that a child ignores goes on to its parent. Without this, keyReleaseEvent could
    // switch a second time for one release and so undo the first.
    return true;  // handled here, not again by the window
  }
  return QWidget::eventFilter(watched, event);
}

// Runs on each move the board reports. One layout places the caret, the marker, the hidden box and
// the status bar, so they stay in step; then the open companion windows are told.
void MainWindow::ApplyBoardLayout() {
  const BoardLayout layout = board_->Layout();
  typingCaret->move(layout.caret);
  nextCharMarker->setGeometry(layout.marker.x(), layout.marker.y(), layout.markerWidth, 2);
  inputBox->move(23, layout.inputTop);
  imeStatusBar->move(81, layout.statusBarTop);
  countLabel->setText(QString::number(board_->TypedCount()));
  if (lookupWindow_) lookupWindow_->Wake();
  if (rootKeyboard_) rootKeyboard_->TypingMoved();
}

void MainWindow::OpenUserRecordFile() {
  recordFile_ =
      records::OpenRecordFile(accounts::DataDir(session_), session_.currentUser, dialogs_);
}

void MainWindow::AppendResultRecord() {
  // A record file that could not be opened again (after a rename) gets another chance with every
  // result, so that no result is dropped while it can be kept.
  if (recordFile_ == 0)
    recordFile_ = records::ReopenRecordFile(
        accounts::DataDir(session_),
        accounts::RecordFileName(accounts::DataDir(session_), session_.currentUser));
  // The record takes the figures as the labels show them, turned into GBK, so the labels must hold
  // the final figures before this function is called.
  auto text = [](QLabel* label) { return ToGbk(label->text()); };
  const std::string line =
      records::FormatRecordLine(testStartTime_, testKind_, text(timeLabel), text(speedLabel),
                                text(countLabel), text(accuracyLabel));
  // On failure only the signal goes out. The detail is skipped because it belongs to a record
  // line, and this line is not in the file.
  if (!records::AppendRecord(recordFile_, line)) {
    emit recordAppendFailed();
    return;
  }
  SaveTestDetail(line);
}
