#pragma once
// Little-endian cursors over image bytes. The reader never reads past its view: every read
// checks the bytes left first, and the first failure sticks (later reads fail too), so parsing
// code can chain reads and look at the error once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "image/errors.h"

namespace image {

std::uint32_t LoadU32(const char* p);
void StoreU32(char* p, std::uint32_t value);

class ByteReader {
 public:
  // where names the bytes in error messages, e.g. "section 3".
  ByteReader(std::string_view bytes, std::string where);

  bool U8(std::uint8_t& out);
  bool U16(std::uint16_t& out);
  bool U32(std::uint32_t& out);
  bool I32(std::int32_t& out);
  bool Bytes(std::size_t count, std::string_view& out);
  bool Prefixed(std::string& out);  // 32-bit byte count, then the bytes
  bool Zeros(std::size_t count, std::string_view what);
  // A zero-terminated text; the terminator is consumed, not stored.
  bool TerminatedText(std::string& out);
  // A count of items of at least minItemSize bytes each must fit into the bytes left.
  bool CountFits(std::uint64_t count, std::size_t minItemSize, std::string_view what);

  std::size_t Left() const { return bytes_.size() - pos_; }
  std::size_t Position() const { return pos_; }
  bool Failed() const { return error_.kind != ErrorKind::None; }
  const ImageError& Error() const { return error_; }
  const std::string& Where() const { return where_; }

  // Records the first failure; always returns false.
  bool Fail(ErrorKind kind, std::string_view what);
  // Fails with TrailingBytes unless every byte was read.
  bool ExpectEnd(std::string_view what);
  // A reader over the next count bytes, with the same name; Absorb takes over its failure.
  bool Sub(std::size_t count, ByteReader& out);
  bool Absorb(const ByteReader& sub);

 private:
  bool Need(std::size_t count);

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::string where_;
  ImageError error_;
};

class ByteWriter {
 public:
  void U8(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
  void U16(std::uint16_t value);
  void U32(std::uint32_t value);
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void Bytes(std::string_view bytes) { out_.append(bytes); }
  void Prefixed(std::string_view bytes);  // sets TooLong past 4 GiB
  void Zeros(std::size_t count) { out_.append(count, '\0'); }
  // Overwrites a 32-bit value written earlier at offset.
  void PatchU32(std::size_t offset, std::uint32_t value);

  std::size_t Size() const { return out_.size(); }
  bool TooLong() const { return tooLong_ || out_.size() > 0xFFFFFFFFu; }
  std::string& Out() { return out_; }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
  bool tooLong_ = false;
};

}  // namespace image
