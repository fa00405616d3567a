#pragma once
// The painted keyboard of the root keyboard window: each letter key with its region colour, its
// key-name root and its other roots; the keys of a hint lit with their order; in the heat view
// each key coloured by its error rate. Only keys that change are repainted.

#include <QPixmap>
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "learn/key_heat.h"
#include "learn/key_hint.h"
#include "learn/key_places.h"
#include "learn/root_chart.h"

class RootKeyboardView : public QWidget {
  Q_OBJECT
 public:
  RootKeyboardView(const learn::RootChart& chart, QWidget* parent);

  // Lights keys in order (marks 1, 2, …) with what the hint is for; an empty hint clears them.
  void SetLit(const std::string& textUtf8, const std::optional<learn::KeyHint>& hint);
  const std::vector<std::string>& Lit() const { return lit_; }
  // The heat view on (with its figures) or off.
  void SetHeat(const std::optional<learn::HeatMap>& heat);
  bool HeatShown() const { return heat_.has_value(); }
  // What the strip under the keys says, line by line (also what the tests read).
  QStringList StripLines() const;
  QString HoveredKey() const { return QString::fromStdString(hovered_); }
  // The region the last paint covered, for the tests of partial repaints.
  QRegion LastPaintRegion() const { return lastPaint_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void PaintKey(QPainter& p, const learn::KeyBox& box);
  void DrawKey(QPainter& p, const learn::KeyBox& box) const;
  void PaintLetterKey(QPainter& p, QRect r, const learn::RootKey& key) const;
  void PaintStrip(QPainter& p) const;
  void UpdateKey(const std::string& key);
  void UpdateStrip();
  void SetHovered(const std::string& key);
  QColor HeatColour(char letter) const;

  const learn::RootChart& chart_;
  std::vector<std::string> lit_;
  std::string litText_;
  std::optional<learn::KeyHint> hint_;
  std::optional<learn::HeatMap> heat_;
  std::string hovered_;
  QRegion lastPaint_;
  // Each key as it looks unlit: a lit key is its picture with a frame and a mark on it, so that
  // lighting key after key while the learner types lays out no text.
  std::map<std::string, QPixmap> keyPictures_;
  std::map<std::pair<int, int>, QPixmap> litFrames_;  // by key size
  std::map<int, QPixmap> marks_;                      // by order
  QPixmap Picture(QSize size) const;
};
