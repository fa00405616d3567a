#pragma once
// Where the root keyboard window puts its keys and itself. Pure geometry, in window pixels.

#include <string>
#include <string_view>
#include <vector>

namespace learn {

struct KeyBox {
  std::string key;  // "q" … "z", "1" … "5", "space"
  int x = 0, y = 0, width = 0, height = 0;
};

// The three letter rows in QWERTY order, the digits 1-5 above them and the space bar below.
const std::vector<KeyBox>& KeyboardKeys();
// The box of a key; null for a key the keyboard does not show.
const KeyBox* FindKey(std::string_view key);
// The key at a point; null between keys.
const KeyBox* KeyAt(int x, int y);

inline constexpr int kKeyboardWidth = 470;
inline constexpr int kStripTop = 236;  // the line of hints and mnemonics under the keys
inline constexpr int kStripHeight = 38;

// Where the window goes with its owner: below the owner's frame, or above it where the screen has
// no room below; never above the screen's top. Rectangles are outer frames in screen pixels.
struct Place {
  int left = 0, top = 0;
  friend bool operator==(const Place&, const Place&) = default;
};
Place DockBelow(int ownerLeft, int ownerTop, int ownerHeight, int windowHeight, int screenTop,
                int screenBottom);
// On opening, where the screen has room neither below nor above the owner: the owner's new top,
// high enough for the window to fit below it. Otherwise the owner's top as it is.
int OwnerTopForRoom(int ownerTop, int ownerHeight, int windowHeight, int screenTop,
                    int screenBottom);

}  // namespace learn
