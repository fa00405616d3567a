#pragma once
// Limits an edit box to a number of GBK bytes, the way the store measures its fields: an edit that
// would take the text past the limit is refused, and so are characters GBK cannot hold.

#include <QValidator>
#include <cstddef>

namespace accounts {

class GbkLengthValidator : public QValidator {
  Q_OBJECT
 public:
  GbkLengthValidator(std::size_t maxBytes, QObject* parent = nullptr);
  State validate(QString& input, int& pos) const override;

 private:
  std::size_t maxBytes_;
};

}  // namespace accounts
