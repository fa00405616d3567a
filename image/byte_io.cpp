/*
 * Implements the cursors as a position in a borrowed view plus one error record. Integers and byte
 * ranges are measured by Need before the position moves, while TerminatedText does its own search.
 * Sub and Absorb nest readers: the outer one steps over a range at once, the inner one parses it,
 * and its error is copied back afterwards. The writer appends to one string.
 */
#include "image/byte_io.h"

#include <cstring>

namespace image {

// Needs 4 readable bytes at p, at any alignment. Going through unsigned char avoids sign
// extension, and the top byte is widened before its shift because a value of 0x80 or more would
// not fit a signed int. Bytes 19 73 11 15 give 0x15117319.
std::uint32_t LoadU32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

void StoreU32(char* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

ByteReader::ByteReader(std::string_view bytes, std::string where)
    : bytes_(bytes), where_(std::move(where)) {}

// Later failures are mostly consequences of the first, so they must not replace it. Returning
// false lets callers fail and return in one statement.
bool ByteReader::Fail(ErrorKind kind, std::string_view what) {
  if (!Failed()) {
    error_.kind = kind;
    error_.message = where_ + ": " + std::string(what);
  }
  return false;
}

bool ByteReader::Need(std::size_t count) {
  if (Failed()) return false;
  // Compared with the bytes left, not by adding to the position, so a huge count cannot wrap
  // around.
  if (count <= Left()) return true;
  return Fail(ErrorKind::Truncated, "length runs past the end (" + std::to_string(count) +
                                        " bytes needed at offset " + std::to_string(pos_) + ", " +
                                        std::to_string(Left()) + " left)");
}

bool ByteReader::U8(std::uint8_t& out) {
  if (!Need(1)) return false;
  out = static_cast<unsigned char>(bytes_[pos_++]);
  return true;
}

bool ByteReader::U16(std::uint16_t& out) {
  if (!Need(2)) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
  out = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  pos_ += 2;
  return true;
}

bool ByteReader::U32(std::uint32_t& out) {
  if (!Need(4)) return false;
  out = LoadU32(bytes_.data() + pos_);
  pos_ += 4;
  return true;
}

bool ByteReader::I32(std::int32_t& out) {
  std::uint32_t u = 0;
  if (!U32(u)) return false;
  out = static_cast<std::int32_t>(u);
  return true;
}

// The result points into the reader's bytes without a copy. On failure out and the position stay
// as they were.
bool ByteReader::Bytes(std::size_t count, std::string_view& out) {
  if (!Need(count)) return false;
  out = bytes_.substr(pos_, count);
  pos_ += count;
  return true;
}

bool ByteReader::Prefixed(std::string& out) {
  std::uint32_t length = 0;
  std::string_view view;
  if (!U32(length) || !Bytes(length, view)) return false;
  out.assign(view);
  return true;
}

bool ByteReader::Zeros(std::size_t count, std::string_view what) {
  std::string_view view;
  if (!Bytes(count, view)) return false;
  for (char c : view) {
    if (c != 0) return Fail(ErrorKind::BadRecord, std::string(what) + " not zero");
  }
  return true;
}

// Tests for an earlier failure itself because it does not go through Need. An empty text still
// moves the position by one, past its zero.
bool ByteReader::TerminatedText(std::string& out) {
  if (Failed()) return false;
  std::size_t end = bytes_.find('\0', pos_);
  if (end == std::string_view::npos) {
    return Fail(ErrorKind::Truncated,
                "text without terminating zero at offset " + std::to_string(pos_));
  }
  out.assign(bytes_.substr(pos_, end - pos_));
  pos_ = end + 1;
  return true;
}

bool ByteReader::CountFits(std::uint64_t count, std::size_t minItemSize, std::string_view what) {
  if (Failed()) return false;
  // Dividing avoids the overflow a product could have; minItemSize must not be 0. With 10 bytes
  // left and items of 4, a count of 2 passes and 3 fails. Nothing is consumed.
  if (count <= Left() / minItemSize) return true;
  return Fail(ErrorKind::Truncated, std::string(what) + " count " + std::to_string(count) +
                                        " runs past the end (" + std::to_string(Left()) +
                                        " bytes left)");
}

bool ByteReader::ExpectEnd(std::string_view what) {
  if (Failed()) return false;
  if (Left() == 0) return true;
  return Fail(ErrorKind::TrailingBytes,
              std::to_string(Left()) + " bytes left over after " + std::string(what));
}

bool ByteReader::Sub(std::size_t count, ByteReader& out) {
  std::string_view view;
  if (!Bytes(count, view)) return false;
  out = ByteReader(view, where_);
  return true;
}

// The result speaks for sub alone: it is true even if this reader failed earlier. When both
// failed, this reader's own error stays.
bool ByteReader::Absorb(const ByteReader& sub) {
  if (!sub.Failed()) return true;
  if (!Failed()) error_ = sub.error_;
  return false;
}

void ByteWriter::U16(std::uint16_t value) {
  out_.push_back(static_cast<char>(value & 0xFF));
  out_.push_back(static_cast<char>(value >> 8));
}

void ByteWriter::U32(std::uint32_t value) {
  char b[4];
  StoreU32(b, value);
  out_.append(b, 4);
}

void ByteWriter::Prefixed(std::string_view bytes) {
  // The cast below would cut a longer size, so the flag tells the caller, through TooLong, that
  // the output is unusable.
  if (bytes.size() > 0xFFFFFFFFu) tooLong_ = true;
  U32(static_cast<std::uint32_t>(bytes.size()));
  out_.append(bytes);
}

// The 4 bytes at offset must already have been written; there is no check.
void ByteWriter::PatchU32(std::size_t offset, std::uint32_t value) {
  StoreU32(out_.data() + offset, value);
}

}  // namespace image
