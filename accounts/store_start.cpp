#include "accounts/store_start.h"

#include "accounts/pending_change.h"
#include "accounts/storage_notice.h"
#include "accounts/user_store.h"
#include "platform/app_dirs.h"
#include "platform/files.h"

namespace accounts {

bool OpenStoreAtStart(UserStore& store, const std::string& dataDir, Dialogs& dialogs) {
  if (store.IsOpen()) return true;
  const std::string path = dataDir + "yh.ktq";
  const bool existed = files::Exists(path) && !files::IsDirectory(path);
  if (!files::Exists(path) && MakePrivateDirectory(dataDir)) store.Create(path);
  // A store that cannot be had leaves the default user alone in the list; one that is there but
  // cannot be read is kept untouched, and the user is told.
  if (!store.Open(path)) {
    if (existed) TellStoreUnreadable(dialogs, path);
    return false;
  }
  RecoverPendingChange(store, dataDir);
  store.GoFirst();
  return true;
}

}  // namespace accounts
