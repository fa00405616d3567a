#include "settings/settings_text.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "tests/support/gbk_text.h"

namespace {

// Elements written with "■" in UTF-8 for readability, turned into the stored GBK text.
std::string Text(const char* utf8) {
  return G(utf8);
}

UserSettings Defaults() {
  return DefaultUserSettings();
}

TEST(SettingsText, TheDefaultsGiveTheKnownText) {
  std::string text = FormatSettingsText(Defaults());
  EXPECT_EQ(gbk::ToUtf8(text),
            "16772829■8388608■14741756■16768511■189■中文一■5■1■默认■自助餐■普通■1");
  EXPECT_EQ(text.size(), 79u);
  UserSettings back = ParseSettingsText(text);
  EXPECT_EQ(FormatSettingsText(back), text);
}

TEST(SettingsText, AllTwelveElementsRoundTrip) {
  struct Case {
    const char* name;
    UserSettings settings;
  };
  UserSettings a = Defaults();
  a.displayTextColor = MakeRgb(1, 2, 3);
  a.correctTextColor = 0;
  a.correctBackColor = 0xFFFFFF;
  a.typedTextColor = MakeRgb(255, 215, 255);
  a.errorBackColor = MakeRgb(0, 0, 255);
  a.testKind = G("英文");
  a.minutes = "12";
  a.keyClick = false;
  a.musicFile = G("/home/张三/音乐/歌.MP3");
  a.customCaption = G("/home/张三/文章 一.txt");
  a.skinName = G("木材");
  a.music = false;
  UserSettings b = Defaults();
  b.testKind = G("自助餐");
  b.musicFile = G("/a/■b■/c■.Mid");  // the separator itself inside a path
  b.customCaption = G("/x/\x1B■\x1Bs.txt");
  b.skinName = G("黑金");
  UserSettings c = Defaults();
  c.testKind = "";  // an empty text kind is kept: it loads as the English text
  c.musicFile = "";
  for (const Case& k : {Case{"every element changed", a}, Case{"separators in paths", b},
                        Case{"empty elements", c}}) {
    SCOPED_TRACE(k.name);
    const UserSettings& s = k.settings;
    const std::string text = FormatSettingsText(s);
    UserSettings back = ParseSettingsText(text);
    EXPECT_EQ(back.displayTextColor, s.displayTextColor);
    EXPECT_EQ(back.correctTextColor, s.correctTextColor);
    EXPECT_EQ(back.correctBackColor, s.correctBackColor);
    EXPECT_EQ(back.typedTextColor, s.typedTextColor);
    EXPECT_EQ(back.errorBackColor, s.errorBackColor);
    EXPECT_EQ(gbk::ToUtf8(back.testKind), gbk::ToUtf8(s.testKind));
    EXPECT_EQ(back.minutes, s.minutes);
    EXPECT_EQ(back.keyClick, s.keyClick);
    EXPECT_EQ(gbk::ToUtf8(back.musicFile), gbk::ToUtf8(s.musicFile));
    EXPECT_EQ(gbk::ToUtf8(back.customCaption), gbk::ToUtf8(s.customCaption));
    EXPECT_EQ(gbk::ToUtf8(back.skinName), gbk::ToUtf8(s.skinName));
    EXPECT_EQ(back.music, s.music);
    EXPECT_EQ(FormatSettingsText(back), text);
  }
}

TEST(SettingsText, TheDurationIsStoredWithoutItsSpaces) {
  UserSettings s = Defaults();
  s.minutes = " 12 ";
  EXPECT_EQ(ParseSettingsText(FormatSettingsText(s)).minutes, "12");
}

TEST(SettingsText, ABrokenCharacterBeforeTheDurationsSpacesWritesBackTheSame) {
  // 0xFF pairs with the space after it as one (broken) character; once the spaces are gone it
  // dangles and goes too. Found by fuzzing: the first write kept it, the second did not.
  for (const std::string minutes : {"2\xFF ", "2\xFF\xFF\xFF    ", "\xFF \xFF ", " 3\xD5 \xFF"}) {
    UserSettings s = Defaults();
    s.minutes = minutes;
    const std::string text = FormatSettingsText(s);
    EXPECT_EQ(FormatSettingsText(ParseSettingsText(text)), text) << testing::PrintToString(minutes);
  }
}

// What each kind of stored text reads as.
TEST(SettingsText, DamagedAndUnusualTextsRead) {
  struct Case {
    const char* stored;  // UTF-8, "■" as the separator
    Rgb display, correctText, typed, errorBack;
    const char* testKind;
    const char* minutes;
    bool keyClick;
    const char* musicFile;
    const char* caption;
    const char* skin;
    bool music;
  };
  const Rgb dd = MakeRgb(221, 238, 255), dc = MakeRgb(0, 0, 128), dt = MakeRgb(255, 221, 255),
            de = MakeRgb(189, 0, 0);
  const Case cases[] = {
      // Fewer than twelve: the missing ones take their defaults.
      {"255■x", 255, dc, dt, de, "中文一", "5", true, "默认", "自助餐", "普通", true},
      {"1■2■3■4■5■中文二■7", 1, 2, 4, 5, "中文二", "7", true, "默认", "自助餐", "普通", true},
      // Present but empty elements follow their own rules; an empty caption stays "自助餐".
      {"■■■■■■■■■■■", dd, dc, dt, de, "", "", false, "", "自助餐", "", false},
      // More than twelve: the extra ones are ignored, the twelfth reads alone.
      {"1■2■3■4■5■英文■9■1■默认■自助餐■普通■1■extra■more", 1, 2, 4, 5, "英文", "9", true, "默认",
       "自助餐", "普通", true},
      // Colours that are no numbers, negative, fractional or beyond 24 bits keep the defaults.
      {"abc■-5■1.5■16777216■ 77 ■中文一■5■1■默认■自助餐■普通■1", dd, dc, dt, 77, "中文一", "5",
       true, "默认", "自助餐", "普通", true},
      {"16777215■0■0■0■0■中文一■5■1■默认■自助餐■普通■", 16777215, 0, 0, 0, "中文一", "5", true,
       "默认", "自助餐", "普通", false},
      // Anything but "1" turns the switches off.
      {"1■2■3■4■5■中文一■5■yes■默认■自助餐■普通■11", 1, 2, 4, 5, "中文一", "5", false, "默认",
       "自助餐", "普通", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored);
    UserSettings s = ParseSettingsText(Text(k.stored));
    EXPECT_EQ(s.displayTextColor, k.display);
    EXPECT_EQ(s.correctTextColor, k.correctText);
    EXPECT_EQ(s.typedTextColor, k.typed);
    EXPECT_EQ(s.errorBackColor, k.errorBack);
    EXPECT_EQ(gbk::ToUtf8(s.testKind), k.testKind);
    EXPECT_EQ(s.minutes, k.minutes);
    EXPECT_EQ(s.keyClick, k.keyClick);
    EXPECT_EQ(gbk::ToUtf8(s.musicFile), k.musicFile);
    EXPECT_EQ(gbk::ToUtf8(s.customCaption), k.caption);
    EXPECT_EQ(gbk::ToUtf8(s.skinName), k.skin);
    EXPECT_EQ(s.music, k.music);
  }
}

// "啊" is B0 A1 and "雳" is F6 A8: together they hold the bytes A1 F6, which are not a separator
// because they do not start a character.
TEST(SettingsText, SeparatorBytesAcrossTwoCharactersDoNotSplit) {
  const std::string path = G("/音乐/啊雳.mid");
  ASSERT_NE(path.find(kSettingsSeparator), std::string::npos);
  UserSettings s = Defaults();
  s.musicFile = path;
  const std::string text = FormatSettingsText(s);
  EXPECT_EQ(text.find("\x1B"), std::string::npos);  // nothing to escape
  UserSettings back = ParseSettingsText(text);
  EXPECT_EQ(back.musicFile, path);
  EXPECT_EQ(gbk::ToUtf8(back.customCaption), "自助餐");
  EXPECT_TRUE(back.music);
}

TEST(SettingsText, TheEscapeLeavesOldTextsAlone) {
  struct Case {
    std::string element, escaped;
  };
  const Case cases[] = {
      {G("/a/b.mid"), G("/a/b.mid")}, {G("/a■b"), "/a\x1Bsb"}, {"\x1B", "\x1B\x1B"},
      {"\x1Bs", "\x1B\x1Bs"},         {G("■■"), "\x1Bs\x1Bs"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(EscapeSettingsElement(k.element), k.escaped) << gbk::ToUtf8(k.element);
    EXPECT_EQ(UnescapeSettingsElement(k.escaped), k.element) << gbk::ToUtf8(k.element);
  }
  // An ESC that starts no escape (never written by the program) is kept as it is.
  EXPECT_EQ(UnescapeSettingsElement("a\x1Bx"), "a\x1Bx");
  EXPECT_EQ(UnescapeSettingsElement("a\x1B"), "a\x1B");
}

TEST(SettingsText, ALongTextIsNeverCut) {
  UserSettings s = Defaults();
  s.musicFile = "/" + std::string(150, 'm') + ".mid";
  s.customCaption = "/" + std::string(150, 'c') + ".txt";
  const std::string text = FormatSettingsText(s);
  EXPECT_GT(text.size(), 210u);
  UserSettings back = ParseSettingsText(text);
  EXPECT_EQ(back.musicFile, s.musicFile);
  EXPECT_EQ(back.customCaption, s.customCaption);
  EXPECT_EQ(gbk::ToUtf8(back.skinName), "普通");
  EXPECT_TRUE(back.music);
}

TEST(SettingsText, ADanglingLeadByteNeverSwallowsASeparator) {
  // A text cut in the middle of a character: the half character is dropped, and writing the
  // settings back gives a text that reads the same.
  std::string cut = "1" + std::string(kSettingsSeparator) + "2" + std::string(kSettingsSeparator) +
                    G("中").substr(0, 1);
  UserSettings once = ParseSettingsText(cut);
  EXPECT_EQ(once.correctTextColor, 2u);
  const std::string text = FormatSettingsText(once);
  EXPECT_EQ(FormatSettingsText(ParseSettingsText(text)), text);
  EXPECT_EQ(ParseSettingsText(text).correctBackColor, MakeRgb(252, 240, 224));
}

}  // namespace
