#pragma once
// imeStatusBar: the small floating frame that shows the input method's name, its two mode
// switches, the typed code and the candidates. It only shows what WubiEngine keeps; the window
// calls Refresh whenever the engine reports a change, and places and parents the frame.

#include <QFrame>

class QLabel;
class WubiEngine;

class ImeStatusBar : public QFrame {
  Q_OBJECT

 public:
  explicit ImeStatusBar(WubiEngine& engine, QWidget* parent = nullptr);

  // Shows the engine's status: captions, code, candidates and visibility.
  void Refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WubiEngine& engine_;
  QLabel* imeNameLabel_;
  QLabel* imeModeButton_;
  QLabel* punctuationModeButton_;
  QLabel* imeCodeLabel_;
  QWidget* imeCandidateText_;
};
