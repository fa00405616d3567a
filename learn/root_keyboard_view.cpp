/*
 * Draws the keyboard with its roots or an error heat map, marks the next keys to press, and
 * explains a key in the strip below. SetLit, SetHeat and the mouse handlers change the state and
 * ask for repaints of what it affects; paintEvent later draws from that state. Each key face is
 * drawn once into a cached picture and then copied, with the lit frame and order mark laid on top,
 * so lighting a key never redraws its text. The face depends on the chart and the heat, so a
 * change of heat has to empty that cache. Key boxes come from the shared geometry and are used for
 * drawing and for finding the key under the pointer alike.
 */
#include "learn/root_keyboard_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "learn/key_places.h"
#include "platform/song_face.h"

namespace {

// The five regions' colours: 横 竖 撇 捺 折.
const QColor kRegionColours[] = {QColor(246, 214, 214), QColor(212, 230, 247),
                                 QColor(214, 240, 206), QColor(247, 236, 196),
                                 QColor(232, 218, 244)};
const QColor kLitColour(255, 140, 0);
const QColor kFadedText(150, 150, 150);
const QColor kBackground(250, 250, 246);

QFont Font(int pixels, bool bold = false) {
  QFont font = SongFont(pixels);
  font.setBold(bold);
  return font;
}

QRect RectOf(const learn::KeyBox& box) {
  return QRect(box.x, box.y, box.width, box.height);
}

QString KeyCaption(const std::string& key) {
  if (key == "space") return QStringLiteral("空格");
  return QString::fromStdString(key).toUpper();
}

}  // namespace

RootKeyboardView::RootKeyboardView(const learn::RootChart& chart, QWidget* parent)
    : QWidget(parent), chart_(chart) {
  // Without tracking, Qt sends move events only while a button is held, and hovering would show
  // nothing.
  setMouseTracking(true);
  // Qt no longer clears the background, so paintEvent has to fill every pixel it is asked for: the
  // key area and the strip each with its own colour.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(learn::kKeyboardWidth, learn::kStripTop + learn::kStripHeight);
}

void RootKeyboardView::SetLit(const std::string& textUtf8,
                              const std::optional<learn::KeyHint>& hint) {
  // Copied before lit_ is replaced: keys that go dark need a repaint as well as those that light
  // up.
  const std::vector<std::string> before = lit_;
  lit_ = hint ? hint->keys : std::vector<std::string>{};
  litText_ = hint ? textUtf8 : std::string();
  hint_ = hint;
  // A key lit before and after in the same place looks the same: only changes are repainted.
  for (std::size_t i = 0; i < std::max(before.size(), lit_.size()); ++i) {
    // Position counts because the order mark shows it: from a, b to b, a both keys are repainted,
    // from a, b to a, c only b and c.
    const bool same = i < before.size() && i < lit_.size() && before[i] == lit_[i];
    if (same) continue;
    if (i < before.size()) UpdateKey(before[i]);
    if (i < lit_.size()) UpdateKey(lit_[i]);
  }
  // The strip is repainted even with the same keys lit, since the text or the full code may
  // differ.
  UpdateStrip();
}

void RootKeyboardView::SetHeat(const std::optional<learn::HeatMap>& heat) {
  heat_ = heat;
  // Faces hold the heat colour and percentage, so they must be drawn anew. The lit frames and
  // marks do not depend on heat and stay cached.
  keyPictures_.clear();
  update();
}

void RootKeyboardView::UpdateKey(const std::string& key) {
  // A key the keyboard does not show has no box and is passed over.
  if (const learn::KeyBox* box = learn::FindKey(key)) update(RectOf(*box));
}

void RootKeyboardView::UpdateStrip() {
  update(0, learn::kStripTop, width(), learn::kStripHeight);
}

void RootKeyboardView::SetHovered(const std::string& key) {
  // Mouse moves arrive many times within one key; the strip is repainted only when the key
  // changes.
  if (key == hovered_) return;
  hovered_ = key;
  UpdateStrip();
}

void RootKeyboardView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const learn::KeyBox* box = learn::KeyAt(at.x(), at.y());
  SetHovered(box ? box->key : std::string());
}

void RootKeyboardView::leaveEvent(QEvent*) {
  SetHovered({});
}

// Call only with heat_ set, as DrawKey does; it is dereferenced without a check.
QColor RootKeyboardView::HeatColour(char letter) const {
  const learn::KeyHeat& k = heat_->Of(letter);
  if (k.presses == 0 || !heat_->Enough()) return QColor(235, 235, 235);
  // White at no errors, full red at a quarter of the presses wrong.
  const double share = std::min(1.0, k.ErrorRate() * 4);
  // With 10 % errors share is 0.4, so green and blue drop by 80 to 175; from 25 % on they stay at
  // 55.
  return QColor(255, static_cast<int>(255 - 200 * share), static_cast<int>(255 - 200 * share));
}

void RootKeyboardView::paintEvent(QPaintEvent* event) {
  lastPaint_ = event->region();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRect dirty = event->rect();
  // Painting is clipped to the event's region, so this fill cannot wipe keys outside it, though it
  // names the whole key area.
  if (dirty.top() < learn::kStripTop)
    p.fillRect(QRect(0, 0, width(), learn::kStripTop), kBackground);
  // Tests the region, not its bounding rectangle: two lit keys far apart would otherwise bring in
  // all the keys between them.
  for (const learn::KeyBox& box : learn::KeyboardKeys())
    if (event->region().intersects(RectOf(box))) PaintKey(p, box);
  if (dirty.bottom() >= learn::kStripTop) PaintStrip(p);
}

// Allocates device pixels but is drawn on in logical ones, which keeps text sharp on scaled
// screens. The content starts undefined, so callers must fill it before drawing.
QPixmap RootKeyboardView::Picture(QSize size) const {
  const qreal ratio = devicePixelRatioF();
  QPixmap picture(size * ratio);
  picture.setDevicePixelRatio(ratio);
  return picture;
}

void RootKeyboardView::PaintKey(QPainter& p, const learn::KeyBox& box) {
  const QRect r = RectOf(box);
  const qreal ratio = devicePixelRatioF();
  QPixmap& picture = keyPictures_[box.key];
  // A new entry in the map is a null pixmap, which means not drawn yet; a changed ratio means the
  // window moved to a screen with another scale.
  if (picture.isNull() || picture.devicePixelRatio() != ratio) {
    picture = Picture(r.size());
    picture.fill(kBackground);
    QPainter k(&picture);
    k.setRenderHint(QPainter::Antialiasing);
    k.setRenderHint(QPainter::TextAntialiasing);
    // DrawKey works in window coordinates; the shift puts the key's corner at the picture's
    // origin.
    k.translate(-r.topLeft());
    DrawKey(k, box);
  }
  p.drawPixmap(r.topLeft(), picture);
  const auto litAt = std::find(lit_.begin(), lit_.end(), box.key);
  if (litAt == lit_.end()) return;
  // Keyed by size alone, so all letter keys share one frame and the digits another.
  QPixmap& frame = litFrames_[{r.width(), r.height()}];
  if (frame.isNull() || frame.devicePixelRatio() != ratio) {
    frame = Picture(r.size());
    // The frame and the mark are laid over the key face, so everything outside their own shapes
    // has to stay transparent.
    frame.fill(Qt::transparent);
    QPainter f(&frame);
    f.setRenderHint(QPainter::Antialiasing);
    f.setPen(QPen(kLitColour, 3));
    f.drawRoundedRect(QRectF(0, 0, r.width(), r.height()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
  }
  p.drawPixmap(r.topLeft(), frame);
  // The order mark: 1 for the first key to press.
  const int order = static_cast<int>(litAt - lit_.begin()) + 1;
  QPixmap& mark = marks_[order];
  if (mark.isNull() || mark.devicePixelRatio() != ratio) {
    mark = Picture(QSize(13, 13));
    mark.fill(Qt::transparent);
    QPainter m(&mark);
    m.setRenderHint(QPainter::Antialiasing);
    m.setRenderHint(QPainter::TextAntialiasing);
    m.setBrush(kLitColour);
    m.setPen(Qt::NoPen);
    m.drawEllipse(QRect(0, 0, 13, 13));
    m.setPen(Qt::white);
    m.setFont(Font(10, true));
    m.drawText(QRect(0, 0, 13, 13), Qt::AlignCenter, QString::number(order));
  }
  p.drawPixmap(r.right() - 15, r.top() + 2, mark);
}

void RootKeyboardView::DrawKey(QPainter& p, const learn::KeyBox& box) const {
  const QRect r = RectOf(box);
  // Digits have one-character names too, but the chart has no such keys, so they get null like z
  // and take the plain branch.
  const learn::RootKey* key = box.key.size() == 1 ? chart_.Key(box.key[0]) : nullptr;
  QColor fill(240, 240, 240);
  // Regions run from 1 to 5 and the colours from 0 to 4; the chart's area check keeps the index in
  // range.
  if (key) fill = heat_ ? HeatColour(key->letter) : kRegionColours[key->Region() - 1];
  p.setPen(QPen(QColor(150, 150, 150), 1));
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
  p.setPen(Qt::black);
  if (key) {
    PaintLetterKey(p, r, *key);
  } else {
    p.setFont(Font(11));
    p.setPen(box.key == "z" ? kFadedText : Qt::black);
    p.drawText(r.adjusted(4, 2, -2, -2),
               box.key == "z" ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter,
               KeyCaption(box.key));
  }
}

void RootKeyboardView::PaintLetterKey(QPainter& p, QRect r, const learn::RootKey& key) const {
  p.setFont(Font(10, true));
  p.drawText(r.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
             QString(QChar(key.letter).toUpper()));
  // The heat view replaces the roots: it shows the letter and its error percentage, or a dash
  // without presses or enough data, and returns before any root is drawn.
  if (heat_) {
    const learn::KeyHeat& k = heat_->Of(key.letter);
    p.setFont(Font(11));
    p.drawText(r.adjusted(2, 14, -2, -2), Qt::AlignCenter,
               k.presses && heat_->Enough() ? QStringLiteral("%1%").arg(qRound(k.ErrorRate() * 100))
                                            : QStringLiteral("-"));
    return;
  }
  p.setFont(Font(20));
  p.drawText(QRect(r.left() + 2, r.top() + 11, 24, 22), Qt::AlignCenter,
             QString::fromStdString(key.keyName));
  // The other roots in cells of their own: down the right side, then under the key name; the
  // cells overlap by a pixel (a glyph leaves one blank) so the last row stays off the border.
  p.setFont(Font(11));
  // There are eight cells, so further roots are not drawn.
  for (std::size_t i = 0; i < key.roots.size() && i < 8; ++i) {
    const int n = static_cast<int>(i);
    // Roots 0 to 3 go down the right side from 11 to 44 pixels below the top; 4 to 7 fill two
    // columns from 33. The lowest cells end at 56 of the key's 60 pixels.
    const QRect cell =
        n < 4 ? QRect(r.left() + 29, r.top() + 11 + 11 * n, 12, 12)
              : QRect(r.left() + 3 + 13 * ((n - 4) % 2), r.top() + 33 + 11 * ((n - 4) / 2), 12, 12);
    p.drawText(cell, Qt::AlignCenter, QString::fromStdString(key.roots[i].text));
  }
}

QStringList RootKeyboardView::StripLines() const {
  QStringList lines;
  // The key under the pointer, or else the first lit key.
  const learn::RootKey* key = hovered_.size() == 1 ? chart_.Key(hovered_[0]) : nullptr;
  if (!key && !lit_.empty() && lit_.front().size() == 1) key = chart_.Key(lit_.front()[0]);
  if (hint_) {
    QString line = QStringLiteral("下一字 %1：").arg(QString::fromStdString(litText_));
    for (const std::string& key : hint_->keys) line += KeyCaption(key) + QLatin1Char(' ');
    lines << line.trimmed();
  }
  // Comes before the per-key branches, so with too little data no single key's figures are shown.
  if (heat_ && !heat_->Enough()) {
    lines << QStringLiteral("热度要有更多数据：最近 %1 次中文测试只有 %2 个编码字母，至少要 %3 个")
                 .arg(heat_->tests)
                 .arg(heat_->letters)
                 .arg(learn::HeatMap::kEnoughLetters);
  } else if (key && heat_) {
    const learn::KeyHeat& k = heat_->Of(key->letter);
    lines << QStringLiteral("%1 %2：错 %3/%4 次（%5%），平均 %6 毫秒")
                 .arg(QChar(key->letter).toUpper())
                 .arg(QString::fromStdString(key->keyName))
                 .arg(k.wrong)
                 .arg(k.presses)
                 .arg(qRound(k.ErrorRate() * 100))
                 .arg(qRound(k.MeanMs()));
    QStringList instead;
    for (const records::KeyConfusion& c : heat_->ConfusedAs(key->letter))
      instead << QStringLiteral("%1 %2 次").arg(QChar(c.typed).toUpper()).arg(c.count);
    if (!instead.isEmpty())
      lines << QStringLiteral("常打成：") + instead.join(QStringLiteral("、"));
  } else if (key) {
    lines << QStringLiteral("%1 %2：%3")
                 .arg(QChar(key->letter).toUpper())
                 .arg(key->area)
                 .arg(QString::fromStdString(key->mnemonic));
  } else if (heat_) {
    lines << QStringLiteral("最近 %1 次中文测试的 %2 个编码字母：颜色越红错得越多")
                 .arg(heat_->tests)
                 .arg(heat_->letters);
  } else if (!hint_) {
    // Shown only when there is nothing else to say: no key, no heat and no hint.
    lines << QStringLiteral("指向一个键，看它的字根助记词");
  }
  return lines;
}

void RootKeyboardView::PaintStrip(QPainter& p) const {
  const QRect strip(0, learn::kStripTop, width(), learn::kStripHeight);
  p.fillRect(strip, QColor(255, 255, 255));
  p.setFont(Font(12));
  p.setPen(Qt::black);
  const QStringList lines = StripLines();
  int top = strip.top() + 2;
  for (int i = 0; i < lines.size(); ++i, top += 17) {
    const QRect line(6, top, width() - 12, 17);
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    // A short code is followed by its full code, faded.
    if (i == 0 && hint_ && hint_->fullCode != hint_->code) {
      // Measured with the font the line was drawn in, so the full code starts 12 pixels after its
      // end.
      const int used = p.fontMetrics().horizontalAdvance(lines[i]);
      p.setPen(kFadedText);
      p.drawText(line.adjusted(used + 12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("全码 %1").arg(QString::fromStdString(hint_->fullCode)));
      // Back to black, or the lines after the first would be faded as well.
      p.setPen(Qt::black);
    }
  }
}
