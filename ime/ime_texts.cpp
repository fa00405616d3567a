#include "ime/ime_texts.h"

namespace {

// GBK bytes written out, so no conversion runs when an engine is made.
ImeTexts MakeTexts() {
  ImeTexts texts;
  // " 英汉转换： Ctrl键"
  texts.hint = " \xD3\xA2\xBA\xBA\xD7\xAA\xBB\xBB\xA3\xBA Ctrl\xBC\xFC";
  // "五笔"
  texts.wubiCaption = "\xCE\xE5\xB1\xCA";
  // "英文"
  texts.englishCaption = "\xD3\xA2\xCE\xC4";
  // "中文符号"
  texts.chinesePunctuationCaption = "\xD6\xD0\xCE\xC4\xB7\xFB\xBA\xC5";
  // "英文符号"
  texts.englishPunctuationCaption = "\xD3\xA2\xCE\xC4\xB7\xFB\xBA\xC5";
  // "墨梭小子 2.1 <五笔>"
  texts.designTitle = "\xC4\xAB\xCB\xF3\xD0\xA1\xD7\xD3 2.1 <\xCE\xE5\xB1\xCA>";
  // " 墨梭小子 2.1 <五笔>  [ 英汉切换:Ctrl键 ]"
  texts.wubiTitle =
      " \xC4\xAB\xCB\xF3\xD0\xA1\xD7\xD3 2.1 <\xCE\xE5\xB1\xCA>  [ "
      "\xD3\xA2\xBA\xBA\xC7\xD0\xBB\xBB:Ctrl\xBC\xFC ]";
  // " Quorvin Dj 2.1 <英文>  [ 英汉切换:Ctrl键 ]"
  texts.englishTitle =
      " Quorvin Dj 2.1 <\xD3\xA2\xCE\xC4>  [ \xD3\xA2\xBA\xBA\xC7\xD0\xBB\xBB:Ctrl\xBC\xFC ]";
  // "关闭五笔输入法"
  texts.designSwitchCaption = "\xB9\xD8\xB1\xD5\xCE\xE5\xB1\xCA\xCA\xE4\xC8\xEB\xB7\xA8";
  // "关闭岚舟五笔1.0"
  texts.wubiSwitchCaption =
      "\xB9\xD8\xB1\xD5\xE1\xB0\xD6\xDB\xCE\xE5\xB1\xCA"
      "1.0";
  // "激活岚舟五笔1.0"
  texts.englishSwitchCaption =
      "\xBC\xA4\xBB\xEE\xE1\xB0\xD6\xDB\xCE\xE5\xB1\xCA"
      "1.0";
  return texts;
}

}  // namespace

const ImeTexts& GbkImeTexts() {
  static const ImeTexts texts = MakeTexts();
  return texts;
}
