/*
 * Checks the form of object ids and names id kinds and control types, all by switches over the
 * enumerators. The name table of the control types also decides which type numbers are known, so a
 * new control type becomes acceptable once it has a name there. A new id kind needs an entry in
 * two switches, one for validity and one for its name.
 */
#include "image/ids.h"

namespace image {

bool IsWellFormed(ObjectId id) {
  // 0x16010005 passes here and then as a Control; 0x16020005 fails because its second byte is 2,
  // and the id 0 fails too. The serial is not looked at, so 0x16010000 is accepted.
  if (((id >> 16) & 0xFF) != 1) return false;
  switch (KindOf(id)) {
    case IdKind::Method:
    case IdKind::GlobalVariable:
    case IdKind::WindowSelf:
    case IdKind::MemberVariable:
    case IdKind::Control:
    case IdKind::TextConstant:
    case IdKind::Class:
    case IdKind::LocalVariable:
    case IdKind::MenuItem:
    case IdKind::ImageConstant:
    case IdKind::SoundConstant:
    case IdKind::Window:
      return true;
  }
  return false;
}

std::string_view KindName(IdKind kind) {
  switch (kind) {
    case IdKind::Method:
      return "method";
    case IdKind::GlobalVariable:
      return "global variable";
    case IdKind::WindowSelf:
      return "window itself";
    case IdKind::MemberVariable:
      return "member variable";
    case IdKind::Control:
      return "control";
    case IdKind::TextConstant:
      return "text";
    case IdKind::Class:
      return "class";
    case IdKind::LocalVariable:
      return "local variable";
    case IdKind::MenuItem:
      return "menu item";
    case IdKind::ImageConstant:
      return "image";
    case IdKind::SoundConstant:
      return "sound";
    case IdKind::Window:
      return "window";
  }
  return "unknown";
}

bool IsKnownControlType(std::uint16_t type) {
  // The cast is defined for every 16-bit number because the enum has a fixed underlying type. Type
  // 2, a gap in the numbering, gets an empty name and so counts as unknown.
  return !ControlTypeName(static_cast<ControlType>(type)).empty();
}

std::string_view ControlTypeName(ControlType type) {
  switch (type) {
    case ControlType::Window:
      return "window";
    case ControlType::MenuItem:
      return "menu item";
    case ControlType::EditBox:
      return "edit box";
    case ControlType::PictureBox:
      return "picture box";
    case ControlType::Frame:
      return "frame";
    case ControlType::Canvas:
      return "canvas";
    case ControlType::Label:
      return "label";
    case ControlType::Button:
      return "button";
    case ControlType::CheckBox:
      return "check box";
    case ControlType::ComboBox:
      return "combo box";
    case ControlType::ListBox:
      return "list box";
    case ControlType::ChoiceBox:
      return "choice box";
    case ControlType::TabControl:
      return "tab control";
    case ControlType::ColourPicker:
      return "colour picker";
    case ControlType::Hyperlink:
      return "hyperlink";
    case ControlType::OpenFileDialog:
      return "open-file dialog";
    case ControlType::Timer:
      return "timer";
  }
  // The empty view is the signal IsKnownControlType tests for, so a placeholder word here would
  // make every number known.
  return {};
}

}  // namespace image
