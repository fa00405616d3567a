#pragma once
// Where GBK text meets the toolkit: captions and label texts.

#include <QString>
#include <string>
#include <string_view>

#include "platform/gbk.h"

inline QString ToQString(std::string_view gbkText) {
  return QString::fromStdString(gbk::ToUtf8(gbkText));
}

inline std::string ToGbk(const QString& text) {
  return gbk::FromUtf8(text.toStdString());
}
