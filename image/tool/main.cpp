// mosuo-image: look into a program image, or into an executable that carries one.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "image/dump.h"
#include "image/image.h"
#include "image/resources.h"
#include "platform/files.h"

namespace {

constexpr const char* kUsage =
    "usage: mosuo-image dump FILE            list sections, windows, menus and constants\n"
    "       mosuo-image verify FILE          check every section; prints OK or the fault\n"
    "       mosuo-image extract FILE ID OUT  write the bytes of constant ID (hex, 0x28010005);\n"
    "                                        a text constant without its terminating zero\n"
    "       mosuo-image unpack EXE OUT       write the program image an executable carries\n"
    "FILE is a program image or an executable that carries one.\n";

// Exit status 2 marks a wrong call, as against 1 for a command that ran and failed.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "mosuo-image: %s\n", message.c_str());
  return 1;
}

// The image bytes of a file that is an image or an executable carrying one.
image::Result<std::string> LoadImageBytes(const std::string& path) {
  auto bytes = files::ReadWhole(path);
  if (!bytes) return image::ImageError{image::ErrorKind::NotFound, "cannot read " + path};
  // The magic is tested first, so a plain image is never searched for a resource block.
  if (bytes->starts_with(image::kImageMagic)) return std::move(*bytes);
  auto carried = image::ImageFromExecutable(*bytes);
  if (carried.Ok()) return carried;
  // Without a resource block the file is neither of the two accepted forms, so the message names
  // both. Other errors come from a block that was found and pass through unchanged.
  if (carried.Error().kind == image::ErrorKind::NoResourceBlock) {
    return image::ImageError{image::ErrorKind::BadMagic,
                             "image: bad magic and no resource block at the end"};
  }
  return carried.Error();
}

// Takes hex digits with or without the prefix, which has to go first because from_chars does not
// accept it.
bool ParseId(std::string_view text, image::ObjectId& id) {
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  // Catches a bare "0x" and anything over 8 digits, the most a 32-bit id can need: 0x28010005
  // leaves exactly 8.
  if (text.empty() || text.size() > 8) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id, 16);
  // from_chars stops quietly at the first foreign character, so "12G" would pass as 0x12 without
  // the test of end.
  return ec == std::errc() && end == text.data() + text.size();
}

int Dump(const std::string& path) {
  auto bytes = LoadImageBytes(path);
  if (!bytes.Ok()) return Fail(bytes.Error().message);
  auto text = image::DumpImage(bytes.Value());
  if (!text.Ok()) return Fail(text.Error().message);
  std::fputs(text.Value().c_str(), stdout);
  return 0;
}

// A fault is this command's answer, so it goes to standard output like OK; the other commands
// report failures on standard error.
int Verify(const std::string& path) {
  auto bytes = LoadImageBytes(path);
  // A load error takes the form of a ReadImage result here, so one test below covers both.
  auto img = bytes.Ok() ? image::ReadImage(bytes.Value()) : bytes.Error();
  if (!img.Ok()) {
    std::printf("%s\n", img.Error().message.c_str());
    return 1;
  }
  std::printf("OK\n");
  return 0;
}

// The whole image is parsed before the constant is looked up, so a fault in any section stops the
// extraction even when the constant itself is sound.
int Extract(const std::string& path, image::ObjectId id, const std::string& out) {
  auto bytes = LoadImageBytes(path);
  if (!bytes.Ok()) return Fail(bytes.Error().message);
  auto img = image::ReadImage(bytes.Value());
  if (!img.Ok()) return Fail(img.Error().message);
  const image::Constant* c = image::FindConstant(img.Value(), id);
  if (!c) {
    // Room for "0x", 8 digits and the terminator, 11 bytes in all.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", id);
    return Fail(std::string("no constant ") + text);
  }
  if (!files::WriteWhole(out, c->bytes)) return Fail("cannot write " + out);
  return 0;
}

// Goes straight to the executable's resource block, without the magic test of LoadImageBytes, and
// writes the carried image without parsing it.
int Unpack(const std::string& path, const std::string& out) {
  auto bytes = files::ReadWhole(path);
  if (!bytes) return Fail("cannot read " + path);
  auto img = image::ImageFromExecutable(*bytes);
  if (!img.Ok()) return Fail(img.Error().message);
  if (!files::WriteWhole(out, img.Value())) return Fail("cannot write " + out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "dump" && argc == 3) return Dump(argv[2]);
  if (command == "verify" && argc == 3) return Verify(argv[2]);
  if (command == "unpack" && argc == 4) return Unpack(argv[2], argv[3]);
  image::ObjectId id = 0;
  // ParseId runs only once the command and argument count fit; a malformed id falls through to the
  // usage text and status 2.
  if (command == "extract" && argc == 5 && ParseId(argv[3], id)) {
    return Extract(argv[2], id, argv[4]);
  }
  return Usage();
}
