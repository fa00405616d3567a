// mosuo-image-build: the program image from its description, and the launcher's resources.
//
//   mosuo-image-build image DESCRIPTION OUT [DEPFILE]   write the image; DEPFILE lists the files
//                                                       read, for the build system
//   mosuo-image-build attach EXE IMAGE ICO              append (or replace) EXE's resource block

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/image/attach.h"
#include "data/image/description.h"
#include "image/image.h"
#include "ime/punctuation.h"
#include "platform/files.h"

namespace {

// Returns the exit code, so a caller can report and leave in one statement; 1 is a failed run, 2 a
// wrong command line.
int Fail(const std::string& message) {
  std::fprintf(stderr, "mosuo-image-build: %s\n", message.c_str());
  return 1;
}

// Rewrites the file in place, so an executable keeps its mode.
bool Overwrite(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a write that fails only then still shows in good()
  // below.
  out.close();
  return out.good();
}

std::string DepfilePath(const std::string& path) {
  std::string escaped;
  for (char c : path) {
    if (c == ' ' || c == '#') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

int BuildImage(const std::string& descriptionPath, const std::string& out,
               const std::string& depfile) {
  const auto text = files::ReadWhole(descriptionPath);
  if (!text) return Fail("cannot read " + descriptionPath);
  const std::filesystem::path folder = std::filesystem::path(descriptionPath).parent_path();
  // The description itself is the first dependency; readFile adds the others as the parser asks
  // for them.
  std::vector<std::string> read{descriptionPath};
  image_description::Sources sources;
  sources.readFile = [&](const std::string& name) {
    // Names in the description are relative to its own folder, not to the working directory:
    // "../a.ico" asked for by "data/app/main.txt" is read from "data/a.ico".
    const std::string path = (folder / name).lexically_normal().string();
    read.push_back(path);
    return files::ReadWhole(path);
  };
  // An unknown name gives nullopt, which the parser reports with the line that asked for it.
  sources.builtinText = [](std::string_view name) -> std::optional<std::string> {
    if (name == "punctuationTable") return std::string(PunctuationTableText());
    return std::nullopt;
  };
  auto img = image_description::ParseDescription(*text, sources);
  if (!img.Ok()) return Fail(descriptionPath + ": " + img.Error().message);
  auto bytes = image::WriteImage(img.Value());
  if (!bytes.Ok()) return Fail(bytes.Error().message);
  if (!Overwrite(out, bytes.Value())) return Fail("cannot write " + out);
  // Written last, so a description that fails to parse or an image that cannot be written leaves
  // the dependency list untouched.
  if (!depfile.empty()) {
    std::string deps = DepfilePath(out) + ":";
    // One rule on one line, such as "out.img: main.txt a.ico".
    for (const auto& path : read) deps += " " + DepfilePath(path);
    if (!Overwrite(depfile, deps + "\n")) return Fail("cannot write " + depfile);
  }
  return 0;
}

int Attach(const std::string& exe, const std::string& imagePath, const std::string& icoPath) {
  const auto program = files::ReadWhole(exe);
  const auto img = files::ReadWhole(imagePath);
  const auto ico = files::ReadWhole(icoPath);
  if (!program || !img || !ico)
    return Fail("cannot read " + exe + ", " + imagePath + " or " + icoPath);
  // The image is parsed only to check it; the bytes attached are those of the file, unchanged.
  if (auto checked = image::ReadImage(*img); !checked.Ok()) {
    return Fail(imagePath + ": " + checked.Error().message);
  }
  auto bytes = image_description::AttachResources(*program, *img, *ico);
  if (!bytes.Ok()) return Fail(icoPath + ": " + bytes.Error().message);
  // The executable is both input and output: it was read whole above, and is rewritten only once
  // the new bytes are complete.
  if (!Overwrite(exe, bytes.Value())) return Fail("cannot write " + exe);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  // argc counts the program's name too, so the optional DEPFILE makes it 5.
  if (command == "image" && (argc == 4 || argc == 5)) {
    return BuildImage(argv[2], argv[3], argc == 5 ? argv[4] : "");
  }
  if (command == "attach" && argc == 5) return Attach(argv[2], argv[3], argv[4]);
  std::fputs(
      "usage: mosuo-image-build image DESCRIPTION OUT [DEPFILE]\n"
      "       mosuo-image-build attach EXE IMAGE ICO\n",
      stderr);
  return 2;
}
