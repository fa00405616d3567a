/*
 * Gives each family of buttons its colours and moves the highlight with the pointer. The look
 * functions only build values; the others change the buttons through LabelButton's setters and
 * keep nothing between calls, so the hover rules work from the state the buttons themselves hold.
 */
#include "chrome/button_families.h"

namespace chrome {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kLight(236, 236, 236);

}  // namespace

void DressPictureButton(LabelButton* button, const QPixmap& normalFace,
                        const QPixmap& pressedFace) {
  // Without a readable face the caption stands on the skin's own picture.
  const QColor ink(28, 18, 6);
  LabelButton::Look normal{ink, {}, normalFace, true};
  // A skin without a pressed face still shows the press, by the sunken edge and the shifted
  // caption.
  LabelButton::Look pressed{ink, {}, pressedFace.isNull() ? normalFace : pressedFace, false, true};
  button->SetLooks(normal, normal);
  button->SetPressedLook(pressed);
  button->SetPressed(false);
}

void UndressPictureButton(LabelButton* button) {
  const LabelButton::Look bare{kNavy, {}, {}, true};
  button->SetLooks(bare, bare);
  // LabelButton has no way to drop a pressed look, so it is replaced; otherwise a press would
  // bring back the old skin's face.
  button->SetPressedLook({kNavy, {}, {}, false, true});
  button->SetPressed(false);
}

void ReleasePressedFaces(std::span<LabelButton* const> buttons) {
  // A button reset here while still held does not emit released() when the mouse button goes up,
  // so its command does not run.
  for (LabelButton* button : buttons) button->SetPressed(false);
}

LabelButton::Look BannerButtonNormalLook() {
  return {kNavy, QColor(250, 252, 255), {}, true, false, QColor(204, 219, 241)};
}

LabelButton::Look BannerButtonHighlightedLook() {
  return {QColor(255, 255, 255), QColor(58, 92, 176), {}, false, true, QColor(0, 0, 128)};
}

void BannerHover(std::span<LabelButton* const> buttons, LabelButton* over) {
  for (LabelButton* button : buttons) {
    if (button->IsHighlighted()) {
      button->SetHighlighted(false);
      // Stopping at the first is enough as long as at most one is highlighted, and a call that
      // finds it so leaves it so.
      break;
    }
  }
  if (over) over->SetHighlighted(true);
}

LabelButton::Look LoginButtonNormalLook() {
  return {kNavy, QColor(246, 249, 254), {}, true, false, QColor(214, 225, 243)};
}

LabelButton::Look LoginButtonHighlightedLook() {
  return {QColor(255, 255, 255), QColor(70, 104, 186), {}, false, false, kNavy};
}

LabelButton::Look SettingsButtonNormalLook() {
  return {kLight, kNavy, {}, true};
}

LabelButton::Look SettingsButtonHighlightedLook() {
  return {kNavy, kLight, {}, true};
}

void SettingsHover(LabelButton* ok, LabelButton* cancel, LabelButton* over) {
  if (!over) {
    if (ok->IsHighlighted())
      ok->SetHighlighted(false);
    else
      cancel->SetHighlighted(false);
    return;
  }
  over->SetHighlighted(true);
  (over == ok ? cancel : ok)->SetHighlighted(false);
}

LabelButton::Look ProfileButtonNormalLook() {
  return {kLight, kNavy, {}, false};
}

LabelButton::Look ProfileButtonHighlightedLook(QColor captionText, QColor captionBack) {
  return {captionText, captionBack, {}, false};
}

LabelButton::Look ProfileOkDesignLook() {
  return {kLight, QColor(64, 0, 128), {}, false};
}

void ProfileHover(std::span<LabelButton* const> buttons, LabelButton* over) {
  if (over) {
    // The other buttons keep their state until a call with nullptr.
    over->SetHighlighted(true);
    return;
  }
  // Setting the normal look also ends "确定"'s design look.
  for (LabelButton* button : buttons) button->SetHighlighted(false);
}

}  // namespace chrome
