/*
 * Shows the engine's state in a small frame and turns left clicks on the two mode labels into
 * engine calls. Refresh copies captions, code and visibility into the widgets, while the canvas
 * reads the candidates straight from the engine each time it paints. Both hold the engine by
 * reference, so it must outlive the frame.
 */
#include "ime/ime_status_bar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "ime/wubi_engine.h"
#include "platform/gbk.h"
#include "platform/qt_text.h"
#include "platform/song_face.h"

namespace {

QFont StatusFont(int pixelSize) {
  QFont font = SongFont(pixelSize);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// imeCandidateText: the hint at (2, 2), or the candidate row from the left edge.
class CandidateCanvas : public QWidget {
 public:
  CandidateCanvas(const WubiEngine& engine, QWidget* parent) : QWidget(parent), engine_(engine) {
    setFont(StatusFont(12));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const ImeStatus& status = engine_.Status();
    // The white fill comes first, so a cleared area wipes the text drawn before.
    if (status.candidateArea == CandidateArea::Cleared) return;
    int left = status.candidateArea == CandidateArea::Hint ? 2 : 0;
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(QRect(left, 2, width() - left, height() - 2), Qt::AlignLeft | Qt::AlignTop,
                     ToQString(status.candidateText));
  }

 private:
  const WubiEngine& engine_;
};

QLabel* MakeLabel(QWidget* parent, const char* name, QRect place, int pixelSize) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setFont(StatusFont(pixelSize));
  return label;
}

}  // namespace

ImeStatusBar::ImeStatusBar(WubiEngine& engine, QWidget* parent) : QFrame(parent), engine_(engine) {
  setObjectName("imeStatusBar");
  setFixedSize(243, 40);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);
  imeNameLabel_ = MakeLabel(this, "imeNameLabel", QRect(1, 1, 157, 21), 16);
  imeNameLabel_->setText(QStringLiteral("  岚舟五笔 1.0"));
  imeModeButton_ = MakeLabel(this, "imeModeButton", QRect(155, 1, 33, 21), 12);
  punctuationModeButton_ = MakeLabel(this, "punctuationModeButton", QRect(188, 1, 54, 21), 12);
  imeCodeLabel_ = MakeLabel(this, "imeCodeLabel", QRect(4, 22, 44, 17), 12);
  // Made after the code label, so it lies on top where the two overlap: the label spans x 4 to 47
  // and the canvas starts at 42, its white fill covering the label's last six pixels.
  imeCandidateText_ = new CandidateCanvas(engine_, this);
  imeCandidateText_->setObjectName("imeCandidateText");
  imeCandidateText_->setGeometry(42, 20, 202, 20);
  // A QLabel has no clicked signal, so its mouse presses are caught in eventFilter.
  imeModeButton_->installEventFilter(this);
  punctuationModeButton_->installEventFilter(this);
  // Must come last, since it writes through the widget pointers set above.
  Refresh();
}

void ImeStatusBar::Refresh() {
  const ImeStatus& status = engine_.Status();
  imeModeButton_->setText(ToQString(engine_.ModeCaption()));
  punctuationModeButton_->setText(ToQString(engine_.PunctuationCaption()));
  imeCodeLabel_->setText(
      QString::fromLatin1(status.codeText.data(), static_cast<qsizetype>(status.codeText.size())));
  // Only schedules a repaint: several refreshes in one turn of the event loop are drawn once, with
  // the status as it is by then.
  imeCandidateText_->update();
  setVisible(status.visible);
}

// A handled press returns true and goes no further. Refresh follows each toggle at once, so the
// new caption does not depend on a call from the window.
bool ImeStatusBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == imeModeButton_) {
      engine_.ToggleInputMode();
      Refresh();
      return true;
    }
    if (watched == punctuationModeButton_) {
      engine_.TogglePunctuationMode();
      Refresh();
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}
