// LogIn and the registration help: the login window's answers to the login button and Enter.
#include <QComboBox>
#include <QLineEdit>
#include <cstdio>

#include "accounts/login_window.h"
#include "accounts/password.h"
#include "accounts/user_store.h"
#include "platform/gbk.h"
#include "platform/qt_text.h"

namespace accounts {

namespace {

// The registration date: the day only, in at most 15 bytes.
std::string DateText(const DateTime& now) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year % 10000, now.month % 100,
                now.day % 100);
  return text;
}

}  // namespace

void LoginWindow::LogIn() {
  // The about box only shows the credits: Enter in its hidden boxes must not log anyone in.
  if (mode_ == Mode::About) return;
  hide();  // every path that goes back to the window shows it again
  session_.currentUser = std::string(gbk::Trim(ToGbk(userNameBox_->currentText())));
  if (session_.currentUser == BuiltInUserItem()) {
    // The built-in user needs no password and has no record.
    session_.currentUser = DefaultUserName();
    session_.registrationDate = NoRegistration();
    return Enter();
  }
  const std::string password = ToGbk(passwordBox_->text());
  if (session_.currentUser.empty() || password.empty()) {
    dialogs_.Message("请输入完整!!!", message_style::kOk, "注意:");
    return ReturnToWindow();
  }
  if (store_.FindByName(session_.currentUser)) {
    if (!CheckPassword(password)) return ReturnToWindow();
    return Enter();
  }
  if (dialogs_.Message("没有此用户,是否注册为新用户?", message_style::kInformationOkCancel,
                       "注意") != Answer::Ok) {
    return ReturnToWindow();
  }
  if (!Register(password)) return ReturnToWindow();
  Enter();
}

bool LoginWindow::CheckPassword(const std::string& password) {
  const std::optional<std::string> stored = store_.ReadField(Field::Pass);
  if (stored && VerifyPassword(*stored, password)) {
    session_.registrationDate = store_.ReadField(Field::Date).value_or(std::string());
    // A hash made with other costs (by an older or a newer library) gets today's.
    if (PasswordNeedsRehash(*stored)) {
      if (const std::optional<std::string> fresh = HashPassword(password))
        store_.WriteField(Field::Pass, *fresh);
    }
    return true;
  }
  dialogs_.Message("密码有误!\n如果你是要注册的话，此用户名已有。", message_style::kError, "注意:");
  store_.GoFirst();
  return false;
}

bool LoginWindow::Register(const std::string& password) {
  session_.registrationDate = DateText(clock_.Now());
  const std::optional<std::string> hash = HashPassword(password);
  if (hash && store_.AddRecord(session_.currentUser, *hash, session_.registrationDate)) {
    dialogs_.Message("注册成功！ \n欢迎加入墨梭小子俱乐部！", message_style::kInformation,
                     "祝贺你");
    return true;
  }
  dialogs_.Message("注册失败!", message_style::kInformation, "很遗憾");
  return false;
}

void LoginWindow::Enter() {
  // The store's current record is now this user's (or, for the default user, the first one).
  if (openMainWindow_) openMainWindow_(session_);
  close();
}

void LoginWindow::ReturnToWindow() {
  show();
}

void LoginWindow::ShowRegistrationHelp() {
  dialogs_.Message(
      "可直接输入用户名与密码,然后按‘登陆’注册并进入。\n"
      "  用户名：英文1－10个字符或汉字1－5个字符。 \n"
      "    密码：1－15个字符。\n"
      "\n"
      "也可以用默认用户‘岚舟’直接登陆，免密码。\n"
      "注意：非注册用户不能保存设置。",
      message_style::kInformation, "注册事项");
}

}  // namespace accounts
