#include "settings/settings_text.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace {

std::string G(const char* utf8) {
  return gbk::FromUtf8(utf8);
}

UserSettings Defaults() {
  UserSettings s;
  s.testKind = G("中文一");
  s.minutes = "5";
  s.musicFile = G("默认");
  s.customCaption = G("自助餐");
  s.skinName = G("普通");
  return s;
}

TEST(SettingsText, TheDefaultsGiveTheKnownText) {
  std::string text = FormatSettingsText(Defaults());
  EXPECT_EQ(gbk::ToUtf8(text),
            "16772829■8388608■14741756■16768511■189■中文一■5■1■默认■自助餐■普通■1");
  EXPECT_EQ(text.size(), 79u);
}

TEST(SettingsText, RoundTrips) {
  UserSettings s = Defaults();
  s.displayTextColor = MakeRgb(1, 2, 3);
  s.keyClick = false;
  s.music = false;
  s.testKind = G("英文");
  s.customCaption = "/home/a/my text.txt";
  s.minutes = " 12 ";
  UserSettings back = ParseSettingsText(FormatSettingsText(s));
  EXPECT_EQ(back.displayTextColor, MakeRgb(1, 2, 3));
  EXPECT_FALSE(back.keyClick);
  EXPECT_FALSE(back.music);
  EXPECT_EQ(back.testKind, G("英文"));
  EXPECT_EQ(back.customCaption, "/home/a/my text.txt");
  EXPECT_EQ(back.minutes, "12");  // stored without its spaces
}

TEST(SettingsText, ShortOrDamagedTextsReadAsEmptyElements) {
  UserSettings s = ParseSettingsText("255" + std::string(kSettingsSeparator) + "x");
  EXPECT_EQ(s.displayTextColor, 255u);
  EXPECT_EQ(s.correctTextColor, 0u);
  EXPECT_EQ(s.testKind, "");
  EXPECT_FALSE(s.keyClick);
  EXPECT_FALSE(s.music);
}

}  // namespace
