#include "accounts/gbk_length_validator.h"

#include "platform/gbk.h"

namespace accounts {

GbkLengthValidator::GbkLengthValidator(std::size_t maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State GbkLengthValidator::validate(QString& input, int&) const {
  const std::string utf8 = input.toStdString();
  if (!gbk::EncodesInGbk(utf8)) return Invalid;
  // Over the limit the edit is refused whole, so the box keeps the text it had.
  return gbk::FromUtf8(utf8).size() <= maxBytes_ ? Acceptable : Invalid;
}

}  // namespace accounts
