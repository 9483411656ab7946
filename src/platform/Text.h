#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Messages the layers without Qt (model, platform, the tool) show, kept so
// that the windows and the tool can give them in the user's language.
//
// A message is a pattern in Russian, the language the program's texts are
// written in, with %1…%9 where its arguments go. The pattern is marked for
// the catalogue (translations/vantorel_en.ts) by VT_TEXT, which the catalogue
// tool reads as Qt's QT_TRANSLATE_NOOP; a count ("5 лент") is marked by
// VT_COUNT, read as QT_TRANSLATE_N_NOOP, with %n for the number. Nothing here
// translates: Russian() gives the message as written, In() asks a catalogue
// for each pattern and fills in the arguments after translation.

struct TextKey {
    const char* context = nullptr;
    const char* source = nullptr;
};

#define VT_TEXT(context, source) (::TextKey{context, source})
#define VT_COUNT(context, source) (::TextKey{context, source})
// The same mark on a plain string (a table's const char* field): the string
// itself, for Text(TextKey{context, string}) at the place it is shown.
#define VT_MARK(context, source) (source)

// A translation catalogue. Find gives the translation of `source` in
// `context` (for a count, the form for `n`, with %n still in it), or false
// when the catalogue has none: that part is then shown in Russian.
class Catalogue {
public:
    virtual ~Catalogue() = default;
    virtual bool Find(const char* context, const char* source, const unsigned long long* n,
                      std::string& translation) const = 0;
};

// The three Russian forms of a noun after a number: for one (1, 21, 101
// лента), for two to four (2, 23, 104 ленты) and for the rest (0, 5, 11–14,
// 111 лент); `key` is its VT_COUNT entry in the catalogue.
struct CountedNoun {
    std::string_view one;
    std::string_view few;
    std::string_view many;
    TextKey key;
};

// The form of `noun` that goes with `n`.
constexpr std::string_view NounFor(unsigned long long n, const CountedNoun& noun) {
    const unsigned long long tens = n % 100;
    const unsigned long long last = n % 10;
    if (tens >= 11 && tens <= 14) return noun.many;
    if (last == 1) return noun.one;
    if (last >= 2 && last <= 4) return noun.few;
    return noun.many;
}

class Text {
public:
    Text() = default;
    // A piece shown as it stands in every language: a name, a number, a path.
    Text(std::string plain) : plain_(std::move(plain)) {}
    Text(const char* plain) : plain_(plain) {}
    Text(TextKey pattern) : key_(pattern) {}
    template <class... Args>
        requires(sizeof...(Args) > 0)
    Text(TextKey pattern, Args&&... args) : key_(pattern) {
        args_.reserve(sizeof...(Args));
        (args_.push_back(Argument(std::forward<Args>(args))), ...);
    }

    // "5 лент": the number with its noun.
    static Text Count(unsigned long long n, const CountedNoun& noun);

    bool empty() const { return key_.source == nullptr && plain_.empty(); }
    std::string Russian() const;
    std::string In(const Catalogue& catalogue) const;

private:
    template <class T>
    static Text Argument(T&& value) {
        if constexpr (std::is_integral_v<std::remove_cvref_t<T>> && !std::is_same_v<std::remove_cvref_t<T>, char> &&
                      !std::is_same_v<std::remove_cvref_t<T>, bool>)
            return Text(std::to_string(value));
        else if constexpr (std::is_same_v<std::remove_cvref_t<T>, std::string_view>)
            return Text(std::string(value));
        else
            return Text(std::forward<T>(value));
    }
    std::string Render(const Catalogue* catalogue) const;

    TextKey key_;
    std::string plain_;  // the whole text when key_ is empty
    std::vector<Text> args_;
    bool counted_ = false;
    unsigned long long count_ = 0;
    const CountedNoun* noun_ = nullptr;
};

// Pieces set side by side by a pattern that reads the same in every language
// ("%1 × %2", "%1, %2"): no catalogue entry, each piece translated as it is.
template <class... Args>
Text Joined(const char* pattern, Args&&... args) {
    return Text(TextKey{"", pattern}, std::forward<Args>(args)...);
}

// Fills %1…%9 in `pattern` with `args` (%n with `count` when given); a %
// before anything else stays as it is.
std::string FillPattern(std::string_view pattern, const std::vector<std::string>& args,
                        const unsigned long long* count = nullptr);

// The whole of it here, not in a library: the codecs give their refusals as
// texts too and link nothing.

inline std::string FillPattern(std::string_view pattern, const std::vector<std::string>& args,
                        const unsigned long long* count) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char d = pattern[i + 1];
            if (d >= '1' && d <= '9' && std::size_t(d - '1') < args.size()) {
                out += args[std::size_t(d - '1')];
                ++i;
                continue;
            }
            if (d == 'n' && count) {
                out += std::to_string(*count);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

inline Text Text::Count(unsigned long long n, const CountedNoun& noun) {
    Text t(noun.key);
    t.counted_ = true;
    t.count_ = n;
    t.noun_ = &noun;
    return t;
}

inline std::string Text::Russian() const { return Render(nullptr); }

inline std::string Text::In(const Catalogue& catalogue) const { return Render(&catalogue); }

inline std::string Text::Render(const Catalogue* catalogue) const {
    if (key_.source == nullptr) return plain_;
    std::string translated;
    const bool found = catalogue && catalogue->Find(key_.context, key_.source, counted_ ? &count_ : nullptr, translated);
    if (counted_) {
        if (found) return FillPattern(translated, {}, &count_);
        std::string text = std::to_string(count_);
        text += ' ';
        text += NounFor(count_, *noun_);
        return text;
    }
    std::vector<std::string> args;
    args.reserve(args_.size());
    for (const Text& a : args_) args.push_back(a.Render(catalogue));
    return FillPattern(found ? std::string_view(translated) : std::string_view(key_.source), args);
}
