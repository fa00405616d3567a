#pragma once
// Readers and writers of the four data sections (internal to the image library). Each reader
// consumes its whole section or fails; each writer assumes a model that CheckModel accepted.

#include "image/byte_io.h"
#include "image/model.h"

namespace image {

bool ReadSystemInfo(ByteReader& r, SystemInfo& out);
void WriteSystemInfo(ByteWriter& w, const SystemInfo& info);
bool ReadProjectInfo(ByteReader& r, ProjectInfo& out);
void WriteProjectInfo(ByteWriter& w, const ProjectInfo& info);
bool ReadProgram(ByteReader& r, Program& out);
void WriteProgram(ByteWriter& w, const Program& program);
bool ReadResources(ByteReader& r, Resources& out);
void WriteResources(ByteWriter& w, const Resources& resources);

// What the writer cannot store, as an error naming the place; kind None when all is well.
ImageError CheckModel(const Image& image);

}  // namespace image
