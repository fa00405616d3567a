/*
 * Turns blocks and tables of records into vectors and back. Variable blocks sit on record blocks:
 * ReadRecordBlock cuts the bytes into ids and bodies, then each body is parsed by a reader of its
 * own, whose failure is handed to the outer one. The bodies are views into the bytes being read,
 * so those bytes must outlive the records.
 */
#include "image/blocks.h"

#include <cstdio>

namespace image {

std::string IdText(ObjectId id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", id);
  return text;
}

bool ExpectKind(ByteReader& r, ObjectId id, IdKind kind, std::string_view what) {
  if (IsWellFormed(id) && KindOf(id) == kind) return true;
  return r.Fail(ErrorKind::BadId, std::string(what) + " id " + IdText(id) + " is not of kind " +
                                      std::string(KindName(kind)));
}

bool ReadRecordBlock(ByteReader& r, std::string_view what, std::vector<BlockRecord>& out) {
  std::uint32_t count = 0, length = 0;
  if (!r.U32(count) || !r.U32(length)) return false;
  // A placeholder, since a reader cannot be built without bytes and a name; Sub replaces it.
  ByteReader block({}, r.Where());
  if (!r.Sub(length, block)) return false;
  const std::string name(what);
  // An id and an offset take 8 bytes per record, so a length of 20 allows at most 2 records.
  // Testing this first keeps a damaged count from causing a huge allocation, and the id and offset
  // reads below cannot run short.
  if (count > length / 8) {
    return r.Fail(ErrorKind::CountMismatch, name + " count " + std::to_string(count) +
                                                " does not fit its byte length " +
                                                std::to_string(length));
  }
  std::vector<ObjectId> ids(count);
  std::vector<std::uint32_t> offsets(count);
  for (auto& id : ids) block.U32(id);
  for (auto& offset : offsets) block.U32(offset);
  const std::size_t first = block.Position();
  out.clear();
  out.reserve(count);
  for (std::uint32_t i = 0; i < count && !block.Failed(); ++i) {
    // Records must lie back to back in the order of the ids. With bodies of 3 and 5 bytes the
    // offsets must be 0 and 7, as each size field adds 4.
    if (offsets[i] != block.Position() - first) {
      return r.Fail(ErrorKind::CountMismatch, name + " record " + std::to_string(i) + " offset " +
                                                  std::to_string(offsets[i]) +
                                                  " does not match its place");
    }
    std::uint32_t size = 0;
    std::string_view body;
    if (block.U32(size) && block.Bytes(size, body)) out.push_back({ids[i], body});
  }
  // Comes before the test for leftover bytes, so a record cut short is reported as such.
  if (!r.Absorb(block)) return false;
  if (block.Left() != 0) {
    return r.Fail(ErrorKind::CountMismatch, name + " byte length " + std::to_string(length) +
                                                " is " + std::to_string(block.Left()) +
                                                " bytes longer than its records");
  }
  return true;
}

// Needs one body per id, in the same order. Two bodies of 3 and 5 bytes give a length of 16 + 7 +
// 9 = 32.
void WriteRecordBlock(ByteWriter& w, const std::vector<ObjectId>& ids,
                      const std::vector<std::string>& bodies) {
  std::size_t length = 8 * ids.size();
  for (const auto& body : bodies) length += 4 + body.size();
  w.U32(static_cast<std::uint32_t>(ids.size()));
  w.U32(static_cast<std::uint32_t>(length));
  for (ObjectId id : ids) w.U32(id);
  std::uint32_t offset = 0;
  for (const auto& body : bodies) {
    w.U32(offset);
    offset += static_cast<std::uint32_t>(4 + body.size());
  }
  for (const auto& body : bodies) w.Prefixed(body);
}

// The size field covers ids and slot values together: 24 means 3 ids in 12 bytes, then 12 bytes of
// slots, which are skipped whatever they hold.
bool ReadTableIds(ByteReader& r, std::string_view what, std::vector<ObjectId>& ids) {
  std::uint32_t idBytes = 0;
  if (!r.U32(idBytes)) return false;
  if (idBytes % 8 != 0) {
    return r.Fail(ErrorKind::CountMismatch, std::string(what) + " id part of " +
                                                std::to_string(idBytes) +
                                                " bytes is not a multiple of 8");
  }
  if (!r.CountFits(idBytes / 8, 8, what)) return false;
  ids.assign(idBytes / 8, 0);
  for (auto& id : ids) r.U32(id);
  std::string_view slots;
  return r.Bytes(4 * ids.size(), slots);
}

void WriteTableIds(ByteWriter& w, const std::vector<ObjectId>& ids) {
  w.U32(static_cast<std::uint32_t>(8 * ids.size()));
  for (ObjectId id : ids) w.U32(id);
  w.Zeros(4 * ids.size());  // slot values: editor bookkeeping
}

namespace {

// The separate reader keeps a variable from running into the next record. Results inside are
// ignored because the first failure sticks in r and Absorb passes it on. Without dimensions a body
// is 4 + 2 + 1 + 2 = 9 bytes.
bool ReadVariable(ByteReader& outer, const BlockRecord& record, Variable& v) {
  ByteReader r(record.body, outer.Where());
  v.id = record.id;
  std::uint8_t dims = 0;
  if (r.U32(v.type) && r.U16(v.flags) && r.U8(dims) && r.CountFits(dims, 4, "dimension")) {
    v.dimensions.assign(dims, 0);
    for (auto& d : v.dimensions) r.U32(d);
    r.Zeros(2, "variable " + IdText(v.id) + " closing bytes");
    r.ExpectEnd("variable " + IdText(v.id));
  }
  return outer.Absorb(r);
}

}  // namespace

// When this returns false, out may hold the variables read before the failure.
bool ReadVariableBlock(ByteReader& r, IdKind kind, std::string_view what,
                       std::vector<Variable>& out) {
  std::vector<BlockRecord> records;
  if (!ReadRecordBlock(r, what, records)) return false;
  out.clear();
  for (const auto& record : records) {
    Variable v;
    if (!ExpectKind(r, record.id, kind, what) || !ReadVariable(r, record, v)) return false;
    out.push_back(std::move(v));
  }
  return true;
}

void WriteVariableBlock(ByteWriter& w, const std::vector<Variable>& variables) {
  std::vector<ObjectId> ids;
  std::vector<std::string> bodies;
  for (const auto& v : variables) {
    ByteWriter body;
    body.U32(v.type);
    body.U16(v.flags);
    body.U8(static_cast<std::uint8_t>(v.dimensions.size()));
    for (auto d : v.dimensions) body.U32(d);
    body.Zeros(2);
    ids.push_back(v.id);
    bodies.push_back(body.Take());
  }
  WriteRecordBlock(w, ids, bodies);
}

}  // namespace image
