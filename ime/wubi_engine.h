#pragma once
// The built-in Wubi input method: turns the characters typed into inputBox into codes,
// candidates and committed words, and maps ASCII punctuation to full-width punctuation.
// The window turns key events into calls here and shows the status this engine keeps.

#include <array>
#include <string>
#include <string_view>

#include "ime/code_table.h"
#include "ime/ime_host.h"

class TypingRecorder;

// How a typed character goes on: swallowed here, or passed to inputBox (with or without an
// answer; both let the box receive it unchanged).
enum class KeyAnswer { Consume, Deliver, NoAnswer };

enum class InputMode { Wubi, English };
enum class PunctuationMode { Chinese, English };

struct ImeState {
  int codeLength = 0;          // code letters pending, 0 to 4; 0 = nothing pending
  int codeTablePartIndex = 0;  // 1 to 26: part of the pending code's first letter
  int codeSearchStart = 0;     // 1-based position of the one-letter entry in that part, 0 = none
  std::array<std::string, 5> candidates;  // words offered, in file order
  int candidateCount = 0;                 // 0 to 5
  int doubleQuoteToggle = 0;              // 0 or 2: next double quote opens or closes
  int singleQuoteToggle = 0;              // 0 or 2: next single quote opens or closes
};

// What imeCandidateText shows.
enum class CandidateArea { Cleared, Hint, Row };

// What the status bar and the window show of the input method. Texts are GBK.
struct ImeStatus {
  bool visible = true;   // imeStatusBar shown
  std::string codeText;  // imeCodeLabel: the typed code letters
  CandidateArea candidateArea = CandidateArea::Cleared;
  std::string candidateText;     // the hint, or " 1.word  2.word …" from the left edge
  std::string windowTitle;       // title of MainWindow
  std::string imeSwitchCaption;  // caption of imeSwitchItem
};

class WubiEngine {
 public:
  explicit WubiEngine(ImeHost& host);

  // Takes the table (empty when the file was missing) and writes the hint.
  void LoadCodeTable(CodeTable table);

  KeyAnswer HandleInputChar(int ch);
  void ShowCandidates(int keyCount, const std::string& code);
  void CommitText(std::string text);
  void ToggleInputMode();
  void TogglePunctuationMode();

  // For the window's own test start, end and text choice.
  void ShowStatusBar();
  void HideStatusBar();
  void WriteHint();  // " 英汉转换： Ctrl键" at (2, 2) of imeCandidateText

  InputMode Mode() const { return inputMode_; }
  PunctuationMode Punctuation() const { return punctuationMode_; }
  std::string_view ModeCaption() const;         // imeModeButton: "五笔" or "英文"
  std::string_view PunctuationCaption() const;  // punctuationModeButton: "中文符号" or "英文符号"
  const ImeState& State() const { return state_; }
  const ImeStatus& Status() const { return status_; }
  const CodeTable& Table() const { return table_; }
  // Told of every key and every commit from a code; null: nobody listens.
  void SetRecorder(TypingRecorder* recorder) { recorder_ = recorder; }

 private:
  void PlayKeyClickIfOn();
  bool PassesWhenIdle(int ch) const;
  bool ChooseCandidate(int ch);
  KeyAnswer HandleBackspace();
  void RemoveCodeLetter();
  KeyAnswer HandleWubiKey(int ch);
  KeyAnswer CommitOnSpace();
  void CancelCode();
  void AddCodeLetter(int ch);
  KeyAnswer HandlePunctuation(int ch);

  void FindCandidates(int keyCount, const std::string& code);
  void EndComposition();
  void InsertIntoBox(std::string_view text);
  void ClearCandidateArea();

  ImeHost& host_;
  CodeTable table_;
  ImeState state_;
  ImeStatus status_;
  InputMode inputMode_ = InputMode::Wubi;
  PunctuationMode punctuationMode_ = PunctuationMode::Chinese;
  TypingRecorder* recorder_ = nullptr;
  bool commitByNextKey_ = false;  // a key past a pending four-letter code commits it
};
