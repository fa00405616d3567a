#pragma once
/* The hand-over between the launcher and the core runtime library, in C so that both sides agree
 * on it whatever compiles them. Included by the launcher (which calls) and by the runtime library
 * (which defines GetLibSock and the entry).
 *
 * The launcher loads the library, looks up GetLibSock, calls it with MOSUO_LOAD_REQUEST and, when
 * it gets an entry, calls that with (MOSUO_IMAGE_RESOURCE_ID, 0, 2, module, command line, show
 * command). The entry's result becomes the process exit status.
 *
 * The module on this platform: the path of the executable file that carries the program image in
 * its resource block (a NUL-terminated file-system path; the launcher passes the absolute path of
 * its own executable). A null module stands for the process's own executable. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MOSUO_LOAD_INTERFACE "GetLibSock"
#define MOSUO_LOAD_REQUEST 1000
#define MOSUO_IMAGE_RESOURCE_ID 200
#define MOSUO_SW_SHOWDEFAULT 10

typedef const char* MosuoModule;

/* imageId: resource id of the program image (RT_RCDATA); reserved0 and reserved2: 0 and 2;
 * commandLine: the text after the launcher's own option, NUL-terminated. */
typedef int32_t (*MosuoRuntimeEntry)(int32_t imageId, int32_t reserved0, int32_t reserved2,
                                     MosuoModule module, const char* commandLine,
                                     int32_t showCommand);

/* Returns the entry for MOSUO_LOAD_REQUEST, null for any other request. */
typedef MosuoRuntimeEntry (*MosuoGetLibSock)(int32_t request);

#if defined(__GNUC__)
#define MOSUO_RUNTIME_EXPORT __attribute__((visibility("default")))
#else
#define MOSUO_RUNTIME_EXPORT
#endif

/* Defined by the runtime library only. */
MOSUO_RUNTIME_EXPORT MosuoRuntimeEntry GetLibSock(int32_t request);

#ifdef __cplusplus
}
#endif
