/*
 * Checks how a skin name selects a skin, which height and picture files go with it, when its
 * pictures can be used and which user is refused it. Names pass through G because the functions
 * compare GBK bytes, so the same characters in UTF-8 do not match. The picture test builds up a
 * temporary directory step by step, and its later expectations rest on the files written earlier.
 */
#include "chrome/skin.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/gbk.h"
#include "tests/support/gbk_text.h"
#include "tests/support/temp_dir.h"

namespace {

using chrome::Skin;

TEST(SkinTest, NamesHeightsAndFiles) {
  struct Case {
    const char* name;
    Skin skin;
    int height;
    const char* background;
    const char* statusLabel;
  };
  const Case cases[] = {
      {"普通", Skin::Plain, 408, "", ""},
      {"黑金", Skin::BlackGold, 445, "skins/hj/pic1.gif", ""},
      {"木材", Skin::Wood, 401, "skins/mc/pic1.jpg", "skins/mc/pic3.jpg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chrome::SkinNamed(G(c.name)), c.skin) << c.name;
    EXPECT_EQ(chrome::NameOf(c.skin), G(c.name)) << c.name;
    EXPECT_EQ(chrome::WindowHeight(c.skin), c.height) << c.name;
    EXPECT_EQ(chrome::FilesOf(c.skin).background, c.background) << c.name;
    EXPECT_EQ(chrome::FilesOf(c.skin).statusLabel, c.statusLabel) << c.name;
  }
  // Any other name, including the empty start value and a UTF-8 spelling, is the plain skin.
  for (const std::string& other : {std::string(), std::string("黑金"), G("黑金 "), G("红木")})
    EXPECT_EQ(chrome::SkinNamed(other), Skin::Plain) << other;
  EXPECT_EQ(chrome::FilesOf(Skin::BlackGold).buttonNormal, "skins/hj/pic21.gif");
  EXPECT_EQ(chrome::FilesOf(Skin::Wood).buttonPressed, "skins/mc/pic22.jpg");
}

TEST(SkinTest, OnlyTheBackgroundPictureDecidesWhetherASkinCanBeWorn) {
  TempDir dir;
  EXPECT_FALSE(chrome::ReadSkinPictures(dir.Slashed(), Skin::BlackGold));
  EXPECT_FALSE(chrome::ReadSkinPictures(dir.Slashed(), Skin::Plain));  // no pictures at all

  files::CreateDirectory(dir.Slashed() + "skins");
  files::CreateDirectory(dir.Slashed() + "skins/hj");
  dir.Write("skins/hj/pic21.gif", "face");
  dir.Write("skins/hj/pic22.gif", "pressed");
  EXPECT_FALSE(chrome::ReadSkinPictures(dir.Slashed(), Skin::BlackGold)) << "faces without pic1";

  // Plain words stand in for image data, which works because the pictures come back as raw file
  // bytes and are not decoded here.
  dir.Write("skins/hj/pic1.gif", "background");
  auto pictures = chrome::ReadSkinPictures(dir.Slashed(), Skin::BlackGold);
  ASSERT_TRUE(pictures);
  EXPECT_EQ(pictures->background, "background");
  EXPECT_EQ(pictures->buttonNormal, "face");
  EXPECT_EQ(pictures->buttonPressed, "pressed");
  // The black-gold skin names no status label file, so this part stays empty although every file
  // it does name is there.
  EXPECT_EQ(pictures->statusLabel, "");

  // The wood skin with only its pic1: usable, its other pictures simply empty.
  files::CreateDirectory(dir.Slashed() + "skins/mc");
  dir.Write("skins/mc/pic1.jpg", "wood");
  pictures = chrome::ReadSkinPictures(dir.Slashed(), Skin::Wood);
  ASSERT_TRUE(pictures);
  EXPECT_EQ(pictures->background, "wood");
  // Joining the three strings tests them at once: the result is empty only if each of them is.
  EXPECT_EQ(pictures->buttonNormal + pictures->buttonPressed + pictures->statusLabel, "");
}

TEST(SkinTest, TheDefaultUserIsRefusedThePictureSkinsOnly) {
  const std::string defaultUser = G("默认用户");
  // The user name goes in as GBK, but the message is compared with a plain UTF-8 literal, so the
  // two sides of this call use different encodings.
  EXPECT_EQ(chrome::DefaultUserRefusal(Skin::BlackGold, defaultUser),
            "默认用户不能使用'黑金'界面。\n请注册为新用户！");
  EXPECT_EQ(chrome::DefaultUserRefusal(Skin::Wood, defaultUser),
            "默认用户不能使用'木材'界面。\n请注册为新用户！");
  EXPECT_EQ(chrome::DefaultUserRefusal(Skin::Plain, defaultUser), "");
  EXPECT_EQ(chrome::DefaultUserRefusal(Skin::BlackGold, G("amber")), "");
  EXPECT_EQ(chrome::DefaultUserRefusal(Skin::Wood, "默认用户"), "") << "a UTF-8 look-alike";
}

}  // namespace
