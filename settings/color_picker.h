#pragma once
// A small button that shows its colour and lets the user choose another in the colour dialog.

#include <QPushButton>
#include <functional>
#include <optional>

#include "platform/color.h"

class ColorPicker : public QPushButton {
  Q_OBJECT
 public:
  // Asks for a colour starting from the current one; nothing when the user cancels.
  using Chooser = std::function<std::optional<Rgb>(Rgb current, QWidget* parent)>;

  ColorPicker(Chooser chooser, QWidget* parent = nullptr);

  Rgb Color() const { return color_; }
  void SetColor(Rgb color);

  // The toolkit's colour dialog.
  static std::optional<Rgb> AskWithColorDialog(Rgb current, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Choose();

  Chooser chooser_;
  Rgb color_ = 0;
};
