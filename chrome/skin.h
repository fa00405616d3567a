#pragma once
// The three skins of the main window and their files: which pictures a skin reads, how tall it
// makes the window, and who may wear it. No widgets here; chrome/main_chrome.h dresses the window.

#include <optional>
#include <string>
#include <string_view>

namespace chrome {

enum class Skin { Plain, BlackGold, Wood };

// "黑金" and "木材" by their GBK names; any other name is the plain skin.
Skin SkinNamed(std::string_view gbkName);
// The GBK name: "普通", "黑金" or "木材".
const std::string& NameOf(Skin skin);
// The window is 470 wide in every skin.
int WindowHeight(Skin skin);
bool IsPictureSkin(Skin skin);

// A picture skin's files, relative to the program's directory; empty where the skin has none.
struct SkinFiles {
  std::string background;     // pic1: covers the whole window; the skin needs it
  std::string buttonNormal;   // pic21
  std::string buttonPressed;  // pic22
  std::string statusLabel;    // pic3 ("木材"); "黑金" puts pic21 behind the status labels
};
SkinFiles FilesOf(Skin skin);

// The pictures' bytes as read; a missing or unreadable file other than pic1 is left empty.
struct SkinPictures {
  std::string background;
  std::string buttonNormal;
  std::string buttonPressed;
  std::string statusLabel;
};
// nullopt when the skin's background picture does not exist (the skin cannot be worn).
std::optional<SkinPictures> ReadSkinPictures(const std::string& appDir, Skin skin);

// The default user may only wear the plain skin: the message (UTF-8) for a picture skin, else
// empty.
std::string DefaultUserRefusal(Skin skin, std::string_view currentUser);

}  // namespace chrome
