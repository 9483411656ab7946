#pragma once

#include <string>

#include "platform/Text.h"

// Libraries that only some sessions need (the metafile converters,
// libspectrum) are opened when first used instead of linked, so a start
// neither loads them nor fails when one is missing. The callers look their
// functions up once and keep them for the rest of the run.

// The library by its soname, or nullptr when it cannot be opened. It stays
// open: the functions found in it are kept in statics.
void* OpenLibrary(const char* soname);

// The address of `name` in the library, or nullptr.
void* LibrarySymbol(void* library, const char* name);

// Sets `function` to the library's function `name`, typed as the pointer it
// is given; nullptr when the library lacks it.
template <class F>
void FindFunction(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(LibrarySymbol(library, name));
}

// Modules of this program itself (libvantorel_*.so) hold the parts that need
// large libraries only some sessions use. An installed program keeps them at
// `fromProgram`, relative to the folder of the running program; a build finds
// them where it made them, at `built`. The address of `name` in the first of
// the two that opens and has it, or nullptr; `reason` then gets the loader's
// words for a module file that is there but would not open, when it is.
void* FindModuleFunction(const char* fromProgram, const char* built, const char* name, Text* reason = nullptr);
