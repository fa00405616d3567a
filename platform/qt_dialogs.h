#pragma once
// The real questions and messages: Qt message boxes and the open-file dialog.

#include <QPointer>
#include <QWidget>

#include "platform/dialogs.h"

class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  Answer Message(const std::string& text, int style, const std::string& title) override;
  std::optional<std::string> OpenFile(const std::string& title, const std::string& filter) override;
  void Beep() override;

 private:
  QPointer<QWidget> parent_;
};

// "描述|*.ext|描述2|*.b" becomes "描述 (*.ext);;描述2 (*.b)".
QString ToQtFileFilter(const std::string& filter);
