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
    bool sunken = false;     // an inward bevel; the caption moves a pixel down and right
    QColor backgroundEnd{};  // valid: the background shades from top to bottom into this
    friend bool operator==(const Look&, const Look&);
  };

  explicit LabelButton(const QString& caption, QWidget* parent = nullptr);

  void SetLooks(const Look& normal, const Look& highlighted);
  // A look for while the left button is held on the button; without one, pressing changes nothing.
  void SetPressedLook(const Look& pressed);
  // A look shown until the owner first sets the highlight either way (a design-time look).
  void SetInitialLook(const Look& initial);

  bool IsHighlighted() const { return highlighted_; }
  void SetHighlighted(bool on);
  bool IsPressed() const { return pressed_; }
  // The owner's rules may give the normal face back while the button still counts as held.
  void SetPressed(bool on);
  // The look in force now: pressed, initial, highlighted or normal.
  const Look& CurrentLook() const;

 signals:
  // The left button went up over the button after going down on it.
  void released();
  // The pointer moved over the button (with or without a button held).
  void hovered();
  // The left button went down on the button.
  void pressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Look normal_;
  Look highlightedLook_;
  Look pressedLook_;
  Look initialLook_;
  bool hasPressedLook_ = false;
  bool initialPending_ = false;
  bool highlighted_ = false;
  bool pressed_ = false;
};
