#pragma once
// The ways a window's command menu is opened by the pointer and the keyboard: the right button
// released over the window itself or over one of the named controls, and the keyboard's menu key
// or Shift+F10 wherever the focus is in the window. Right-clicks elsewhere (other controls, the
// labels) open nothing, the toolkit's own edit menus never show, and one request opens the menu
// once.

#include <QObject>
#include <QPoint>
#include <QVector>
#include <functional>

class QWidget;

class MenuTriggers : public QObject {
 public:
  // popUp shows the menu at a point of the screen and returns when it has closed.
  using PopUp = std::function<void(QPoint globalPos)>;

  MenuTriggers(QWidget* window, QVector<QWidget*> controls, PopUp popUp);

  // The point of the screen where a menu asked for by the keyboard opens: at the focus.
  static QPoint FocusPoint(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool RightButtonReleased(QObject* watched, QEvent* event);
  void PopUpAtFocus();

  QWidget* window_;
  QVector<QWidget*> controls_;
  PopUp popUp_;
};
