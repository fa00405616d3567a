/*
 * Maps a skin's GBK name to a Skin value and derives from that value the window height, picture
 * files and refusal text. ApplySkin resolves the name first, then loads the picture bytes before
 * dressing the window. The shared name table is the only state.
 */
#include "chrome/skin.h"

#include "platform/files.h"
#include "platform/gbk.h"

namespace chrome {

namespace {

struct Names {
  std::string plain = gbk::FromUtf8("普通");
  std::string blackGold = gbk::FromUtf8("黑金");
  std::string wood = gbk::FromUtf8("木材");
  std::string defaultUser = gbk::FromUtf8("默认用户");
};

// Built on the first call and kept until exit, so the references NameOf returns stay valid.
const Names& SkinNames() {
  static const Names names;
  return names;
}

}  // namespace

Skin SkinNamed(std::string_view gbkName) {
  if (gbkName == SkinNames().blackGold) return Skin::BlackGold;
  if (gbkName == SkinNames().wood) return Skin::Wood;
  return Skin::Plain;
}

const std::string& NameOf(Skin skin) {
  switch (skin) {
    case Skin::BlackGold:
      return SkinNames().blackGold;
    case Skin::Wood:
      return SkinNames().wood;
    case Skin::Plain:
      break;
  }
  return SkinNames().plain;
}

int WindowHeight(Skin skin) {
  switch (skin) {
    case Skin::BlackGold:
      return 445;  // the mask keeps only its upper 408 rows
    case Skin::Wood:
      return 401;
    case Skin::Plain:
      break;
  }
  return 408;
}

bool IsPictureSkin(Skin skin) {
  return skin != Skin::Plain;
}

SkinFiles FilesOf(Skin skin) {
  switch (skin) {
    case Skin::BlackGold:
      return {"skins/hj/pic1.gif", "skins/hj/pic21.gif", "skins/hj/pic22.gif", ""};
    case Skin::Wood:
      return {"skins/mc/pic1.jpg", "skins/mc/pic21.jpg", "skins/mc/pic22.jpg", "skins/mc/pic3.jpg"};
    case Skin::Plain:
      break;
  }
  return {};
}

std::optional<SkinPictures> ReadSkinPictures(const std::string& appDir, Skin skin) {
  const SkinFiles files = FilesOf(skin);
  // Plain has no background file, so it gives nullopt too; ApplySkin therefore asks only for
  // picture skins.
  if (files.background.empty() || !files::Exists(appDir + files.background)) return std::nullopt;
  auto read = [&appDir](const std::string& name) {
    // An empty name must not reach the disk, as the path would then be appDir itself.
    return name.empty() ? std::string() : files::ReadWhole(appDir + name).value_or("");
  };
  return SkinPictures{read(files.background), read(files.buttonNormal), read(files.buttonPressed),
                      read(files.statusLabel)};
}

std::string DefaultUserRefusal(Skin skin, std::string_view currentUser) {
  if (!IsPictureSkin(skin) || currentUser != SkinNames().defaultUser) return {};
  // The literals are UTF-8, so the GBK name is converted before joining: Wood puts '木材' between
  // the quotes.
  return std::string("默认用户不能使用'") + gbk::ToUtf8(NameOf(skin)) + "'界面。\n请注册为新用户！";
}

}  // namespace chrome
