#pragma once
// A small dictionary with the peculiarities of the packaged one, and the exact table it must give.

#include <string>

namespace wubi_test {

inline const char* const kTinyDict =
    "# Wubi dictionary for tests\n"
    "---\n"
    "name: tiny\n"
    "columns:\n"
    "  - text\n"
    "  - code\n"
    "  - weight\n"
    "  - stem\n"
    "...\n"
    "\n"
    "㠭\taaaa\t6160\n"  // not in GBK
    "工\taaaa\t551000000\n"
    "恭恭敬敬\taaaa\t672000\n"
    "工\ta\t99454797\taa\n"  // one-letter code listed after a longer one
    "#戈\ta\t99454796\n"     // commented out
    "子\tbb\t5\n"            // equal weights keep the source order
    "了\tbb\t5\n"
    "溤\ticy\t999999999\n"  // outside GB2312, above the simplified word
    "汉\ticy\t131000000\ticy\n"
    "汉\ticy\t1\n"           // repeated word under the same code
    "乙\tnnll\n"             // no weight
    "T恤\tttnt\t30300000\n"  // a one-byte character
    "笔\tTTFN\t1\n"
    "笔\tttfnx\t1\n"
    "笔\tttfn\t97400000\n"
    "⒈\tzzd\t1000\n"  // symbol codes under z
    "χ\tzzxx\t450.5\n";

// Parts a, b, i, n and t hold entries; the others are empty.
inline std::string TinyTable() {
  std::string t;
  t += "\x01"
       "a"
       "\x01"
       "\xB9\xA4";  // a 工
  t += "\x04"
       "aaaa"
       "\x01"
       "\xB9\xA4";  // aaaa 工
  t += "\x04"
       "aaaa"
       "\x04"
       "\xB9\xA7\xB9\xA7\xBE\xB4\xBE\xB4";  // aaaa 恭恭敬敬
  t += "#";
  t += "\x02"
       "bb"
       "\x01"
       "\xD7\xD3";  // bb 子
  t += "\x02"
       "bb"
       "\x01"
       "\xC1\xCB";  // bb 了
  t += "#######";   // c..h
  t += "\x03"
       "icy"
       "\x01"
       "\xBA\xBA";  // icy 汉
  t += "\x03"
       "icy"
       "\x01"
       "\x9C\xD4";  // icy 溤
  t += "#####";     // j..m
  t += "\x04"
       "nnll"
       "\x01"
       "\xD2\xD2";  // nnll 乙
  t += "######";    // o..s
  t += "\x04"
       "ttfn"
       "\x01"
       "\xB1\xCA";  // ttfn 笔
  t += "######";    // u..z
  return t;
}

}  // namespace wubi_test
