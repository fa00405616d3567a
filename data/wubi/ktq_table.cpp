/*
 * Reads and writes the table of codes and words, held as 26 parts, one per first letter, with a
 * separator between them. An entry is a length byte, the code, a character count and the word at
 * two bytes per character. AppendEntry builds entries, PartReader decodes and checks those of one
 * part, and ReadTable splits the bytes and runs a reader over each part. Lookup then searches only
 * the part of the code's first letter.
 */
#include "data/wubi/ktq_table.h"

namespace ktq {

namespace {

bool IsLowerLetter(unsigned char b) {
  return b >= 'a' && b <= 'z';
}
bool IsLetter(unsigned char b) {
  return IsLowerLetter(b) || (b >= 'A' && b <= 'Z');
}

std::string At(std::size_t offset) {
  return " at byte " + std::to_string(offset);
}

}  // namespace

// Checks the byte ranges only, not whether a character is assigned to the pair.
bool IsDoubleByteGbk(std::string_view bytes) {
  if (bytes.empty() || bytes.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    auto trail = static_cast<unsigned char>(bytes[i + 1]);
    if (lead < 0x81 || lead > 0xFE) return false;
    if (trail < 0x40 || trail > 0xFE || trail == 0x7F) return false;
  }
  return true;
}

// Narrower than the GBK test: the bytes B0 A1 pass both, while 81 40 passes only that one.
bool IsGb2312(std::string_view word) {
  if (!IsDoubleByteGbk(word)) return false;
  for (std::size_t i = 0; i < word.size(); i += 2) {
    auto lead = static_cast<unsigned char>(word[i]);
    auto trail = static_cast<unsigned char>(word[i + 1]);
    if (lead < 0xA1 || lead > 0xF7 || trail < 0xA1) return false;
  }
  return true;
}

bool IsValidCode(std::string_view code) {
  if (code.empty() || code.size() > kMaxCodeLength) return false;
  for (char c : code)
    if (!IsLowerLetter(static_cast<unsigned char>(c))) return false;
  return true;
}

// The count is stored as one byte, hence the limit of 255. Values equal to the separator or to a
// letter are refused, so a count byte cannot be mistaken for either.
bool IsStorableWordLength(std::size_t characters) {
  return characters >= 1 && characters <= 255 &&
         characters != static_cast<unsigned char>(kPartSeparator) &&
         !IsLetter(static_cast<unsigned char>(characters));
}

// All checks come before the first append, so a refused entry leaves part unchanged. The caller
// must choose the part by first letter and put one-letter codes first, as PartReader demands both.
bool AppendEntry(std::string& part, std::string_view code, std::string_view word) {
  if (!IsValidCode(code) || !IsDoubleByteGbk(word)) return false;
  if (!IsStorableWordLength(word.size() / 2)) return false;
  part += static_cast<char>(code.size());
  part += code;
  part += static_cast<char>(word.size() / 2);
  part += word;
  return true;
}

PartReader::PartReader(std::string_view part, char letter) : part_(part), letter_(letter) {}

// The error is sticky: Next returns nothing from then on. As nullopt also marks the normal end,
// callers must look at error() after the loop.
std::optional<Entry> PartReader::Fail(std::string message) {
  error_ = std::move(message);
  return std::nullopt;
}

std::optional<Entry> PartReader::Next() {
  if (!error_.empty() || offset_ >= part_.size()) return std::nullopt;
  const std::size_t start = offset_;
  const auto codeLength = static_cast<unsigned char>(part_[start]);
  if (codeLength < 1 || codeLength > kMaxCodeLength)
    return Fail("code length " + std::to_string(codeLength) + At(start));
  // Covers the length byte, the code and the count byte, so the reads up to lengthAt stay inside
  // the part.
  if (part_.size() - start < 1u + codeLength + 1u) return Fail("entry cut short" + At(start));
  const std::string_view code = part_.substr(start + 1, codeLength);
  if (!IsValidCode(code)) return Fail("code is not lowercase letters" + At(start));
  if (code[0] != letter_)
    return Fail("code \"" + std::string(code) + "\" filed under '" + letter_ + "'" + At(start));
  if (codeLength == 1 && seenLongerCode_)
    return Fail("one-letter code after a longer code" + At(start));
  seenLongerCode_ = seenLongerCode_ || codeLength > 1;

  // For the code "ab" and a one-character word at offset 0, the count is at 3, the word at 4 and
  // the next entry at 6.
  const std::size_t lengthAt = start + 1 + codeLength;
  const auto characters = static_cast<unsigned char>(part_[lengthAt]);
  if (!IsStorableWordLength(characters))
    return Fail("word length byte " + std::to_string(characters) + At(lengthAt));
  const std::size_t wordAt = lengthAt + 1;
  if (part_.size() - wordAt < 2u * characters) return Fail("word cut short" + At(wordAt));
  const std::string_view word = part_.substr(wordAt, 2u * characters);
  if (!IsDoubleByteGbk(word)) return Fail("word is not double-byte GBK" + At(wordAt));
  offset_ = wordAt + word.size();
  return Entry{code, word};
}

// Scans the whole part and keeps table order. The validity check guarantees a lowercase first
// letter for Part; an invalid or unknown code gives an empty list.
std::vector<std::string_view> Table::Lookup(std::string_view code) const {
  std::vector<std::string_view> words;
  if (!IsValidCode(code)) return words;
  for (const Entry& entry : Part(code[0]))
    if (entry.code == code) words.push_back(entry.word);
  return words;
}

std::size_t Table::EntryCount() const {
  std::size_t count = 0;
  for (const auto& part : parts_) count += part.size();
  return count;
}

ReadResult ReadTable(std::string_view bytes) {
  ReadResult result;
  Table table;
  std::size_t partStart = 0;
  for (std::size_t i = 0; i < kPartCount; ++i) {
    const char letter = static_cast<char>('a' + i);
    const std::size_t end = bytes.find(kPartSeparator, partStart);
    const bool last = i + 1 == kPartCount;
    // Every part but the last needs a separator after it. Two separators in the whole input fail
    // at the third part with "only 3 of 26 parts".
    if (!last && end == std::string_view::npos) {
      result.error = "only " + std::to_string(i + 1) + " of 26 parts";
      return result;
    }
    if (last && end != std::string_view::npos) {
      result.error = "'#' inside part 'z' or more than 26 parts, at byte " + std::to_string(end);
      return result;
    }
    const std::string_view part =
        bytes.substr(partStart, last ? std::string_view::npos : end - partStart);
    PartReader reader(part, letter);
    while (auto entry = reader.Next()) table.parts_[i].push_back(*entry);
    // The loop above also stops at a faulty entry, and only this test tells that from the end of
    // the part. An empty part is accepted.
    if (!reader.error().empty()) {
      result.error = std::string("part '") + letter + "': " + reader.error();
      return result;
    }
    partStart = end + 1;
  }
  // Handed over only after all parts have passed, so a failed read does not deliver a half-filled
  // table.
  result.table = std::move(table);
  return result;
}

}  // namespace ktq
