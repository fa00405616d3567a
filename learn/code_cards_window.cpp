/*
 * Shows a modal sheet of cards, one per character or word, each with its code, its error count and
 * the roots behind each key. The constructor fixes the window size from the number of cards, and
 * paintEvent lays the cards out from the same grid constants, so the two must change together.
 * There are no child widgets: each repaint draws everything again from cards_, which is not
 * changed after construction. CardLines gives a card's content as plain text, apart from the
 * painting.
 */
#include "learn/code_cards_window.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "platform/gbk.h"
#include "platform/song_face.h"

namespace {

constexpr int kColumns = 3;
constexpr int kCardWidth = 300;
constexpr int kCardHeight = 196;
constexpr int kGap = 12;
constexpr int kFooter = 34;

QFont Font(int pixels, bool bold = false) {
  QFont font = SongFont(pixels);
  font.setBold(bold);
  return font;
}

// Joined without separators, and empty for a key without roots, which CardLines relies on to leave
// the part out.
QString Roots(const learn::CardKey& key) {
  QString roots;
  for (const std::string& r : key.roots) roots += QString::fromStdString(r);
  return roots;
}

const QColor kLeechFrame(200, 70, 30);

const QString kNote = QStringLiteral("字根不足四个的字，最后一码是末笔识别码");

}  // namespace

CodeCardsDialog::CodeCardsDialog(std::vector<learn::CodeCard> cards, QWidget* parent)
    : QDialog(parent), cards_(std::move(cards)) {
  setWindowTitle(QStringLiteral("编码卡片"));
  setModal(true);
  // Counted from cards_, since the parameter has been moved from. An empty list still gets the
  // size of one card. Four cards give 3 columns and (4 + 2) / 3 = 2 rows: 12 + 3 * 312 = 948 wide,
  // 12 + 2 * 208 + 34 = 462 high.
  const int count = static_cast<int>(cards_.size());
  const int columns = std::clamp(count, 1, kColumns);
  const int rows = std::max(1, (count + kColumns - 1) / kColumns);
  setFixedSize(kGap + columns * (kCardWidth + kGap), kGap + rows * (kCardHeight + kGap) + kFooter);
}

QStringList CodeCardsDialog::CardLines(const learn::CodeCard& card) {
  QStringList lines;
  lines << QStringLiteral("%1 %2").arg(QString::fromStdString(gbk::ToUtf8(card.ch)),
                                       QString::fromStdString(card.fullCode));
  for (const learn::CardKey& key : card.keys) {
    QString line = QString(QChar(key.letter).toUpper());
    // Key name and roots each bring their own leading space, so a missing one leaves no double
    // space.
    if (!key.keyName.empty()) line += QLatin1Char(' ') + QString::fromStdString(key.keyName);
    const QString roots = Roots(key);
    if (!roots.isEmpty()) line += QLatin1Char(' ') + roots;
    lines << line;
  }
  return lines;
}

// Escape lands in the default branch too, so it accepts the dialog instead of rejecting it as
// QDialog would by itself.
void CodeCardsDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
      QDialog::keyPressEvent(event);
      return;
    default:
      accept();
  }
}

void CodeCardsDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(244, 242, 234));
  for (int i = 0; i < static_cast<int>(cards_.size()); ++i) {
    // Filled row by row: card 4 is in column 1 of row 1, at x = 12 + 312 = 324 and y = 12 + 208 =
    // 220.
    const QRect r(kGap + (i % kColumns) * (kCardWidth + kGap),
                  kGap + (i / kColumns) * (kCardHeight + kGap), kCardWidth, kCardHeight);
    PaintCard(p, r, cards_[static_cast<std::size_t>(i)]);
  }
  p.setPen(QColor(90, 90, 90));
  p.setFont(Font(14));
  // One leech among the cards is enough to change the wording of the footer.
  const bool leeches =
      std::any_of(cards_.begin(), cards_.end(), [](const learn::CodeCard& c) { return c.leech; });
  p.drawText(QRect(0, height() - kFooter, width(), kFooter - 6), Qt::AlignCenter,
             leeches ? QStringLiteral("先看看这些常忘或拆错的字，按任意键开始练习")
                     : QStringLiteral("先看看这些常拆错的字，按任意键开始练习"));
}

void CodeCardsDialog::PaintCard(QPainter& p, QRect r, const learn::CodeCard& card) const {
  // A leech's card stands out by its frame.
  p.setPen(card.leech ? QPen(kLeechFrame, 3) : QPen(QColor(170, 160, 130), 1));
  p.setBrush(Qt::white);
  // The half-pixel inset puts the thin frame's centre line on pixel centres; on whole coordinates
  // antialiasing would smear it over two pixels.
  p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  p.setPen(Qt::black);
  // A word's characters share the place of one.
  const int chars = std::max(1, static_cast<int>(card.ch.size() / 2));
  // GBK takes two bytes a character, and the floor of 1 keeps an empty string from dividing by
  // zero. One character gets 40 pixels, two get 56 / 2 = 28 each and so still fit the 56 wide box.
  p.setFont(Font(std::min(40, 56 / chars)));
  p.drawText(QRect(r.left() + 10, r.top() + 6, 56, 52), Qt::AlignCenter,
             QString::fromStdString(gbk::ToUtf8(card.ch)));
  p.setFont(Font(24, true));
  p.drawText(QRect(r.left() + 76, r.top() + 8, r.width() - 86, 30),
             Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(card.fullCode));
  p.setFont(Font(12));
  p.setPen(QColor(150, 60, 40));
  p.drawText(
      QRect(r.left() + 76, r.top() + 38, r.width() - 86, 18), Qt::AlignLeft | Qt::AlignVCenter,
      (card.leech ? QStringLiteral("总记不住：学会后又忘了 %1 次") : QStringLiteral("打错 %1 次"))
          .arg(card.errors));
  // One column per code letter: the key, its key-name root and its other roots.
  const int top = r.top() + 66;
  // A quarter of the card's inner width: (300 - 20) / 4 = 70, of which the box takes 64 and the
  // gap 6.
  const int width = (r.width() - 20) / 4;
  for (int i = 0; i < static_cast<int>(card.keys.size()); ++i) {
    const learn::CardKey& key = card.keys[static_cast<std::size_t>(i)];
    const QRect box(r.left() + 10 + i * width, top, width - 6, 98);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(QColor(250, 248, 240));
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(Qt::black);
    p.setFont(Font(13, true));
    p.drawText(box.adjusted(5, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
               QString(QChar(key.letter).toUpper()));
    p.setFont(Font(22));
    p.drawText(QRect(box.left() + 20, box.top() + 2, box.width() - 22, 28), Qt::AlignCenter,
               QString::fromStdString(key.keyName));
    p.setFont(Font(13));
    // The roots are one run without spaces, so the text has to be allowed to wrap between any two
    // characters.
    p.drawText(box.adjusted(4, 32, -3, -3), Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere,
               Roots(key));
  }
  p.setFont(Font(12));
  p.setPen(QColor(110, 110, 110));
  // The key boxes end 66 + 98 = 164 below the card's top and this line starts at 169, so a change
  // to kCardHeight or the box height has to keep them apart.
  p.drawText(QRect(r.left() + 10, r.bottom() - 26, r.width() - 20, 22),
             Qt::AlignLeft | Qt::AlignVCenter, kNote);
}
