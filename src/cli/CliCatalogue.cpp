/*
 * Chooses the language the tool speaks and finds the English for its Russian texts by binary
 * search in a sorted table. CliTr searches the table itself, while Shown gives Text an English
 * catalogue that runs the same search. Both ask ToolLanguage first, and CliTr returns a source
 * string the table lacks unchanged.
 */
#include "cli/CliCatalogue.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace cli {

namespace {

// Empty until the first ToolLanguage or SetToolLanguage call; a language set before then keeps the
// environment from being read.
std::optional<Language> chosen;

const CatalogueEntry* Lookup(const char* context, const char* source) {
    const CatalogueEntry* end = kEnglishEntries + kEnglishEntryCount;
    const auto less = [](const CatalogueEntry& e, std::pair<const char*, const char*> key) {
        const int c = std::strcmp(e.context, key.first);
        return c != 0 ? c < 0 : std::strcmp(e.source, key.second) < 0;
    };
    // Needs the table in strcmp order of context, then source. The result is only the first entry
    // not below the key, so equality is tested next.
    const CatalogueEntry* at = std::lower_bound(kEnglishEntries, end, std::pair(context, source), less);
    if (at == end || std::strcmp(at->context, context) != 0 || std::strcmp(at->source, source) != 0) return nullptr;
    return at;
}

class English final : public Catalogue {
public:
    bool Find(const char* context, const char* source, const unsigned long long* n,
              std::string& translation) const override {
        const CatalogueEntry* e = Lookup(context, source);
        if (!e) return false;
        // English has two forms: one, and every other number (0 included).
        translation = (n && *n != 1 && e->other) ? e->other : e->text;
        return true;
    }
};

}  // namespace

Language ToolLanguage() {
    if (!chosen) chosen = LanguageFromEnvironment();
    return *chosen;
}

void SetToolLanguage(Language language) { chosen = language; }

std::string CliTr(const char* context, const char* source) {
    if (ToolLanguage() == Language::kEnglish)
        if (const CatalogueEntry* e = Lookup(context, source)) return e->text;
    return source;
}

std::string Shown(const Text& text) {
    return ToolLanguage() == Language::kEnglish ? text.In(English()) : text.Russian();
}

std::string Shown(const Status& status) { return Shown(status.text()); }

}  // namespace cli
