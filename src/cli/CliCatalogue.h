#pragma once

// The tool's texts in the environment's language. The tool links no Qt, so
// its English comes as a table made at build time from the same catalogue
// the editor uses (translations/vantorel_en.ts).

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Language.h"
#include "platform/Status.h"

namespace cli {

struct CatalogueEntry {
    const char* context;
    const char* source;
    const char* text;   // the translation; for a count, its form for one
    const char* other;  // for a count, the form for every other number; else nullptr
};
extern const CatalogueEntry kEnglishEntries[];
extern const std::size_t kEnglishEntryCount;

// The environment's language, read once (platform/Language.h).
Language ToolLanguage();
// For the tests: the language from now on.
void SetToolLanguage(Language language);

// The text marked for the catalogue in the tool's language: the catalogue
// tool reads CliTr as Qt's translate(context, source).
std::string CliTr(const char* context, const char* source);

// `pattern` (already in the tool's language) with %1…%9 filled in.
template <class... Args>
std::string Fill(const std::string& pattern, const Args&... args) {
    return FillPattern(pattern, {std::string(args)...});
}

// A model or platform message in the tool's language.
std::string Shown(const Text& text);
std::string Shown(const Status& status);

}  // namespace cli
