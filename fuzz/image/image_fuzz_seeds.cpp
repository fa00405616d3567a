// Writes fuzz seeds into the directory given: the sample image (raw and with the reseal flag
// byte the reader fuzzer expects) and an executable that carries it.
#include <cstdio>
#include <string>

#include "image/image.h"
#include "image/resources.h"
#include "platform/files.h"
#include "tests/image/sample_image.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: image_fuzz_seeds DIR\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  auto image = image::WriteImage(image_test::SampleImage());
  auto empty = image::WriteImage(image::Image{});
  if (!image.Ok() || !empty.Ok()) return 1;
  const std::string exe = image::AppendResourceBlock(
      "\x7F"
      "ELF",
      {{image::kRtRcData, image::kProgramImageId, image::kLanguageChinesePrc, image.Value()}});
  auto icons = image::IconResources(image_test::SampleIco(), image::kIconGroupId, 1);
  bool ok = files::CreateDirectory(dir) &&
            files::WriteWhole(dir + "/sample-raw", std::string(1, '\0') + image.Value()) &&
            files::WriteWhole(dir + "/sample-reseal", std::string(1, '\1') + image.Value()) &&
            files::WriteWhole(dir + "/empty-reseal", std::string(1, '\1') + empty.Value()) &&
            files::WriteWhole(dir + "/executable", exe) &&
            files::WriteWhole(dir + "/icons", image::AppendResourceBlock("", icons.Value())) &&
            files::WriteWhole(dir + "/ico", image_test::SampleIco());
  return ok ? 0 : 1;
}
