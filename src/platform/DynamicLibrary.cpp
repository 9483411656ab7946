#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

void* OpenLibrary(const char* soname) {
    // RTLD_LOCAL: the library's symbols stay its own and cannot stand in for
    // those of anything loaded later.
    return dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

void* LibrarySymbol(void* library, const char* name) { return dlsym(library, name); }
