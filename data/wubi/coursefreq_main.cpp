// mosuo-coursefreq SOURCE.dict.yaml OUTPUT.cpp
// Ranks the dictionary's characters and two-character words by weight for the course ladder and
// writes them as a source file, so the program never ranks them at start-up.

#include <cstdio>
#include <string>

#include "data/wubi/course_frequency.h"
#include "data/wubi/dict_source.h"
#include "platform/files.h"

namespace {

// Enough for the ladder's 1,500 most frequent characters after the short codes, and its words.
constexpr std::size_t kMostChars = 3000;
constexpr std::size_t kMostWords = 1000;

int Fail(const std::string& what) {
  std::fprintf(stderr, "mosuo-coursefreq: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: mosuo-coursefreq SOURCE.dict.yaml OUTPUT.cpp");
  const std::string source = argv[1];
  const std::string output = argv[2];
  const auto text = files::ReadWhole(source);
  if (!text) return Fail(source + ": cannot read the file");
  const ktq::SourceReadResult read = ktq::ReadDictSource(*text);
  if (!read.error.empty()) return Fail(source + ": " + read.error);
  const ktq::FrequencyLists lists = ktq::RankByWeight(read.rows, kMostChars, kMostWords);
  if (lists.chars.size() < 2 * kMostChars || lists.words.size() < 4 * kMostWords)
    return Fail(source + ": too few characters or words for the course");
  if (!files::WriteWhole(output, ktq::FrequencySource(lists)))
    return Fail(output + ": cannot write the file");
  return 0;
}
