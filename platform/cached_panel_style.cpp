/*
 * Paints line-edit panels from a short list of pixmaps, looked up by everything in Look and kept
 * with the last used first. A panel not in the list is drawn once by the base style into a new
 * pixmap; other primitives go straight to the base style.
 */
#include "platform/cached_panel_style.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

CachedPanelStyle::CachedPanelStyle(QStyle* base) : QProxyStyle(base) {}

CachedPanelStyle* CachedPanelStyle::Instance() {
  // The QPointer turns null when qApp deletes the style, so a stale pointer is never returned.
  static QPointer<CachedPanelStyle> style;
  if (!style) {
    // The application's own style underneath, so a box looks as it would without this one.
    style = new CachedPanelStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(qApp);
  }
  return style;
}

void CachedPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  const QSize size = option->rect.size();
  // An empty size would give a null pixmap, which cannot be painted on.
  if (element != PE_PanelLineEdit || !frame || size.isEmpty() || !painter->device()) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const Look look{size,
                  painter->device()->devicePixelRatio(),
                  static_cast<unsigned>(option->state),
                  frame->lineWidth,
                  frame->midLineWidth,
                  static_cast<unsigned>(frame->features),
                  option->palette.cacheKey()};
  auto kept = std::find_if(panels_.begin(), panels_.end(),
                           [&look](const auto& panel) { return panel.first == look; });
  if (kept == panels_.end()) {
    // Held in device pixels: a 100 by 24 box at ratio 2 gets 200 by 48.
    QPixmap panel(size * look.ratio);
    panel.setDevicePixelRatio(look.ratio);
    panel.fill(Qt::transparent);
    // Drawn at the origin, so boxes of one look share a panel wherever they stand.
    QStyleOptionFrame atOrigin(*frame);
    atOrigin.rect = QRect(QPoint(0, 0), size);
    QPainter onPanel(&panel);
    QProxyStyle::drawPrimitive(element, &atOrigin, &onPanel, widget);
    onPanel.end();
    if (panels_.size() == kKept) panels_.pop_back();
    kept = panels_.insert(panels_.begin(), {look, std::move(panel)});
  } else if (kept != panels_.begin()) {
    // Brings the panel to the front and shifts those before it back by one: 0 1 2 3 becomes 3 0 1
    // 2.
    std::rotate(panels_.begin(), kept, kept + 1);
    kept = panels_.begin();
  }
  painter->drawPixmap(option->rect.topLeft(), kept->second);
}
