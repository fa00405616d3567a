// Sections 1 (system information) and 2 (project information).
#include "image/section_codecs.h"

namespace image {

bool ReadSystemInfo(ByteReader& r, SystemInfo& out) {
  if (!r.U16(out.major) || !r.U16(out.minor)) return false;
  // The results of these reads are not tested one by one; ExpectEnd gives the verdict on the
  // section.
  for (auto& v : out.values) r.U32(v);
  r.Zeros(40, "closing bytes");
  return r.ExpectEnd("system information");
}

void WriteSystemInfo(ByteWriter& w, const SystemInfo& info) {
  w.U16(info.major);
  w.U16(info.minor);
  for (auto v : info.values) w.U32(v);
  // Must equal the 40 that ReadSystemInfo expects; the section is 2 + 2 + 16 + 40 = 60 bytes.
  w.Zeros(40);
}

bool ReadProjectInfo(ByteReader& r, ProjectInfo& out) {
  // Nothing in the bytes names a field, so position alone assigns the ten texts and the twelve
  // values.
  for (auto& text : out.texts) r.Prefixed(text);
  for (auto& v : out.values) r.U32(v);
  return r.ExpectEnd("project information");
}

void WriteProjectInfo(ByteWriter& w, const ProjectInfo& info) {
  for (const auto& text : info.texts) w.Prefixed(text);
  for (auto v : info.values) w.U32(v);
}

}  // namespace image
