#pragma once
// The fixed texts of the input method.

#include <string>

// For the message box of a missing table (UTF-8, as message boxes take it).
inline constexpr const char* kCodeTableMissingMessage = "没找到五笔编码文件。";
inline constexpr const char* kCodeTableMissingTitle = "注意";
inline constexpr const char* kCodeTableFileName = "ktq.wb";

struct ImeTexts {
  std::string hint;  // written at (2, 2) of imeCandidateText
  std::string wubiCaption, englishCaption;
  std::string chinesePunctuationCaption, englishPunctuationCaption;
  std::string designTitle, wubiTitle, englishTitle;
  std::string designSwitchCaption, wubiSwitchCaption, englishSwitchCaption;
};

// All GBK.
const ImeTexts& GbkImeTexts();
