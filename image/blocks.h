#pragma once
// Building blocks shared by sections 3 and 4 (internal to the image library).
//
// Record block (variable blocks, element blocks, the constant table):
//   u32 count, u32 byte length of everything after it in the block, count ids,
//   count offsets (of each record from the first record), then count records, each a u32 size
//   (of the bytes after the size field) and that many bytes.
// Record table (classes, methods, windows):
//   u32 byte count of the id part (8 x count), count ids, count slot values, then the records in
//   the order of the ids; the records delimit themselves.
// Variable record body: u32 data type, u16 flags, u8 dimension count, one u32 per dimension,
//   two zero bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image/byte_io.h"
#include "image/model.h"

namespace image {

struct BlockRecord {
  ObjectId id = 0;
  std::string_view body;
};

bool ReadRecordBlock(ByteReader& r, std::string_view what, std::vector<BlockRecord>& out);
void WriteRecordBlock(ByteWriter& w, const std::vector<ObjectId>& ids,
                      const std::vector<std::string>& bodies);

// Reads the id part of a record table; the caller then reads ids.size() records.
bool ReadTableIds(ByteReader& r, std::string_view what, std::vector<ObjectId>& ids);
void WriteTableIds(ByteWriter& w, const std::vector<ObjectId>& ids);

// Fails with BadId unless id has the wanted kind and form.
bool ExpectKind(ByteReader& r, ObjectId id, IdKind kind, std::string_view what);
std::string IdText(ObjectId id);  // "0x52010001"

bool ReadVariableBlock(ByteReader& r, IdKind kind, std::string_view what,
                       std::vector<Variable>& out);
void WriteVariableBlock(ByteWriter& w, const std::vector<Variable>& variables);

}  // namespace image
