/*
 * Supplies the fixed login texts, each converted from UTF-8 to GBK on its first call and kept
 * until exit.
 */
#include "accounts/session.h"

#include "platform/gbk.h"

namespace accounts {

const std::string& BuiltInUserItem() {
  static const std::string text = gbk::FromUtf8("岚舟");
  return text;
}

const std::string& DefaultUserName() {
  static const std::string text = gbk::FromUtf8("默认用户");
  return text;
}

const std::string& NoRegistration() {
  static const std::string text = gbk::FromUtf8("无注册");
  return text;
}

// Six two-byte characters plus the digit make the 13 bytes.
const std::string& ChangeUserMarker() {
  static const std::string text = gbk::FromUtf8("～更改用户～1");
  return text;
}

}  // namespace accounts
