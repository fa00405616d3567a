/*
 * Turns a failure kind into a fixed lowercase phrase for reports. The phrases are string literals,
 * so a returned view stays valid for the whole run and needs no owner.
 */
#include "image/errors.h"

namespace image {

std::string_view ErrorKindName(ErrorKind kind) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point at a
  // kind added without a phrase.
  switch (kind) {
    case ErrorKind::None:
      return "none";
    case ErrorKind::BadMagic:
      return "bad magic";
    case ErrorKind::BadHeaderCheck:
      return "bad header check";
    case ErrorKind::BadDataCheck:
      return "bad data check";
    case ErrorKind::Truncated:
      return "truncated";
    case ErrorKind::SectionAfterEnd:
      return "section after end";
    case ErrorKind::MissingEnd:
      return "missing end section";
    case ErrorKind::UnexpectedSection:
      return "unexpected section";
    case ErrorKind::BadSectionName:
      return "bad section name";
    case ErrorKind::UnknownElementType:
      return "unknown element type";
    case ErrorKind::CountMismatch:
      return "count mismatch";
    case ErrorKind::TrailingBytes:
      return "trailing bytes";
    case ErrorKind::EndSectionWithData:
      return "end section with data";
    case ErrorKind::BadRecord:
      return "bad record";
    case ErrorKind::BadId:
      return "bad id";
    case ErrorKind::BadModel:
      return "bad model";
    case ErrorKind::NoResourceBlock:
      return "no resource block";
    case ErrorKind::DamagedResourceBlock:
      return "damaged resource block";
    case ErrorKind::NotFound:
      return "not found";
  }
  // Reached only when kind holds a number outside the enumerators, as a cast from an integer can
  // give.
  return "unknown";
}

}  // namespace image
