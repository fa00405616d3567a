#pragma once
// The code table the build lays into the application directory, read once per test suite, and a
// character of the per-test detail as a code committed alone leaves it.

#include <gtest/gtest.h>

#include "ime/code_table.h"
#include "platform/files.h"
#include "records/test_detail.h"
#include "tests/support/gbk_text.h"

class ShippedTableTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    table_ = CodeTable::FromBytes(files::ReadWhole(MOSUO_KTQ_WB_PATH).value_or(""));
  }
  void SetUp() override { ASSERT_GT(table_.PartCount(), 0) << MOSUO_KTQ_WB_PATH; }
  static inline CodeTable table_;
};

// expected and typed are UTF-8; right when they are the same.
inline records::CharDetail Committed(const char* expected, const char* keys, const char* code,
                                     const char* typed) {
  records::CharDetail c;
  c.expected = G(expected);
  c.typed = G(typed);
  c.right = c.expected == c.typed;
  c.keys = keys;
  c.code = code;
  return c;
}
