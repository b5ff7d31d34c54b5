/*
 * Maps a locale name, a browser's tag list or a typed language name to an English language name
 * through one constant table. The two code lookups cut their input down to the language part and
 * fall back to English; the name lookup searches the other column and falls back to its own input.
 * All three share one linear scan and one case-blind compare, and keep no state between calls.
 */
#include "app/device_language.h"

#include <cctype>

namespace rb::app {
namespace {

struct LanguageRow {
    std::string_view code;  // ISO 639-1, lower case
    std::string_view name;
};

// One row per language code. Norwegian Bokmal and Nynorsk both read as Norwegian, as phones do.
constexpr LanguageRow kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bs", "Bosnian"},    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},     {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},
    {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},
    {"fo", "Faroese"},    {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "Croatian"},   {"hu", "Hungarian"},  {"hy", "Armenian"},   {"id", "Indonesian"},
    {"is", "Icelandic"},  {"it", "Italian"},    {"ja", "Japanese"},   {"ka", "Georgian"},
    {"kk", "Kazakh"},     {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"ms", "Malay"},      {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "Serbian"},
    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

constexpr std::string_view kEnglish = "English";

// The first matching row wins, so "norwegian" stops at the "nb" row; the other two Norwegian rows
// carry the same name. The pointer leads into the constant table and stays valid after the call.
template <class F>
const LanguageRow* FindRow(F&& match) {
    for (const auto& row : kLanguages)
        if (match(row)) return &row;
    return nullptr;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII bytes, hence the casts.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]: only the language part matters here.
    const std::size_t end = locale.find_first_of("_.@");
    // Without a separator `end` is npos and the whole name is compared, so "de" matches while "C"
    // finds no row.
    const std::string_view code = locale.substr(0, end);
    const LanguageRow* row = FindRow([&](const LanguageRow& r) { return EqualsIgnoreCase(r.code, code); });
    return std::string(row ? row->name : kEnglish);
}

std::string LanguageFromBrowser(std::string_view tags) {
    while (!tags.empty()) {
        const std::size_t comma = tags.find(',');
        std::string_view tag = tags.substr(0, comma);
        // npos + 1 would wrap to 0 and hand back the same list for ever, so the last tag empties
        // it instead.
        tags = comma == std::string_view::npos ? std::string_view{} : tags.substr(comma + 1);
        while (!tag.empty() && tag.front() == ' ') tag.remove_prefix(1);
        while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
        // language[-script][-region]...: only the language subtag matters here.
        const std::string_view code = tag.substr(0, tag.find_first_of("-_"));
        // An empty or unknown tag matches no row and the loop goes on: "xx, fr-CA" gives "French".
        if (const LanguageRow* row = FindRow([&](const LanguageRow& r) { return EqualsIgnoreCase(r.code, code); }))
            return std::string(row->name);
    }
    return std::string(kEnglish);
}

std::string CanonicalLanguageName(std::string_view name) {
    // Only names are compared, so a code such as "ru" comes back as "ru".
    const LanguageRow* row = FindRow([&](const LanguageRow& r) { return EqualsIgnoreCase(r.name, name); });
    return std::string(row ? row->name : name);
}

}  // namespace rb::app
