/*
 * Checks how a user name in GBK becomes a record file name in UTF-8: plain names keep their text
 * plus .jl, while others get a leading % and %XX escapes so that they stay one entry inside jl.
 * ExpectInsideJl tests the result for a single name, and the map-based tests record which name
 * first produced each file, so that two names sharing one are reported as a pair. Show makes raw
 * bytes readable in those messages.
 */
#include "records/record_file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/gbk_text.h"

namespace {

std::string Show(const std::string& name) {
  std::string shown;
  // The bytes must be unsigned: a negative char widens to int, and %02X would print 0x81 as
  // FFFFFF81, which the buffer would cut to \xFF.
  for (unsigned char b : name) {
    char hex[5];
    std::snprintf(hex, sizeof hex, b < 32 || b >= 127 ? "\\x%02X" : "%c", b);
    shown += hex;
  }
  return "\"" + shown + "\"";
}

// The file must be a plain visible entry directly inside appDir/jl.
void ExpectInsideJl(const std::string& name) {
  std::string file = records::RecordFileName(name);
  EXPECT_EQ(file.find('/'), std::string::npos) << Show(name) << " -> " << file;
  EXPECT_NE(file.front(), '.') << Show(name) << " -> " << file;
  EXPECT_TRUE(file.ends_with(".jl")) << Show(name) << " -> " << file;
  EXPECT_EQ(file.find('\0'), std::string::npos) << Show(name);
  // Normalising resolves any .. left in the name, so a path that climbs out of jl shows up here.
  std::filesystem::path path(records::RecordFilePath("/app", name));
  EXPECT_EQ(path.lexically_normal().parent_path(), "/app/jl") << Show(name) << " -> " << path;
}

TEST(RecordFileName, SafeNamesKeepTheirFamiliarFiles) {
  const std::pair<const char*, const char*> cases[] = {
      {"默认用户", "默认用户.jl"}, {"bob", "bob.jl"},     {"张三", "张三.jl"}, {"a.b", "a.b.jl"},
      {"a%b", "a%b.jl"},           {"a%2Fb", "a%2Fb.jl"}, {"x y", "x y.jl"},   {"a.", "a..jl"},
  };
  for (auto [name, file] : cases) EXPECT_EQ(records::RecordFileName(G(name)), file) << name;
}

TEST(RecordFileName, HostileNamesStayInsideJl) {
  // The literal is split after \x01 because a following b would be read as one more hex digit.
  const std::string hostile[] = {"../x", "a/b",   "..",   ".hidden",  std::string("a\x01", 2) + "b",
                                 "a\\b", "",      "/",    ".",        "%",
                                 "%2F",  "a\x7F", "\xFF", "\x81",     "x/../../etc/passwd",
                                 "....", "..%2F", "\n",   "x\\..\\y", "\x80/",
                                 "\xA1/"};
  for (const std::string& name : hostile) ExpectInsideJl(name);
  EXPECT_EQ(records::RecordFileName(""), "%.jl");
  // One unsafe byte marks the whole name: a % goes in front, then each . and / here becomes its
  // hex code, so ../x gives % %2E %2E %2F x.
  EXPECT_EQ(records::RecordFileName("../x"), "%%2E%2E%2Fx.jl");
  EXPECT_EQ(records::RecordFileName(G("张/三")), "%张%2F三.jl");
}

// The name a%2Fb keeps the file a%2Fb.jl, so a/b must not land there; the list sets names beside
// their own escaped forms to catch that.
TEST(RecordFileName, HostileAndLookAlikeNamesNeverShareAFile) {
  const std::string names[] = {
      "../x",       "a/b",    "..",    ".hidden",  std::string("a\x01", 2) + "b",
      "a\\b",       "",       "a%2Fb", "%a%2Fb",   "%%2E%2E%2Fx",
      "%2E%2E%2Fx", "%",      "%25",   "a%5Cb",    ".",
      "%2E",        "a\x7F",  "a%7F",  "\xFF",     "\xFE",
      "\x81",       "\x81 ",  "a\x81", G("张/三"), "%" + G("张/三"),
      "\x80/",      "\x80%2F"};
  std::map<std::string, std::string> owner;
  for (const std::string& name : names) {
    auto [it, added] = owner.emplace(records::RecordFileName(name), name);
    EXPECT_TRUE(added) << Show(name) << " and " << Show(it->second) << " both map to " << it->first;
  }
}

// Every name of up to two bytes, and three-byte names from the bytes that matter, must give a
// distinct file inside "jl".
TEST(RecordFileName, ShortNamesExhaustivelyDistinctAndInside) {
  std::map<std::string, std::string> owner;
  // An ASSERT in the lambda leaves only this call; the loops go on with the next name.
  auto check = [&](const std::string& name) {
    std::string file = records::RecordFileName(name);
    ASSERT_TRUE(file.find('/') == std::string::npos && file.front() != '.') << Show(name);
    auto [it, added] = owner.emplace(file, name);
    ASSERT_TRUE(added) << Show(name) << " and " << Show(it->second) << " both map to " << file;
  };
  check("");
  for (int a = 0; a < 256; ++a) {
    check(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) check({static_cast<char>(a), static_cast<char>(b)});
  }
  const unsigned char interesting[] = {'.',  '/',  '\\', '%',  '2',  'F',  'E',  'a', 0x01,
                                       0x7F, 0x80, 0x81, 0xA1, 0xB0, 0xD5, 0xFF, 0x40};
  for (unsigned char a : interesting)
    for (unsigned char b : interesting)
      for (unsigned char c : interesting)
        check({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
}

TEST(RecordFilePath, JoinsWithOrWithoutTrailingSlash) {
  EXPECT_EQ(records::RecordFilePath("/opt/app/", "bob"), "/opt/app/jl/bob.jl");
  EXPECT_EQ(records::RecordFilePath("/opt/app", "bob"), "/opt/app/jl/bob.jl");
  EXPECT_EQ(records::RecordDirectory("/opt/app/"), "/opt/app/jl");
}

}  // namespace
