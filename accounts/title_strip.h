#pragma once
// The strip on which the login window's title pulses in shades of grey.

#include <QString>
#include <QWidget>

namespace accounts {

class TitleStrip : public QWidget {
  Q_OBJECT
 public:
  explicit TitleStrip(const QString& title, QWidget* parent = nullptr);
  // Draws the title in the grey whose red, green and blue are all level.
  void DrawTitle(int level);
  int Grey() const { return grey_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  int grey_ = 0;
};

}  // namespace accounts
