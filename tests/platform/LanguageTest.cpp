#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/Language.h"
#include "platform/Text.h"

namespace {

struct EnvironmentCase {
    std::map<std::string, std::string> variables;
    Language expected;
};

TEST(Language, FollowsTheEnvironmentAsGettextDoes) {
    const EnvironmentCase cases[] = {
        {{}, Language::kEnglish},
        {{{"LANG", "ru_RU.UTF-8"}}, Language::kRussian},
        {{{"LANG", "ru"}}, Language::kRussian},
        {{{"LANG", "ru_UA@latin"}}, Language::kRussian},
        {{{"LANG", "rue_SK"}}, Language::kEnglish},  // Rusyn is not Russian
        {{{"LANG", "de_DE.UTF-8"}}, Language::kEnglish},
        // LC_ALL before LC_MESSAGES before LANG.
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, Language::kEnglish},
        {{{"LANG", "en_US"}, {"LC_MESSAGES", "ru_RU"}}, Language::kRussian},
        {{{"LC_ALL", "ru_RU"}, {"LC_MESSAGES", "en_US"}, {"LANG", "en_US"}}, Language::kRussian},
        {{{"LC_ALL", ""}, {"LANG", "ru_RU"}}, Language::kRussian},  // an empty one counts as unset
        // LANGUAGE before all of them, its first language the program has first.
        {{{"LANGUAGE", "en"}, {"LC_ALL", "ru_RU.UTF-8"}}, Language::kEnglish},
        {{{"LANGUAGE", "de:ru:en"}, {"LANG", "en_US.UTF-8"}}, Language::kRussian},
        {{{"LANGUAGE", "de:en_GB:ru"}, {"LANG", "ru_RU.UTF-8"}}, Language::kEnglish},
        {{{"LANGUAGE", "de:fr"}, {"LANG", "ru_RU.UTF-8"}}, Language::kEnglish},
        {{{"LANGUAGE", "ru"}, {"LANG", "C.UTF-8"}}, Language::kRussian},
        // ... but not under the plain C locale, where gettext ignores it.
        {{{"LANGUAGE", "ru"}, {"LANG", "C"}}, Language::kEnglish},
        {{{"LANGUAGE", "ru"}}, Language::kEnglish},
        {{{"LANGUAGE", "ru"}, {"LC_ALL", "POSIX"}, {"LANG", "en_US"}}, Language::kEnglish},
    };
    for (const EnvironmentCase& c : cases) {
        const Language got = LanguageFromEnvironment([&](const char* name) -> const char* {
            const auto it = c.variables.find(name);
            return it == c.variables.end() ? nullptr : it->second.c_str();
        });
        std::string shown;
        for (const auto& [k, v] : c.variables) shown += k + "=" + v + " ";
        EXPECT_EQ(got, c.expected) << shown;
    }
}

// A catalogue that knows some of the texts below.
class FakeCatalogue final : public Catalogue {
public:
    bool Find(const char* context, const char* source, const unsigned long long* n,
              std::string& translation) const override {
        const std::string key = std::string(context) + "|" + source;
        if (key == "t|Блок %1 ссылается на %2") translation = "Block %1 names %2";
        else if (key == "t|ленту %1") translation = "ribbon %1";
        else if (key == "t|%n лент" && n) translation = *n == 1 ? "%n ribbon" : "%n ribbons";
        else if (key == "t|%2 из %1") translation = "%2 of %1 (%3)";
        else return false;
        return true;
    }
};

constexpr CountedNoun kRibbons{"лента", "ленты", "лент", VT_COUNT("t", "%n лент")};

TEST(Text, RussianAsWrittenAndEnglishFilledInAfterTranslation) {
    const Text nested(VT_TEXT("t", "Блок %1 ссылается на %2"), std::string("«Лес»"), Text(VT_TEXT("t", "ленту %1"), 7));
    EXPECT_EQ(nested.Russian(), "Блок «Лес» ссылается на ленту 7");
    EXPECT_EQ(nested.In(FakeCatalogue()), "Block «Лес» names ribbon 7");  // a name is never translated

    for (const auto& [n, russian, english] : {std::tuple{1ull, "1 лента", "1 ribbon"}, std::tuple{3ull, "3 ленты", "3 ribbons"},
                                             std::tuple{11ull, "11 лент", "11 ribbons"}, std::tuple{0ull, "0 лент", "0 ribbons"},
                                             std::tuple{21ull, "21 лента", "21 ribbons"}}) {
        EXPECT_EQ(Text::Count(n, kRibbons).Russian(), russian);
        EXPECT_EQ(Text::Count(n, kRibbons).In(FakeCatalogue()), english);
    }

    // A pattern the catalogue lacks stays Russian, its known arguments not;
    // a translation may use an argument the source lacks, and a % before
    // anything but a number stays.
    const Text unknown(VT_TEXT("t", "нет перевода: %1, 100% и %9"), Text(VT_TEXT("t", "ленту %1"), 2));
    EXPECT_EQ(unknown.In(FakeCatalogue()), "нет перевода: ribbon 2, 100% и %9");
    EXPECT_EQ(Text(VT_TEXT("t", "%2 из %1"), 5, 2).In(FakeCatalogue()), "2 of 5 (%3)");
    EXPECT_EQ(Text(std::string("просто имя")).In(FakeCatalogue()), "просто имя");
}

}  // namespace
