#pragma once
// Who is logged in: filled by the login window, read by the main window for one login.

#include <string>

namespace accounts {

struct Session {
  std::string appDir;            // UTF-8 file-system path of the program's directory, ending in '/'
  std::string currentUser;       // GBK; DefaultUserName() for the built-in user
  std::string registrationDate;  // GBK; NoRegistration() for the built-in user
  // Where the user store and the record files are written, ending in '/'; empty: appDir.
  std::string dataDir;
};

inline const std::string& DataDir(const Session& session) {
  return session.dataDir.empty() ? session.appDir : session.dataDir;
}

// Fixed texts of the login state, as GBK bytes.
const std::string&
BuiltInUserItem();  // the first name of the list, which enters as the default user
const std::string& DefaultUserName();
const std::string& NoRegistration();
// Put into currentUser while no one is logged in; 13 bytes, so it can never be a user name.
const std::string& ChangeUserMarker();

inline bool IsDefaultUser(const Session& session) {
  return session.currentUser == DefaultUserName();
}

}  // namespace accounts
