#pragma once
// "编码卡片": the code cards shown before the weak-character drill starts. Any key (not a lone
// modifier) puts them away and the drill begins.

#include <QDialog>
#include <vector>

#include "learn/code_card.h"

class CodeCardsDialog : public QDialog {
  Q_OBJECT
 public:
  CodeCardsDialog(std::vector<learn::CodeCard> cards, QWidget* parent);

  const std::vector<learn::CodeCard>& Cards() const { return cards_; }
  // What a card says, line by line: the character and its code, then one line per key.
  static QStringList CardLines(const learn::CodeCard& card);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PaintCard(QPainter& p, QRect r, const learn::CodeCard& card) const;

  std::vector<learn::CodeCard> cards_;
};
