#include "platform/Language.h"

#include <cstdlib>
#include <string>

namespace {

bool Names(std::string_view locale, std::string_view language) {
    // "ru", "ru_RU", "ru_RU.UTF-8", "ru@latin": the language before the rest.
    if (!locale.starts_with(language)) return false;
    return locale.size() == language.size() || locale[language.size()] == '_' || locale[language.size()] == '.' ||
           locale[language.size()] == '@';
}

Language Of(std::string_view locale) { return Names(locale, "ru") ? Language::kRussian : Language::kEnglish; }

}  // namespace

Language LanguageFromEnvironment(const std::function<const char*(const char*)>& variable) {
    auto get = [&](const char* name) -> std::string_view {
        const char* v = variable ? variable(name) : std::getenv(name);
        return v ? std::string_view(v) : std::string_view();
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = get(name);
        if (!locale.empty()) break;
    }
    // gettext ignores LANGUAGE under the plain C locale (not under C.UTF-8).
    const bool plain = locale.empty() || locale == "C" || locale == "POSIX";
    std::string_view list = get("LANGUAGE");
    if (!plain && !list.empty()) {
        // The first entry in a language the program has a text for wins.
        while (!list.empty()) {
            const auto colon = list.find(':');
            const std::string_view entry = list.substr(0, colon);
            if (Names(entry, "ru")) return Language::kRussian;
            if (Names(entry, "en")) return Language::kEnglish;
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
        return Language::kEnglish;
    }
    return Of(locale);
}

std::string_view LanguageCode(Language language) { return language == Language::kRussian ? "ru" : "en"; }
