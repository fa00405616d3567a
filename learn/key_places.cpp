/*
 * Computes the fixed key boxes of the on-screen keyboard and the place of its window beside an
 * owner window. The boxes are built once, on the first call of KeyboardKeys; drawing and both
 * lookups share that list, so returned pointers stay valid while the program runs. OwnerTopForRoom
 * picks an owner position from which DockBelow can then fit the window.
 */
#include "learn/key_places.h"

#include <algorithm>

namespace learn {

namespace {

constexpr int kKey = 44, kStep = 46, kLeft = 5, kRowTop = 26, kRowStep = 62, kKeyHeight = 60;

std::vector<KeyBox> MakeKeys() {
  std::vector<KeyBox> keys;
  for (int i = 0; i < 5; ++i)
    keys.push_back({std::to_string(i + 1), kLeft + 12 + i * kStep, 4, kKey, 18});
  const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  for (int row = 0; row < 3; ++row) {
    const std::string_view letters = rows[row];
    for (std::size_t i = 0; i < letters.size(); ++i)
      keys.push_back({std::string(1, letters[i]), kLeft + row * 11 + static_cast<int>(i) * kStep,
                      kRowTop + row * kRowStep, kKey, kKeyHeight});
  }
  const int spaceTop = kRowTop + 3 * kRowStep;
  // Spans from the left edge of c (5 + 22 + 92 = 119) to the right edge of m (119 + 228 = 347).
  keys.push_back({"space", kLeft + 22 + 2 * kStep, spaceTop, 5 * kStep - 2, 18});
  return keys;
}

}  // namespace

const std::vector<KeyBox>& KeyboardKeys() {
  static const std::vector<KeyBox> keys = MakeKeys();
  return keys;
}

const KeyBox* FindKey(std::string_view key) {
  for (const KeyBox& box : KeyboardKeys())
    if (box.key == key) return &box;
  return nullptr;
}

const KeyBox* KeyAt(int x, int y) {
  for (const KeyBox& box : KeyboardKeys())
    if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) return &box;
  return nullptr;
}

Place DockBelow(int ownerLeft, int ownerTop, int ownerHeight, int windowHeight, int screenTop,
                int screenBottom) {
  Place place{ownerLeft, ownerTop + ownerHeight};
  if (place.top + windowHeight > screenBottom) place.top = ownerTop - windowHeight;
  // Must come last: the screen's top wins over its bottom when neither side has room.
  if (place.top < screenTop) place.top = screenTop;
  return place;
}

int OwnerTopForRoom(int ownerTop, int ownerHeight, int windowHeight, int screenTop,
                    int screenBottom) {
  if (ownerTop + ownerHeight + windowHeight <= screenBottom || ownerTop - windowHeight >= screenTop)
    return ownerTop;
  // Screen 0 to 1000, owner height 600 at 200, window 300: neither side fits, so the owner moves
  // to 100 and the window ends exactly at 1000.
  return std::max(screenTop, screenBottom - ownerHeight - windowHeight);
}

}  // namespace learn
