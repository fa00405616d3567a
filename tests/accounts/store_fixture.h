#pragma once
// A store in a temporary directory, and helpers to look at it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/user_store.h"
#include "tests/support/temp_dir.h"

namespace accounts {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store_.Create(path_));
    ASSERT_TRUE(store_.Open(path_));
  }

  void Add(const std::string& name, const std::string& pass = "p", const std::string& date = "d") {
    ASSERT_TRUE(store_.AddRecord(name, pass, date)) << name;
  }

  // Every name from the first record on, as the login window lists them.
  static std::vector<std::string> Names(UserStore& store) {
    std::vector<std::string> names;
    for (store.GoFirst(); !store.PastEnd(); store.GoNext()) {
      names.push_back(store.ReadField(Field::Name).value_or("<unreadable>"));
    }
    return names;
  }

  std::string CurrentName() const { return store_.ReadField(Field::Name).value_or("<none>"); }

  TempDir dir_;
  std::string path_ = dir_.File("yh.ktq");
  UserStore store_;
};

}  // namespace accounts
