/*
 * Converts between the bytes of a whole image and its model by handing each of the four sections
 * to its own codec. Reading splits the container first and stops at the first section that fails;
 * writing checks the model, encodes the sections separately and joins them last.
 */
#include "image/image.h"

#include "image/byte_io.h"
#include "image/section_codecs.h"

namespace image {

Result<Image> ReadImage(std::string_view bytes) {
  auto sections = ReadSections(bytes);
  if (!sections.Ok()) return sections.Error();
  const auto& s = sections.Value();
  Image image;
  ByteReader system(s[0].data, "section 1");
  ByteReader project(s[1].data, "section 2");
  ByteReader program(s[2].data, "section 3");
  ByteReader resources(s[3].data, "section 4");
  // Each section has its own reader, so the error must come from the reader that failed; its label
  // then names the right section.
  if (!ReadSystemInfo(system, image.system)) return system.Error();
  if (!ReadProjectInfo(project, image.project)) return project.Error();
  if (!ReadProgram(program, image.program)) return program.Error();
  if (!ReadResources(resources, image.resources)) return resources.Error();
  return image;
}

Result<std::string> WriteImage(const Image& image) {
  if (ImageError e = CheckModel(image); e.kind != ErrorKind::None) return e;
  ByteWriter w[4];
  WriteSystemInfo(w[0], image.system);
  WriteProjectInfo(w[1], image.project);
  WriteProgram(w[2], image.program);
  WriteResources(w[3], image.resources);
  for (int i = 0; i < 4; ++i) {
    // The length test has to precede Take, which hands over the encoded bytes.
    if (w[i].TooLong()) {
      return ImageError{ErrorKind::BadModel, "section " + std::to_string(i + 1) + " is too long"};
    }
  }
  return WriteSections({w[0].Take(), w[1].Take(), w[2].Take(), w[3].Take()});
}

}  // namespace image
