/*
 * Shows the storage failure messages, with the file's path on a line of its own; write failures
 * are told once per StorageNotice, the store and the record files counted apart.
 */
#include "accounts/storage_notice.h"

namespace accounts {

namespace {
constexpr const char* kTitle = "注意:";
}

void TellStoreUnreadable(Dialogs& dialogs, const std::string& path) {
  dialogs.Message("用户资料文件无法读取：\n" + path +
                      "\n它已损坏，或不是本程序的用户资料文件。这个文件保持原样，不会被改动。\n"
                      "现在只能用默认用户‘岚舟’登陆，不能注册或登陆其他用户。",
                  message_style::kError, kTitle);
}

void StorageNotice::StoreWriteFailed(const std::string& path) {
  if (storeTold_) return;
  // Set before the message, so a further failure while it is open shows no second one.
  storeTold_ = true;
  dialogs_.Message("用户资料无法写入：\n" + path +
                       "\n磁盘可能已满，或文件夹不允许写入。原有的用户资料没有改动。",
                   message_style::kError, kTitle);
}

void StorageNotice::RecordWriteFailed(const std::string& path) {
  if (recordTold_) return;
  recordTold_ = true;
  dialogs_.Message("测试记录无法写入记录文件：\n" + path +
                       "\n磁盘可能已满，或文件夹不允许写入。原有的记录没有改动。",
                   message_style::kError, kTitle);
}

}  // namespace accounts
