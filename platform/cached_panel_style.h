#pragma once
// Line-edit panels drawn once and copied afterwards. The style draws a box's rounded, antialiased
// frame anew on every repaint of it, which costs more than the rest of the repaint; the boxes that
// repaint on every key (the code lookup window's box, the strip under the statistics) wear this
// style so that a repaint is a copy of the panel and the text over it.

#include <QPixmap>
#include <QProxyStyle>
#include <vector>

class CachedPanelStyle : public QProxyStyle {
 public:
  // One for the whole program, made on first use and gone with the application.
  static CachedPanelStyle* Instance();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

 private:
  // Everything a panel's look depends on.
  struct Look {
    QSize size;
    qreal ratio;
    unsigned state;
    int lineWidth, midLineWidth;
    unsigned features;
    qint64 palette;
    bool operator==(const Look&) const = default;
  };
  static constexpr std::size_t kKept = 8;  // a few boxes, each in a few states

  explicit CachedPanelStyle(QStyle* base);

  mutable std::vector<std::pair<Look, QPixmap>> panels_;  // the last used first
};
