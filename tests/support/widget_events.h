#pragma once
// Mouse events delivered straight to a widget, so no event loop (and no timer) runs meanwhile.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint local,
                      Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons held = Qt::NoButton) {
  const QPointF globalPos = widget->mapToGlobal(QPointF(local));
  QMouseEvent event(type, QPointF(local), globalPos, button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

inline void Click(QWidget* widget, QPoint local = QPoint(2, 2)) {
  SendMouse(widget, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
}

inline void Hover(QWidget* widget, QPoint local = QPoint(2, 2)) {
  SendMouse(widget, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
}

// Typed characters, any script (QTest's key clicks only know ASCII).
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &release);
  }
}
