// Finding the words of a code and putting committed text into the input box.
#include <algorithm>

#include "ime/byte_search.h"
#include "ime/punctuation.h"
#include "ime/typing_recorder.h"
#include "ime/wubi_engine.h"

namespace {

// The bytes [from, from + count) of text, cut at its end; empty when from lies past it.
std::string_view Slice(std::string_view text, std::size_t from, std::size_t count) {
  if (from >= text.size()) return {};
  return text.substr(from, count);
}

}  // namespace

void WubiEngine::ShowCandidates(int keyCount, const std::string& code) {
  if (keyCount == 1) {
    unsigned char letter = code.empty() ? 0 : static_cast<unsigned char>(code[0]);
    state_.codeTablePartIndex = letter - 96;
    const char oneLetter[2] = {1, static_cast<char>(letter)};
    std::size_t pos = FindBytes(table_.Part(state_.codeTablePartIndex), {oneLetter, 2}, 0);
    state_.codeSearchStart = pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
    status_.visible = true;
  }
  ClearCandidateArea();
  FindCandidates(keyCount, code);
  host_.StatusChanged();
  if (keyCount == 4 && state_.candidateCount < 2) CommitText(state_.candidates[0]);
}

// Plain byte search in the part of the first letter. The length byte in front of the letters makes
// the match exact: "ab" never finds the entries of "abc".
void WubiEngine::FindCandidates(int keyCount, const std::string& code) {
  std::string_view part = table_.Part(state_.codeTablePartIndex);
  std::string pattern(1, static_cast<char>(keyCount));
  pattern += code;
  std::size_t match = std::string_view::npos;
  if (keyCount == 1) {
    if (state_.codeSearchStart > 0) match = static_cast<std::size_t>(state_.codeSearchStart - 1);
  } else if (keyCount > 1) {
    // Without a one-letter entry the search starts at the beginning of the part.
    match =
        FindBytes(part, pattern, static_cast<std::size_t>(std::max(state_.codeSearchStart - 1, 0)));
  }
  int found = 0;
  for (; found < 5 && match != std::string_view::npos; ++found) {
    std::size_t lengthByte = match + static_cast<std::size_t>(keyCount) + 1;
    std::size_t wordLength =
        lengthByte < part.size() ? static_cast<unsigned char>(part[lengthByte]) : 0;
    std::string_view word = Slice(part, lengthByte + 1, 2 * wordLength);
    // A table cut short inside a word yields only its whole double-byte characters.
    word = word.substr(0, word.size() & ~std::size_t{1});
    state_.candidates[found].assign(word);
    status_.candidateText += ' ';
    status_.candidateText += static_cast<char>('1' + found);
    status_.candidateText += '.';
    status_.candidateText += word;
    status_.candidateText += ' ';
    match = FindBytes(part, pattern, lengthByte);
  }
  state_.candidateCount = found;
  if (found == 0) {
    state_.candidates[0].clear();
    ClearCandidateArea();
  } else {
    status_.candidateArea = CandidateArea::Row;
  }
}

void WubiEngine::CommitText(std::string text) {
  if (text.size() == 1) {
    std::string replacement = PunctuationReplacement(
        static_cast<unsigned char>(text[0]), state_.doubleQuoteToggle, state_.singleQuoteToggle);
    if (replacement.empty()) {
      host_.InsertText(text);
      return;
    }
    text = std::move(replacement);
  } else {
    if (recorder_) recorder_->CodeCommitted(status_.codeText, text, commitByNextKey_);
    EndComposition();
  }
  InsertIntoBox(text);
}

// candidateCount keeps its value; it only counts while a code is pending.
void WubiEngine::EndComposition() {
  state_.codeLength = 0;
  status_.visible = false;
  ClearCandidateArea();
  status_.codeText.clear();
  host_.StatusChanged();
}

// Decided once, before the first insertion: the comparison that runs inside each insertion may
// finish the line and move typingColumn, and the rest of the word then goes on the next line.
void WubiEngine::InsertIntoBox(std::string_view text) {
  if (text.empty()) return;
  long long needed = host_.TypingColumn() + 2 * static_cast<long long>(text.size());
  if (needed <= static_cast<long long>(host_.InputMaxLength())) {
    host_.InsertText(text);
    return;
  }
  for (std::size_t at = 0; at < text.size(); at += 2) host_.InsertText(Slice(text, at, 2));
}
