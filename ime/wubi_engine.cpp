/*
 * Turns typed characters into edits of a pending code, committed words, or input passed on to the
 * box. HandleInputChar sorts out idle keys, candidate digits and Backspace before HandleWubiKey
 * sees the rest. codeLength and status_.codeText must change together, because both go to
 * ShowCandidates, which refills the candidates that CommitText is given. Changes to status_ are
 * announced through host_.StatusChanged after the fields are set.
 */
#include "ime/wubi_engine.h"

#include <algorithm>

#include "ime/ime_texts.h"
#include "ime/typing_recorder.h"

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kSpace = 32;

bool IsUpper(int ch) {
  return ch >= 'A' && ch <= 'Z';
}
bool IsLower(int ch) {
  return ch >= 'a' && ch <= 'z';
}
bool IsDigit(int ch) {
  return ch >= '0' && ch <= '9';
}

// A character code as text: one byte, or lead and trail byte of a double-byte character.
std::string CharText(int ch) {
  if (ch < 256) return std::string(1, static_cast<char>(ch));
  return {static_cast<char>((ch >> 8) & 0xFF), static_cast<char>(ch & 0xFF)};
}

}  // namespace

WubiEngine::WubiEngine(ImeHost& host) : host_(host) {
  status_.windowTitle = GbkImeTexts().designTitle;
  status_.imeSwitchCaption = GbkImeTexts().designSwitchCaption;
}

void WubiEngine::LoadCodeTable(CodeTable table) {
  table_ = std::move(table);
  WriteHint();
}

// The steps in their fixed order; the first one that answers ends the handling.
KeyAnswer WubiEngine::HandleInputChar(int ch) {
  if (recorder_) recorder_->KeyPressed(ch);
  PlayKeyClickIfOn();
  // Must come before ChooseCandidate: candidateCount keeps its value after a commit, so with
  // nothing pending a typed "1" would otherwise insert the last word again.
  if (PassesWhenIdle(ch)) return KeyAnswer::Deliver;
  if (ChooseCandidate(ch)) return KeyAnswer::Consume;
  if (ch == kBackspace) return HandleBackspace();
  // In English mode the box gets the character unchanged, and a code kept from Wubi mode is left
  // alone.
  if (inputMode_ != InputMode::Wubi) return KeyAnswer::NoAnswer;
  return HandleWubiKey(ch);
}

void WubiEngine::PlayKeyClickIfOn() {
  if (host_.KeyClickOn()) host_.PlayKeyClick();
}

bool WubiEngine::PassesWhenIdle(int ch) const {
  return state_.codeLength == 0 && (IsUpper(ch) || IsDigit(ch));
}

// Works in either input mode: a code kept through a switch to English can still be chosen from.
bool WubiEngine::ChooseCandidate(int ch) {
  // '3' gives 3 and takes candidates[2]; a letter falls outside 1 to candidateCount, which is at
  // most 5.
  int choice = ch - '0';
  if (state_.candidateCount < 1 || choice < 1 || choice > state_.candidateCount) return false;
  CommitText(state_.candidates[choice - 1]);
  return true;
}

KeyAnswer WubiEngine::HandleBackspace() {
  if (inputMode_ == InputMode::Wubi && state_.codeLength > 0) {
    RemoveCodeLetter();
    return KeyAnswer::Consume;
  }
  if (host_.InputText().empty() && host_.TypingLine() > 0) host_.ReopenPreviousLine();
  // Taken after a reopening, so the comparison knows what this Backspace removes there too.
  std::string_view text = host_.InputText();
  // Hands over the last two bytes, enough for one double-byte character; the min keeps the start
  // from going below zero when the box holds one byte or none.
  host_.SetInputTail(std::string(text.substr(text.size() - std::min<std::size_t>(2, text.size()))));
  return KeyAnswer::Deliver;
}

void WubiEngine::RemoveCodeLetter() {
  --state_.codeLength;
  if (state_.codeLength == 0) {
    status_.visible = false;
    ClearCandidateArea();
    status_.codeText.clear();
    host_.StatusChanged();
    return;
  }
  // Searching again for the shorter code brings back its own candidates: "abc" cut to "ab" offers
  // the words of "ab".
  status_.codeText.resize(state_.codeLength);
  ShowCandidates(state_.codeLength, status_.codeText);
}

KeyAnswer WubiEngine::HandleWubiKey(int ch) {
  if (ch == kSpace) return CommitOnSpace();
  // Both keys are swallowed even with no code pending.
  if (ch == kEsc || ch == kEnter) {
    CancelCode();
    return KeyAnswer::Consume;
  }
  // A four-letter code still pending has several candidates; any further key takes the first.
  if (state_.codeLength == 4) {
    // CommitText passes this flag to the recorder, so it is set only around this call; commits by
    // Space or digit report false. The key itself is then handled afresh: a fifth letter becomes
    // the first of the next code.
    commitByNextKey_ = true;
    CommitText(state_.candidates[0]);
    commitByNextKey_ = false;
  }
  if (IsLower(ch)) {
    AddCodeLetter(ch);
    return KeyAnswer::Consume;
  }
  if (ch > kSpace && punctuationMode_ == PunctuationMode::Chinese) return HandlePunctuation(ch);
  return KeyAnswer::NoAnswer;
}

KeyAnswer WubiEngine::CommitOnSpace() {
  if (state_.codeLength == 0) return KeyAnswer::Deliver;
  // Without a match candidates[0] is empty: Space then inserts nothing but still ends the code.
  CommitText(state_.candidates[0]);
  return KeyAnswer::Consume;
}

void WubiEngine::CancelCode() {
  state_.codeLength = 0;
  status_.codeText.clear();
  status_.visible = false;
  state_.candidateCount = 0;
  host_.StatusChanged();
}

void WubiEngine::AddCodeLetter(int ch) {
  status_.codeText += static_cast<char>(ch);
  ++state_.codeLength;
  // A fourth letter with fewer than two matches commits inside this call, so codeLength may be
  // back at 0 afterwards.
  ShowCandidates(state_.codeLength, status_.codeText);
}

KeyAnswer WubiEngine::HandlePunctuation(int ch) {
  if (!status_.codeText.empty()) {
    host_.Beep();  // the code stays; the character is dropped
    return KeyAnswer::Consume;
  }
  // A one-byte text makes CommitText look up the full-width replacement; without one the character
  // goes in as it is.
  CommitText(CharText(ch));
  return KeyAnswer::Consume;
}

void WubiEngine::ToggleInputMode() {
  const ImeTexts& texts = GbkImeTexts();
  if (inputMode_ == InputMode::Wubi) {
    inputMode_ = InputMode::English;
    status_.windowTitle = texts.englishTitle;
    status_.visible = false;
    status_.imeSwitchCaption = texts.englishSwitchCaption;
  } else {
    // A pending code and its candidates were kept and show again as they were.
    inputMode_ = InputMode::Wubi;
    status_.windowTitle = texts.wubiTitle;
    status_.visible = true;
    status_.imeSwitchCaption = texts.wubiSwitchCaption;
    if (status_.codeText.empty()) {
      status_.candidateArea = CandidateArea::Hint;
      status_.candidateText = texts.hint;
    }
  }
  host_.StatusChanged();
}

void WubiEngine::TogglePunctuationMode() {
  punctuationMode_ = punctuationMode_ == PunctuationMode::Chinese ? PunctuationMode::English
                                                                  : PunctuationMode::Chinese;
  host_.StatusChanged();
}

void WubiEngine::ShowStatusBar() {
  status_.visible = true;
  host_.StatusChanged();
}

void WubiEngine::HideStatusBar() {
  status_.visible = false;
  host_.StatusChanged();
}

void WubiEngine::WriteHint() {
  status_.candidateArea = CandidateArea::Hint;
  status_.candidateText = GbkImeTexts().hint;
  host_.StatusChanged();
}

std::string_view WubiEngine::ModeCaption() const {
  const ImeTexts& texts = GbkImeTexts();
  return inputMode_ == InputMode::Wubi ? texts.wubiCaption : texts.englishCaption;
}

std::string_view WubiEngine::PunctuationCaption() const {
  const ImeTexts& texts = GbkImeTexts();
  return punctuationMode_ == PunctuationMode::Chinese ? texts.chinesePunctuationCaption
                                                      : texts.englishPunctuationCaption;
}

// Does not announce the change; callers do so once their other fields are set.
void WubiEngine::ClearCandidateArea() {
  status_.candidateArea = CandidateArea::Cleared;
  status_.candidateText.clear();
}
