#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

void* OpenLibrary(const char* soname) {
    // RTLD_LOCAL: the library's symbols stay its own and cannot stand in for
    // those of anything loaded later.
    return dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

void* LibrarySymbol(void* library, const char* name) { return dlsym(library, name); }

void* FindModuleFunction(const char* fromProgram, const char* built, const char* name, Text* reason) {
    std::vector<std::string> places;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) places.push_back((program.parent_path() / fromProgram).string());
    places.emplace_back(built);
    for (const std::string& place : places) {
        void* module = OpenLibrary(place.c_str());
        if (!module) {
            // A missing file is the usual case for one of the two places;
            // a file that is there and does not open says why.
            if (reason && ::access(place.c_str(), F_OK) == 0)
                if (const char* words = dlerror()) *reason = Text(std::string(words));
            continue;
        }
        if (void* function = LibrarySymbol(module, name)) return function;
        if (reason) *reason = Text(VT_TEXT("DynamicLibrary", "%1 не содержит %2"), place, std::string(name));
    }
    return nullptr;
}
