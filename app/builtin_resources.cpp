#include "app/builtin_resources.h"

#include <map>

namespace builtin {

namespace {

std::map<std::string, std::string, std::less<>>& Store() {
  static std::map<std::string, std::string, std::less<>> store;
  return store;
}

}  // namespace

void SetResource(std::string_view name, std::string bytes) {
  Store().insert_or_assign(std::string(name), std::move(bytes));
}

const std::string* Resource(std::string_view name) {
  const auto& store = Store();
  const auto it = store.find(name);
  return it == store.end() ? nullptr : &it->second;
}

void ClearResources() {
  Store().clear();
}

}  // namespace builtin
