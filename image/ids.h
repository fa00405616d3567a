#pragma once
// Object ids, data types and control type numbers of the program image.
// An object id is 32 bits: the high byte is the kind, the next byte is 1, the low 16 bits are a
// serial number unique within the image.

#include <cstdint>
#include <string_view>

namespace image {

using ObjectId = std::uint32_t;

enum class IdKind : std::uint8_t {
  Method = 0x04,
  GlobalVariable = 0x05,
  WindowSelf = 0x06,  // the window as an element of its own element block
  MemberVariable = 0x15,
  Control = 0x16,
  TextConstant = 0x18,
  Class = 0x19,
  LocalVariable = 0x25,  // locals and parameters
  MenuItem = 0x26,
  ImageConstant = 0x28,
  SoundConstant = 0x38,
  Window = 0x52,
};

constexpr ObjectId MakeId(IdKind kind, std::uint16_t serial) {
  return (static_cast<ObjectId>(kind) << 24) | (1u << 16) | serial;
}
constexpr IdKind KindOf(ObjectId id) {
  return static_cast<IdKind>(id >> 24);
}
constexpr std::uint16_t SerialOf(ObjectId id) {
  return static_cast<std::uint16_t>(id & 0xFFFF);
}
// True when the kind is one of the above and the second byte is 1.
bool IsWellFormed(ObjectId id);
std::string_view KindName(IdKind kind);

// Hands out ids whose serials count up from 1, unique within one image.
class IdAllocator {
 public:
  // 0 (which no table accepts) once all 65535 serials are used.
  ObjectId Next(IdKind kind) { return next_ > 0xFFFF ? 0 : MakeId(kind, next_++); }
  // The value for Program::nextSerial: 0x0001 in the high half, the next free serial below.
  std::uint32_t NextSerialValue() const { return 0x00010000u | (next_ & 0xFFFF); }

 private:
  std::uint32_t next_ = 1;
};

// Data types of variables and method results.
namespace data_type {
constexpr std::uint32_t kNone = 0;  // method return type only
constexpr std::uint32_t kLogical = 0x80000002;
constexpr std::uint32_t kDateTime = 0x80000003;
constexpr std::uint32_t kText = 0x80000004;
constexpr std::uint32_t kBytes = 0x80000005;
constexpr std::uint32_t kInteger = 0x80000301;
// Type number n of the first referenced library.
constexpr std::uint32_t Library(std::uint16_t n) {
  return 0x00010000u | n;
}
}  // namespace data_type

// Control type numbers of the core library; an element's stored type is 0x0001TTTT.
enum class ControlType : std::uint16_t {
  Window = 1,
  MenuItem = 3,
  EditBox = 5,
  PictureBox = 6,
  Frame = 7,
  Canvas = 8,
  Label = 10,
  Button = 11,
  CheckBox = 12,
  ComboBox = 14,
  ListBox = 15,
  ChoiceBox = 16,
  TabControl = 21,
  ColourPicker = 28,
  Hyperlink = 29,
  OpenFileDialog = 31,
  Timer = 32,
};

bool IsKnownControlType(std::uint16_t type);
std::string_view ControlTypeName(ControlType type);

}  // namespace image
