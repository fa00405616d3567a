// A user store file from outside: whatever bytes "yh.ktq" holds, opening and using it must fail
// cleanly or work, never crash or hang. The bytes are opened in memory.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "accounts/password.h"
#include "accounts/user_store.h"

namespace {

void Use(accounts::UserStore& store, std::string_view probe) {
  int walked = 0;
  for (store.GoFirst(); !store.PastEnd() && walked < 1000; store.GoNext(), ++walked) {
    for (auto field : {accounts::Field::Name, accounts::Field::Pass, accounts::Field::Date,
                       accounts::Field::Set}) {
      store.ReadField(field);
    }
  }
  if (store.FindByName(probe)) {
    const std::optional<std::string> pass = store.ReadField(accounts::Field::Pass);
    // Hashes with other cost parameters are refused before any work is done.
    if (pass) accounts::VerifyPassword(*pass, "pw");
  }
  const accounts::UserStore::Position mine = store.CurrentPosition();
  store.WriteField(accounts::Field::Set, probe);
  store.AddRecord(probe, "hash", "2026-12-13");
  store.GoToPosition(mine);
  store.DeleteCurrent();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  accounts::UserStore store;
  if (store.OpenBytes(bytes)) Use(store, bytes.substr(0, 10));
  store.Close();
  return 0;
}
