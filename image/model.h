#pragma once
// The program image as an in-memory model: what the writer stores and the reader gives back.
// Texts (names, captions, text constants) are GBK bytes; file contents (icon, pictures, sounds)
// are raw bytes. Fields that mean nothing to a reader of this image (table slot values, the
// editor value of windows, reserved zeros) are not modelled: the writer stores 0 for them.

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "image/ids.h"

namespace image {

// Section 1.
struct SystemInfo {
  std::uint16_t major = 1;
  std::uint16_t minor = 9;
  std::array<std::uint32_t, 4> values{1, 1, 1, 3};
  friend bool operator==(const SystemInfo&, const SystemInfo&) = default;
};

// Section 2: ten texts, then twelve values.
struct ProjectInfo {
  enum Text {
    kProduct,
    kDescription,
    kAuthor,
    kPostalCode,
    kAddress,
    kContact1,
    kContact2,
    kEmail,
    kHomePage,
    kClosing,
    kTextCount
  };
  std::array<std::string, kTextCount> texts;
  std::array<std::uint32_t, 12> values{1};
  friend bool operator==(const ProjectInfo&, const ProjectInfo&) = default;
};

// A referenced library and how much of it the program needs at least.
struct LibraryRef {
  std::string name;        // no CR
  std::string identifier;  // no CR
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::string description;  // the rest of the reference text; may hold anything
  std::uint32_t commandCount = 0;
  std::uint16_t dataTypeCount = 0;
  std::uint16_t constantCount = 0;
  friend bool operator==(const LibraryRef&, const LibraryRef&) = default;
};

struct Variable {
  ObjectId id = 0;
  std::uint32_t type = 0;  // a data_type value
  std::uint16_t flags = 0;
  std::vector<std::uint32_t> dimensions;  // at most 255; empty for a plain variable
  friend bool operator==(const Variable&, const Variable&) = default;
};

struct Class {
  ObjectId id = 0;      // kind Class
  ObjectId window = 0;  // the window the class belongs to
  std::string name;
  std::string comment;
  std::vector<Variable> members;  // kind MemberVariable
  friend bool operator==(const Class&, const Class&) = default;
};

struct Method {
  ObjectId id = 0;     // kind Method
  ObjectId owner = 0;  // class id
  std::uint32_t flags = 0;
  std::uint32_t returnType = data_type::kNone;
  std::string name;
  std::string comment;
  std::vector<Variable> locals;      // kind LocalVariable
  std::vector<Variable> parameters;  // kind LocalVariable
  std::string body;                  // the encoded method body
  friend bool operator==(const Method&, const Method&) = default;
};

// Section 3.
struct Program {
  std::uint32_t nextSerial = 0x00010001;
  std::uint32_t noEffect = 0;
  std::vector<LibraryRef> libraries;
  std::uint32_t flags = 0;
  ObjectId startupWindow = 0;
  std::string icon;  // ICO file bytes
  std::string debugCommandLine;
  std::vector<Class> classes;
  std::vector<Method> methods;
  std::vector<Variable> globals;  // kind GlobalVariable
  friend bool operator==(const Program&, const Program&) = default;
};

// Menu item flags.
constexpr std::uint32_t kMenuHiddenBarEntry = 1;  // a menu-bar entry used only as a pop-up menu
constexpr std::uint32_t kMenuChecked = 4;

struct MenuItem {
  std::uint32_t level = 0;  // 0 = menu-bar entry
  std::uint32_t flags = 0;
  std::string caption;  // "-" is a separator; no zero byte
  ObjectId clickHandler = 0;
  friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

struct EventHandler {
  std::int32_t event = 0;
  ObjectId method = 0;
  friend bool operator==(const EventHandler&, const EventHandler&) = default;
};

// Property keys of a control's property block. A value is GBK text, a 32-bit little-endian
// number (see U32Property) or file bytes, as noted.
namespace property {
constexpr std::uint16_t kCaption = 1;     // text
constexpr std::uint16_t kFontName = 2;    // text
constexpr std::uint16_t kFontSize = 3;    // number, pixels
constexpr std::uint16_t kTextColour = 4;  // number, 0x00BBGGRR
constexpr std::uint16_t kBackColour = 5;  // number, 0x00BBGGRR
constexpr std::uint16_t kPicture = 6;     // file bytes (GIF, JPEG, ...)
constexpr std::uint16_t kInterval = 7;    // number, milliseconds (timers)
constexpr std::uint16_t kItems = 8;       // text, entries separated by CR LF
constexpr std::uint16_t kMaxLength = 9;   // number, bytes (edit boxes)
}  // namespace property

struct Property {
  std::uint16_t key = 0;
  std::string value;
  friend bool operator==(const Property&, const Property&) = default;
};

// Control flags (our choice of the "further fields").
constexpr std::uint32_t kControlHidden = 1;
constexpr std::uint32_t kControlDisabled = 2;

// Any element other than a menu item, the window itself included.
struct Control {
  std::int32_t left = 0, top = 0, width = 0, height = 0;  // pixels, relative to the parent
  ObjectId parent = 0;                                    // 0 = directly on the window
  std::uint32_t flags = 0;
  std::vector<EventHandler> events;
  std::vector<Property> properties;
  friend bool operator==(const Control&, const Control&) = default;
};

struct Element {
  ObjectId id = 0;  // kind MenuItem, Control or WindowSelf
  ControlType type = ControlType::Window;
  std::variant<Control, MenuItem> body;  // MenuItem exactly when type is MenuItem
  friend bool operator==(const Element&, const Element&) = default;
};

struct Window {
  ObjectId id = 0;       // kind Window
  ObjectId classId = 0;  // kind Class
  std::string name;
  std::string comment;
  std::vector<Element> elements;  // menu items in menu order
  friend bool operator==(const Window&, const Window&) = default;
};

// A constant's kind follows from its id: TextConstant (bytes = the text, without the stored
// terminating zero), ImageConstant or SoundConstant (bytes = the file).
struct Constant {
  ObjectId id = 0;
  std::string bytes;
  friend bool operator==(const Constant&, const Constant&) = default;
};

// Section 4.
struct Resources {
  std::vector<Window> windows;
  std::vector<Constant> constants;
  friend bool operator==(const Resources&, const Resources&) = default;
};

struct Image {
  SystemInfo system;
  ProjectInfo project;
  Program program;
  Resources resources;
  friend bool operator==(const Image&, const Image&) = default;
};

// Lookups; nullptr when absent.
const Constant* FindConstant(const Image& image, ObjectId id);
const Window* FindWindow(const Image& image, ObjectId id);
const Property* FindProperty(const Control& control, std::uint16_t key);

std::string U32Property(std::uint32_t value);
// The number of a 4-byte property value; fallback when the value is not 4 bytes.
std::uint32_t PropertyU32(const Property& property, std::uint32_t fallback);

// The library reference every image of this program carries.
LibraryRef CoreLibrary();

}  // namespace image
