#pragma once
// The device language on the desktop: the locale of the environment, turned into the English
// name of its language, the way a phone reports its system language ("English", "Russian", ...).
#include <string>
#include <string_view>

namespace rb::app {

// The language of a POSIX locale name such as "ru_RU.UTF-8", "pt_BR", "de" or "sr@latin".
// "C", "POSIX", an empty name and a language the table does not know give "English".
std::string LanguageFromLocale(std::string_view locale);

// The language of a browser's list of language tags, most preferred first, separated by commas
// ("de-CH,de,en-US", as navigator.languages gives them): the first tag whose language the table
// knows. An empty list, or one with no known language, gives "English".
std::string LanguageFromBrowser(std::string_view tags);

// The name a --language value stands for: a known language in any letter case gets its table
// spelling ("russian" -> "Russian"); any other name is kept as given.
std::string CanonicalLanguageName(std::string_view name);

}  // namespace rb::app
