#pragma once
// The user store as the program finds it at start: made when missing, opened, and any account
// change that a power cut or a crash left half done (a rename, a deletion) finished or undone, so
// that the accounts and their record files agree before anyone logs in.

#include <string>

#include "platform/dialogs.h"

namespace accounts {

class UserStore;

// dataDir ends in "/". A store that is there but cannot be read is left untouched and the user is
// told. Returns whether the store is open.
bool OpenStoreAtStart(UserStore& store, const std::string& dataDir, Dialogs& dialogs);

}  // namespace accounts
