#pragma once

#include <functional>
#include <string_view>

// The two languages the program speaks: its texts are written in Russian and
// translated into English (translations/vantorel_en.ts).
enum class Language { kRussian, kEnglish };

// The language of the environment, read as gettext reads it: LANGUAGE (a list
// separated by colons, first choice first) unless the locale is C or POSIX
// (C.UTF-8 keeps it),
// then the first of LC_ALL, LC_MESSAGES and LANG that is set. Russian for
// Russian ("ru", "ru_RU.UTF-8"), English for any other language, and English
// when LANGUAGE names neither Russian nor English before the other.
// `variable` reads a variable (nullptr or "" when unset); the process's own by
// default.
Language LanguageFromEnvironment(const std::function<const char*(const char*)>& variable = {});

// "ru" or "en".
std::string_view LanguageCode(Language language);
