// A stand-in runtime library for launcher tests. Its entry writes the six values it was given and
// the path it was loaded from into the file named by MOSUO_TEST_RECORD, one a line, and returns
// the number in MOSUO_TEST_RESULT. Built three times: as it is, without GetLibSock
// (MOSUO_NO_EXPORT) and with a GetLibSock that refuses every request (MOSUO_NULL_ENTRY).

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "launcher/runtime_abi.h"

#if !defined(MOSUO_NO_EXPORT)
namespace {

int32_t Entry(int32_t imageId, int32_t reserved0, int32_t reserved2, MosuoModule module,
              const char* commandLine, int32_t showCommand) {
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&Entry), &self);
  if (const char* path = std::getenv("MOSUO_TEST_RECORD")) {
    if (FILE* out = std::fopen(path, "w")) {
      std::fprintf(out, "%d\n%d\n%d\n%s\n%s\n%d\n%s\n", imageId, reserved0, reserved2,
                   module ? module : "(null)", commandLine ? commandLine : "(null)", showCommand,
                   self.dli_fname ? self.dli_fname : "");
      std::fclose(out);
    }
  }
  const char* result = std::getenv("MOSUO_TEST_RESULT");
  return result ? std::atoi(result) : 0;
}

}  // namespace

extern "C" MosuoRuntimeEntry GetLibSock(int32_t request) {
#if defined(MOSUO_NULL_ENTRY)
  (void)request;
  return nullptr;
#else
  return request == MOSUO_LOAD_REQUEST ? &Entry : nullptr;
#endif
}
#else
extern "C" MOSUO_RUNTIME_EXPORT int SomethingElse() {
  return 1;
}
#endif
