#pragma once
// A label that acts as a button: it runs its command when the left mouse button is released over
// it. Its look is normal or highlighted as its window's rules say (the window decides, since each
// family of buttons has its own hover rules), and optionally pressed while the left button is held.

#include <QColor>
#include <QLabel>
#include <QPixmap>

class LabelButton : public QLabel {
  Q_OBJECT
 public:
  struct Look {
    QColor text;        // invalid: the palette's text colour
    QColor background;  // invalid: no background of its own
    QPixmap picture;    // face drawn under the caption, stretched to the button; may be null
    bool raised = false;
    friend bool operator==(const Look&, const Look&);
  };

  explicit LabelButton(const QString& caption, QWidget* parent = nullptr);

  void SetLooks(const Look& normal, const Look& highlighted);
  // A look for while the left button is held on the button; without one, pressing changes nothing.
  void SetPressedLook(const Look& pressed);

  bool IsHighlighted() const { return highlighted_; }
  void SetHighlighted(bool on);
  bool IsPressed() const { return pressed_; }
  // The look in force now: pressed, highlighted or normal.
  const Look& CurrentLook() const;

 signals:
  // The left button went up over the button after going down on it.
  void released();
  // The pointer moved over the button (with or without a button held).
  void hovered();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Look normal_;
  Look highlightedLook_;
  Look pressedLook_;
  bool hasPressedLook_ = false;
  bool highlighted_ = false;
  bool pressed_ = false;
};
