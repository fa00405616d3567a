#pragma once
// Failures of the image container as values: a kind to branch on and a one-line message that
// names where it happened ("section 3: data check mismatch").

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace image {

enum class ErrorKind {
  None,
  BadMagic,            // image magic or a section header magic
  BadHeaderCheck,      // header check does not match the header words
  BadDataCheck,        // data check does not match the section data
  Truncated,           // a length or count runs past the end of its bytes
  SectionAfterEnd,     // another section header follows the end section
  MissingEnd,          // the bytes end without an end section
  UnexpectedSection,   // a section index out of order
  BadSectionName,      // the scrambled name is not the one of the index
  UnknownElementType,  // an element type that is not 0x0001TTTT of a known control type
  CountMismatch,       // counts, offsets or sizes disagree with byte lengths
  TrailingBytes,       // bytes after the end section or left over in a section or record
  EndSectionWithData,  // the end section has a data length
  BadRecord,           // a reserved field is not zero or a value is malformed
  BadId,               // an object id of the wrong kind or form
  BadModel,            // the writer was given a model it cannot store
  NoResourceBlock,     // the file carries no resource block
  DamagedResourceBlock,
  NotFound,  // no resource or constant with that id
};

struct ImageError {
  ErrorKind kind = ErrorKind::None;
  std::string message;
};

std::string_view ErrorKindName(ErrorKind kind);

// A value or the error that prevented it.
template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(ImageError error) : error_(std::move(error)) {}

  bool Ok() const { return value_.has_value(); }
  T& Value() { return *value_; }
  const T& Value() const { return *value_; }
  const ImageError& Error() const { return error_; }

 private:
  std::optional<T> value_;
  ImageError error_;
};

}  // namespace image
