#pragma once
// The families of label-buttons: how each looks, normal and highlighted, and the pointer rules by
// which its window switches between the two. The windows wire hover events to these rules.

#include <QPixmap>
#include <span>

#include "chrome/label_button.h"

namespace chrome {

// Picture buttons of the main window: the skin's face with a raised edge (3-D effect 2), and the
// pressed face with a sunken edge (effect 1) while the left button is held on one.
void DressPictureButton(LabelButton* button, const QPixmap& normalFace, const QPixmap& pressedFace);
// The plain skin leaves the picture buttons without faces (the banner covers them).
void UndressPictureButton(LabelButton* button);
// The pointer over the skin's background gives every face still pressed its normal look back.
void ReleasePressedFaces(std::span<LabelButton* const> buttons);

// Banner buttons: shading style 3, highlighted style 7.
LabelButton::Look BannerButtonNormalLook();
LabelButton::Look BannerButtonHighlightedLook();
// buttons in the order 开始, 停止, 操作, 退出. The first one not in its normal look returns to it;
// then the one under the pointer (if any) is highlighted.
void BannerHover(std::span<LabelButton* const> buttons, LabelButton* over);

// LoginWindow's buttons: shading style 1, highlighted style 5.
LabelButton::Look LoginButtonNormalLook();
LabelButton::Look LoginButtonHighlightedLook();

// SettingsWindow's "确认" and "取消": light text on navy, highlighted navy on light.
LabelButton::Look SettingsButtonNormalLook();
LabelButton::Look SettingsButtonHighlightedLook();
// over: ok, cancel, or nullptr for the window itself.
void SettingsHover(LabelButton* ok, LabelButton* cancel, LabelButton* over);

// UserEditWindow's "确定" and "关闭": light text on navy; highlighted as its "新用户名：" caption.
// "确定" shows a violet design look until the pointer first moves over the window.
LabelButton::Look ProfileButtonNormalLook();
// The highlighted look takes the caption's colours, as the window shows them.
LabelButton::Look ProfileButtonHighlightedLook(QColor captionText = QColor(0, 0, 128),
                                               QColor captionBack = QColor(240, 193, 231));
LabelButton::Look ProfileOkDesignLook();
// over: one of buttons, or nullptr for the window itself.
void ProfileHover(std::span<LabelButton* const> buttons, LabelButton* over);

}  // namespace chrome
