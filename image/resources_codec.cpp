// Section 4: windows with their elements and menus, and the constant table.
//
// Element body: u32 type 0x0001TTTT, 26 zero bytes, then
//   menu item (type 3): u32 level, u32 flags, zero-terminated caption, u32 click handler,
//     16 zero bytes;
//   any other element: i32 left, top, width, height, u32 0, u32 parent id, u32 control flags,
//     event table (u32 count, then i32 event and u32 handler per entry), property block
//     (u32 byte count, then per property u16 key, u32 length, value bytes).
#include "image/blocks.h"
#include "image/section_codecs.h"

namespace image {

namespace {

// Stands between the four opening zero bytes of a text constant and its length; image and sound
// constants have no such byte.
constexpr std::uint8_t kTextMarker = 0x1A;

// The kind an element's id must have follows from its type, so a record whose id and type disagree
// is refused. CheckElement makes the same choice for the writer; if the two differed, a model
// could be written that cannot be read back.
IdKind ElementKindFor(ControlType type) {
  if (type == ControlType::MenuItem) return IdKind::MenuItem;
  if (type == ControlType::Window) return IdKind::WindowSelf;
  return IdKind::Control;
}

bool ReadMenuItem(ByteReader& r, MenuItem& item) {
  return r.U32(item.level) && r.U32(item.flags) && r.TerminatedText(item.caption) &&
         r.U32(item.clickHandler) && r.Zeros(16, "menu item closing bytes");
}

// The byte count bounds a reader of its own, so a property whose length runs past the block fails
// there instead of eating into what follows.
bool ReadProperties(ByteReader& outer, std::vector<Property>& out) {
  std::uint32_t bytes = 0;
  ByteReader r({}, outer.Where());
  if (!outer.U32(bytes) || !outer.Sub(bytes, r)) return false;
  // Left() alone would not do as the condition: a read that fails may leave bytes behind, and the
  // loop would then never end.
  while (r.Left() > 0 && !r.Failed()) {
    Property p;
    if (r.U16(p.key) && r.Prefixed(p.value)) out.push_back(std::move(p));
  }
  return outer.Absorb(r);
}

bool ReadControl(ByteReader& r, Control& c) {
  std::uint32_t count = 0;
  // The 46 in the message is an offset in the element body: 4 type bytes, 26 zero bytes and four
  // 4-byte coordinates come before it. An event entry takes 8 bytes, so CountFits must pass before
  // count sizes the event list.
  if (!r.I32(c.left) || !r.I32(c.top) || !r.I32(c.width) || !r.I32(c.height) ||
      !r.Zeros(4, "element value at 46") || !r.U32(c.parent) || !r.U32(c.flags) || !r.U32(count) ||
      !r.CountFits(count, 8, "event")) {
    return false;
  }
  c.events.assign(count, EventHandler{});
  for (auto& e : c.events) {
    // The results can be ignored because CountFits has already made sure of the bytes: 3 events,
    // for example, need 24.
    r.I32(e.event);
    r.U32(e.method);
  }
  return ReadProperties(r, c.properties);
}

// The record body gets its own reader. Faults of the id or type are reported on outer directly,
// while those met inside the body stay in r until Absorb hands them over.
bool ReadElement(ByteReader& outer, const BlockRecord& record, Element& e) {
  ByteReader r(record.body, outer.Where());
  e.id = record.id;
  std::uint32_t type = 0;
  if (!r.U32(type)) return outer.Absorb(r);
  // The upper half must be 1 and the lower half a known type: 0x00010003 is a menu item,
  // 0x00020003 is refused. The cast below relies on this test.
  if ((type >> 16) != 1 || !IsKnownControlType(type & 0xFFFF)) {
    return outer.Fail(ErrorKind::UnknownElementType,
                      "element " + IdText(e.id) + " has unknown type " + IdText(type));
  }
  e.type = static_cast<ControlType>(type & 0xFFFF);
  if (!ExpectKind(outer, e.id, ElementKindFor(e.type), "element")) return false;
  // From here on results are not tested one by one; a failure is kept in r and comes out at the
  // closing Absorb.
  r.Zeros(26, "element " + IdText(e.id) + " reserved bytes");
  if (e.type == ControlType::MenuItem) {
    ReadMenuItem(r, e.body.emplace<MenuItem>());
  } else {
    ReadControl(r, e.body.emplace<Control>());
  }
  // Bytes left over are an error, since the model has no place for them and writing it back would
  // lose them.
  r.ExpectEnd("element " + IdText(e.id));
  return outer.Absorb(r);
}

bool ReadWindow(ByteReader& r, ObjectId id, Window& w) {
  w.id = id;
  std::uint32_t editorValue = 0;
  std::vector<BlockRecord> records;
  // The conditions run in file order and stop at the first failure. The editor value is read only
  // to get past it; WriteResources puts 0 in its place.
  if (!ExpectKind(r, id, IdKind::Window, "window") || !r.U32(editorValue) || !r.U32(w.classId) ||
      !ExpectKind(r, w.classId, IdKind::Class, "window class") || !r.Prefixed(w.name) ||
      !r.Prefixed(w.comment) || !ReadRecordBlock(r, "element block", records)) {
    return false;
  }
  // Grown as records parse, so a count cannot make us allocate ahead of real bytes.
  for (const auto& record : records) {
    Element e;
    if (!ReadElement(r, record, e)) return false;
    w.elements.push_back(std::move(e));
  }
  return true;
}

// Nothing in the record tells text from image or sound: the kind held in the id alone decides how
// the body is read.
bool ReadConstant(ByteReader& outer, const BlockRecord& record, Constant& c) {
  c.id = record.id;
  const IdKind kind = KindOf(c.id);
  if (!IsWellFormed(c.id) || (kind != IdKind::TextConstant && kind != IdKind::ImageConstant &&
                              kind != IdKind::SoundConstant)) {
    return outer.Fail(ErrorKind::BadId, "constant id " + IdText(c.id) + " is of no constant kind");
  }
  ByteReader r(record.body, outer.Where());
  const std::string name = "constant " + IdText(c.id);
  r.Zeros(4, name + " value at 4");
  if (kind == IdKind::TextConstant) {
    std::uint8_t marker = 0;
    // The marker is compared only when its byte was really read; otherwise the initial 0 would
    // count as a wrong marker.
    if (r.U8(marker) && marker != kTextMarker) r.Fail(ErrorKind::BadRecord, name + " text marker");
    // The stored length includes the terminating zero, so "ab" is stored with length 3 and an
    // empty text with length 1. A length of 0 is therefore refused.
    if (r.Prefixed(c.bytes) && (c.bytes.empty() || c.bytes.back() != '\0')) {
      r.Fail(ErrorKind::BadRecord, name + " text without terminating zero");
    }
    // The model keeps text without its terminator, and ConstantBody adds it again. The test is
    // needed because pop_back on an empty string is undefined.
    if (!c.bytes.empty()) c.bytes.pop_back();
  } else {
    r.Prefixed(c.bytes);
  }
  r.ExpectEnd(name);
  return outer.Absorb(r);
}

// Must stay the exact mirror of ReadElement. The layout follows the alternative held in body while
// the type word comes from e.type, so the two have to agree, which CheckElement ensures.
std::string ElementBody(const Element& e) {
  ByteWriter w;
  w.U32(0x00010000u | static_cast<std::uint16_t>(e.type));
  w.Zeros(26);
  if (const auto* item = std::get_if<MenuItem>(&e.body)) {
    w.U32(item->level);
    w.U32(item->flags);
    // The caption has no length in front, only a zero behind it, so it must not hold a zero
    // itself.
    w.Bytes(item->caption);
    w.U8(0);
    w.U32(item->clickHandler);
    w.Zeros(16);
    return w.Take();
  }
  const auto& c = std::get<Control>(e.body);
  // The fifth value is the fixed zero field that ReadControl demands after the height.
  for (std::int32_t v : {c.left, c.top, c.width, c.height, 0}) w.I32(v);
  w.U32(c.parent);
  w.U32(c.flags);
  w.U32(static_cast<std::uint32_t>(c.events.size()));
  for (const auto& ev : c.events) {
    w.I32(ev.event);
    w.U32(ev.method);
  }
  // Properties are gathered apart because their total byte count goes first. One property with a
  // 5-byte value makes a block of 2 + 4 + 5 = 11 bytes.
  ByteWriter props;
  for (const auto& p : c.properties) {
    props.U16(p.key);
    props.Prefixed(p.value);
  }
  w.Prefixed(props.Out());
  return w.Take();
}

std::string ConstantBody(const Constant& c) {
  ByteWriter w;
  w.U32(0);
  if (KindOf(c.id) == IdKind::TextConstant) {
    w.U8(kTextMarker);
    w.Prefixed(c.bytes + '\0');
  } else {
    w.Prefixed(c.bytes);
  }
  return w.Take();
}

}  // namespace

// The window ids come as one table ahead of the window bodies, which follow in the same order. On
// failure out may be left partly filled.
bool ReadResources(ByteReader& r, Resources& out) {
  std::vector<ObjectId> ids;
  if (!ReadTableIds(r, "window", ids)) return false;
  out.windows.clear();
  for (ObjectId id : ids) {
    Window w;
    if (!ReadWindow(r, id, w)) return false;
    out.windows.push_back(std::move(w));
  }
  std::vector<BlockRecord> records;
  if (!ReadRecordBlock(r, "constant table", records)) return false;
  out.constants.clear();
  for (const auto& record : records) {
    Constant c;
    if (!ReadConstant(r, record, c)) return false;
    out.constants.push_back(std::move(c));
  }
  return r.Zeros(4, "closing value") && r.ExpectEnd("resources");
}

// Checks nothing and reports nothing, so CheckModel must have accepted the model first.
void WriteResources(ByteWriter& w, const Resources& resources) {
  std::vector<ObjectId> ids;
  for (const auto& window : resources.windows) ids.push_back(window.id);
  WriteTableIds(w, ids);
  for (const auto& window : resources.windows) {
    w.U32(0);  // editor value
    w.U32(window.classId);
    w.Prefixed(window.name);
    w.Prefixed(window.comment);
    std::vector<ObjectId> elementIds;
    // Runs parallel to elementIds: the same index in both means the same element.
    std::vector<std::string> bodies;
    for (const auto& e : window.elements) {
      elementIds.push_back(e.id);
      bodies.push_back(ElementBody(e));
    }
    WriteRecordBlock(w, elementIds, bodies);
  }
  std::vector<ObjectId> constantIds;
  std::vector<std::string> bodies;
  for (const auto& c : resources.constants) {
    constantIds.push_back(c.id);
    bodies.push_back(ConstantBody(c));
  }
  WriteRecordBlock(w, constantIds, bodies);
  w.U32(0);
}

}  // namespace image
