#include "ime/ime_texts.h"

#include "platform/gbk.h"

const ImeTexts& GbkImeTexts() {
  static const ImeTexts texts{
      .hint = gbk::FromUtf8(" 英汉转换： Ctrl键"),
      .wubiCaption = gbk::FromUtf8("五笔"),
      .englishCaption = gbk::FromUtf8("英文"),
      .chinesePunctuationCaption = gbk::FromUtf8("中文符号"),
      .englishPunctuationCaption = gbk::FromUtf8("英文符号"),
      .designTitle = gbk::FromUtf8("墨梭小子 2.1 <五笔>"),
      .wubiTitle = gbk::FromUtf8(" 墨梭小子 2.1 <五笔>  [ 英汉切换:Ctrl键 ]"),
      .englishTitle = gbk::FromUtf8(" Quorvin Dj 2.1 <英文>  [ 英汉切换:Ctrl键 ]"),
      .designSwitchCaption = gbk::FromUtf8("关闭五笔输入法"),
      .wubiSwitchCaption = gbk::FromUtf8("关闭岚舟五笔1.0"),
      .englishSwitchCaption = gbk::FromUtf8("激活岚舟五笔1.0"),
  };
  return texts;
}
