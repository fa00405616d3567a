// Section 3: libraries, icon, classes, methods and global variables.
#include <charconv>

#include "image/blocks.h"
#include "image/section_codecs.h"

namespace image {

namespace {

// Reads an array whose prefix is a length in bytes, not a number of values: a prefix of 12 gives
// three 32-bit values or six 16-bit ones.
template <class T>
bool ReadCountArray(ByteReader& r, std::string_view what, std::vector<T>& out) {
  std::uint32_t bytes = 0;
  if (!r.U32(bytes)) return false;
  if (bytes % sizeof(T) != 0) {
    return r.Fail(ErrorKind::CountMismatch, std::string(what) + " array of " +
                                                std::to_string(bytes) + " bytes is not a whole " +
                                                "number of values");
  }
  // Comes before assign so that a count the reader rejects never sizes the vector.
  if (!r.CountFits(bytes / sizeof(T), sizeof(T), what)) return false;
  out.assign(bytes / sizeof(T), 0);
  for (auto& v : out) {
    // Chosen at compile time; an element that is not four bytes wide is read as 16 bits.
    if constexpr (sizeof(T) == 4)
      r.U32(v);
    else
      r.U16(v);
  }
  return !r.Failed();
}

// A canonical decimal number: no sign, no leading zero, fits 32 bits.
bool ParseVersion(std::string_view text, std::uint32_t& out) {
  // "0" passes and "01" does not. Since the writer prints versions with std::to_string, accepting
  // only that form lets a reference be written back with the same bytes.
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Comparing end refuses leftovers such as "9x", and ec refuses 4294967296, which is one too
  // large for 32 bits.
  return ec == std::errc() && end == text.data() + text.size();
}

// "name CR identifier CR major CR minor CR description"
bool ParseLibraryText(std::string_view text, LibraryRef& out) {
  // Cuts at the first CR four times and keeps what remains as the description, which may therefore
  // contain CRs itself. A CR inside the name would shift every later field by one.
  std::string_view parts[4];
  for (auto& part : parts) {
    std::size_t cr = text.find('\r');
    if (cr == std::string_view::npos) return false;
    part = text.substr(0, cr);
    text.remove_prefix(cr + 1);
  }
  out.name = parts[0];
  out.identifier = parts[1];
  out.description = text;
  return ParseVersion(parts[2], out.major) && ParseVersion(parts[3], out.minor);
}

// The needs of the libraries come as three parallel arrays ahead of the library count and the
// reference texts, so they are held in local vectors until each text is parsed and then joined by
// index.
bool ReadLibraries(ByteReader& r, std::vector<LibraryRef>& out) {
  std::vector<std::uint32_t> commands;
  std::vector<std::uint16_t> dataTypes, constants;
  std::uint16_t count = 0;
  // A reference text takes at least its four-byte length, hence the 4 in the last check.
  if (!ReadCountArray(r, "library command", commands) ||
      !ReadCountArray(r, "library data type", dataTypes) ||
      !ReadCountArray(r, "library constant", constants) || !r.U16(count) ||
      !r.CountFits(count, 4, "library")) {
    return false;
  }
  // The loop below indexes all three arrays with i, so their sizes must equal count before it
  // starts.
  if (commands.size() != count || dataTypes.size() != count || constants.size() != count) {
    return r.Fail(ErrorKind::CountMismatch,
                  "library needs do not match the " + std::to_string(count) + " libraries");
  }
  out.clear();
  for (std::size_t i = 0; i < count; ++i) {
    std::string text;
    LibraryRef lib;
    if (!r.Prefixed(text)) return false;
    if (!ParseLibraryText(text, lib)) {
      return r.Fail(ErrorKind::BadRecord, "library reference " + std::to_string(i) +
                                              " is not name, identifier, major, minor, "
                                              "description");
    }
    lib.commandCount = commands[i];
    lib.dataTypeCount = dataTypes[i];
    lib.constantCount = constants[i];
    out.push_back(std::move(lib));
  }
  return true;
}

// The id comes from the table in front of the records, not from the record itself. Its kind is
// checked before any field is read, so a wrong id is reported as such and not as a malformed
// field.
bool ReadClass(ByteReader& r, ObjectId id, Class& c) {
  c.id = id;
  return ExpectKind(r, id, IdKind::Class, "class") && r.U32(c.window) && r.Prefixed(c.name) &&
         r.Prefixed(c.comment) && r.Zeros(8, "class " + IdText(id) + " reserved values") &&
         ReadVariableBlock(r, IdKind::MemberVariable, "class member", c.members);
}

bool ReadMethod(ByteReader& r, ObjectId id, Method& m) {
  m.id = id;
  if (!ExpectKind(r, id, IdKind::Method, "method") || !r.U32(m.owner) || !r.U32(m.flags) ||
      !r.U32(m.returnType) || !r.Prefixed(m.name) || !r.Prefixed(m.comment) ||
      !ReadVariableBlock(r, IdKind::LocalVariable, "local variable", m.locals) ||
      !ReadVariableBlock(r, IdKind::LocalVariable, "parameter", m.parameters)) {
    return false;
  }
  // Five array lengths that must each be zero. Checking them one at a time lets the message say
  // which array was not empty; WriteProgram stores the same 20 bytes in one call.
  for (int i = 0; i < 5; ++i) {
    if (!r.Zeros(4, "method " + IdText(id) + " byte array " + std::to_string(i + 1) + " length")) {
      return false;
    }
  }
  return r.Prefixed(m.body);
}

// The table holds all ids first and then the records in the same order, so the ids are collected
// before the first record is read. On failure out may be left with the items read so far.
template <class T, class ReadOne>
bool ReadTable(ByteReader& r, std::string_view what, std::vector<T>& out, ReadOne readOne) {
  std::vector<ObjectId> ids;
  if (!ReadTableIds(r, what, ids)) return false;
  out.clear();
  for (ObjectId id : ids) {
    T item;
    if (!readOne(r, id, item)) return false;
    out.push_back(std::move(item));
  }
  return true;
}

// Keeps the order of the items, which ties each id to its record when the table is read back.
template <class T>
std::vector<ObjectId> IdsOf(const std::vector<T>& items) {
  std::vector<ObjectId> ids;
  for (const auto& item : items) ids.push_back(item.id);
  return ids;
}

// Writes the layout ReadLibraries takes apart. The three prefixes are byte lengths: two libraries
// give 8, 4 and 4, followed by the count 2 and the two texts.
void WriteLibraries(ByteWriter& w, const std::vector<LibraryRef>& libraries) {
  const auto n = static_cast<std::uint32_t>(libraries.size());
  w.U32(4 * n);
  for (const auto& lib : libraries) w.U32(lib.commandCount);
  w.U32(2 * n);
  for (const auto& lib : libraries) w.U16(lib.dataTypeCount);
  w.U32(2 * n);
  for (const auto& lib : libraries) w.U16(lib.constantCount);
  w.U16(static_cast<std::uint16_t>(n));
  for (const auto& lib : libraries) {
    w.Prefixed(lib.name + '\r' + lib.identifier + '\r' + std::to_string(lib.major) + '\r' +
               std::to_string(lib.minor) + '\r' + lib.description);
  }
}

}  // namespace

// The fields have no tags, so the order of these calls is the format. Each chain stops at the
// first failing read, and r keeps the error for the caller; out may then be partly filled.
bool ReadProgram(ByteReader& r, Program& out) {
  if (!r.U32(out.nextSerial) || !r.U32(out.noEffect) || !ReadLibraries(r, out.libraries) ||
      !r.U32(out.flags) || !r.U32(out.startupWindow)) {
    return false;
  }
  // Zero means no start-up window and skips the kind check.
  if (out.startupWindow != 0 && !ExpectKind(r, out.startupWindow, IdKind::Window, "start-up")) {
    return false;
  }
  return r.Prefixed(out.icon) && r.Prefixed(out.debugCommandLine) &&
         ReadTable(r, "class", out.classes, ReadClass) &&
         ReadTable(r, "method", out.methods, ReadMethod) &&
         ReadVariableBlock(r, IdKind::GlobalVariable, "global variable", out.globals) &&
         r.Zeros(48, "closing bytes") && r.ExpectEnd("program");
}

// Mirrors ReadProgram field by field; a change to the order or size of anything here needs the
// same change there.
void WriteProgram(ByteWriter& w, const Program& program) {
  w.U32(program.nextSerial);
  w.U32(program.noEffect);
  WriteLibraries(w, program.libraries);
  w.U32(program.flags);
  w.U32(program.startupWindow);
  w.Prefixed(program.icon);
  w.Prefixed(program.debugCommandLine);
  WriteTableIds(w, IdsOf(program.classes));
  for (const auto& c : program.classes) {
    w.U32(c.window);
    w.Prefixed(c.name);
    w.Prefixed(c.comment);
    w.Zeros(8);
    WriteVariableBlock(w, c.members);
  }
  WriteTableIds(w, IdsOf(program.methods));
  // Must walk the methods in the order IdsOf did, since a record does not repeat its id.
  for (const auto& m : program.methods) {
    w.U32(m.owner);
    w.U32(m.flags);
    w.U32(m.returnType);
    w.Prefixed(m.name);
    w.Prefixed(m.comment);
    WriteVariableBlock(w, m.locals);
    WriteVariableBlock(w, m.parameters);
    w.Zeros(5 * 4);  // five empty byte arrays
    w.Prefixed(m.body);
  }
  WriteVariableBlock(w, program.globals);
  // The reader asks for exactly 48 zero bytes and then the end of the section.
  w.Zeros(48);
}

}  // namespace image
