/*
 * Loads one language's CSV text into a key-to-text table and answers lookups from it.
 * SetLocalization records the name, loads its table and saves the name; the lookups then read the
 * table, so they give error texts until a load has succeeded. A missing language file makes
 * LoadLocalization call SetLocalization again with the default name, which ends there because the
 * default itself has no further fallback.
 */
#include "shell/local_text.h"

#include "frame/save_keys.h"
#include "platform/core/log.h"
#include "platform/services/device.h"
#include "platform/services/services.h"
#include "platform/store/prefs.h"
#include "shell/csv_reader.h"
#include "shell/language_file.h"

namespace rb::game {

// Only a backslash directly followed by 'n' becomes a newline; a lone backslash, even the last
// character, is copied. The result is never longer than the input, so the reserve is enough.
std::string ReplaceLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string LocalText::ErrorText(std::string_view key) { return "[ERROR KEY " + std::string(key) + "]"; }

void LocalText::Awake() {
    // The one scene lives for the whole run, so the manager does too.
    const std::string device(Services::device().systemLanguage());
    SetLocalization(device);
    const std::string saved(Prefs::GetString(SaveKeys::Localization, device));
    SetLocalization(saved);
    // Needed after a fallback: the nested SetLocalization fills the table, but the outer one then
    // assigns the nullopt that LoadLocalization returned. By now _localization holds the default
    // name, so this load finds that table.
    localizationLibrary = LoadLocalization();
}

void LocalText::SetLocalization(std::string_view name) {
    _localization = std::string(name);
    localizationLibrary = LoadLocalization();
    // Saved after the load: a fallback to English saves "English" first, then this the name asked for.
    Prefs::SetString(SaveKeys::Localization, name);
}

std::optional<LocalText::Table> LocalText::LoadLocalization() {
    const std::string current = _localization.Get();
    if (std::optional<std::string> text = ReadLanguageFile(current)) return BuildTable(*text);
    if (current != DefaultLocalizationName) {
        Log::Info(std::string(LocalizationPath) + (IsPlainLanguageName(current) ? current : "<not a language name>") +
                  " not found; using " + std::string(DefaultLocalizationName));
        SetLocalization(DefaultLocalizationName);
    } else {
        Log::Error(std::string(LocalizationPath) + std::string(DefaultLocalizationName) +
                   " not found: every text shows its key's error");
    }
    return std::nullopt;
}

// Row 0 is a header and column 0 holds the keys. The first non-empty text to the right of a key
// wins: "play;;Go" stores "Go", while "play;Play;Go" stores "Play" and logs the second as a
// duplicate. Skipping empty cells also passes over the grid's extra last row and the empty field a
// trailing '\r' makes.
LocalText::Table LocalText::BuildTable(std::string_view csvText) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(csvText);
    Table table;
    if (grid.empty()) return table;
    const std::vector<std::string>& keys = grid[0];
    for (std::size_t row = 1; row < keys.size(); ++row) {
        const std::string& key = keys[row];
        for (std::size_t column = 1; column < grid.size(); ++column) {
            const std::string& text = grid[column][row];
            if (key.empty() || text.empty()) continue;
            if (table.contains(key)) {
                Log::Error("Key " + key + " already exist");
                continue;
            }
            table.emplace(key, text);
        }
    }
    return table;
}

std::string LocalText::GetTextByKeyWithLocalize(std::string_view key, std::string_view localize) const {
    if (key.empty() || localize.empty()) return std::string(kEmptyText);
    if (!localizationLibrary) return ErrorText(key);
    const auto it = localizationLibrary->find(key);
    if (it == localizationLibrary->end()) return ErrorText(key);
    return ReplaceLineBreaks(it->second);
}

std::string LocalText::GetTextByKey(std::string_view key) const {
    return ReplaceLineBreaks(GetTextByKeyWithLocalize(key, _localization.Get()));
}

}  // namespace rb::game
