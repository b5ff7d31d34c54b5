#include "frame/local_text.h"

#include <algorithm>

#include "frame/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/shown_text.h"
#include "platform/services/device.h"
#include "platform/services/services.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "frame/csv_reader.h"
#include "frame/language_file.h"
#include "frame/ui_localization.h"

namespace rb::game {

namespace {
constexpr std::string_view kErrorOpen = "[ERROR KEY ";
constexpr std::string_view kErrorClose = "]";
// An error text for a key longer than this allocates when it is shown.
constexpr std::size_t kKeyRoom = 96;
}  // namespace

void AppendReplacingLineBreaks(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
}

std::string ReplaceLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendReplacingLineBreaks(out, text);
    return out;
}

std::string LocalText::ErrorText(std::string_view key) { return "[ERROR KEY " + std::string(key) + "]"; }

bool LocalText::IsErrorText(std::string_view text, std::string_view key) {
    return text.size() == kErrorOpen.size() + key.size() + kErrorClose.size() && text.starts_with(kErrorOpen) &&
           text.substr(kErrorOpen.size(), key.size()) == key && text.ends_with(kErrorClose);
}

void LocalText::Awake() {
    // The one scene lives for the whole run, so the manager does too.
    const std::string device(Services::device().systemLanguage());
    SetLocalization(device);
    const std::string saved(Prefs::GetString(SaveKeys::Localization, device));
    SetLocalization(saved);
    localizationLibrary = LoadLocalization();
    loaded_ = true;
    MakeRoom();
}

void LocalText::SetLocalization(std::string_view name) {
    _localization = std::string(name);
    localizationLibrary = LoadLocalization();
    MakeRoom();
    // Saved after the load: a fallback to English saves "English" first, then this the name asked for.
    Prefs::SetString(SaveKeys::Localization, name);
}

std::optional<LocalText::Table> LocalText::LoadLocalization() {
    const std::string current = _localization.Get();
    // Start-up sets the language twice and loads it once more, and a language without a file
    // falls back to English each time: every file is read (and anything wrong with it logged)
    // once, and its table handed out again.
    auto it = read_.find(current);
    const bool known = it != read_.end();
    if (!known) {
        std::optional<Table> table;
        if (std::optional<std::string> text = ReadLanguageFile(current)) table = BuildTable(*text);
        it = read_.emplace(current, std::move(table)).first;
    }
    if (it->second) return it->second;
    if (current != DefaultLocalizationName) {
        if (!known)
            Log::Info(std::string(LocalizationPath) + (IsPlainLanguageName(current) ? current : "<not a language name>") +
                      " not found; using " + std::string(DefaultLocalizationName));
        SetLocalization(DefaultLocalizationName);
    } else if (!known) {
        Log::Error(std::string(LocalizationPath) + std::string(DefaultLocalizationName) +
                   " not found: every text shows its key's error");
    }
    return std::nullopt;
}

LocalText::Table LocalText::BuildTable(std::string_view csvText) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(csvText);
    Table table;
    // One line for the whole file however many keys come twice: the first one named, the rest
    // counted.
    std::size_t duplicates = 0;
    std::string firstDuplicate;
    for (std::size_t row = 1; row < grid.rows(); ++row) {
        const std::string& key = grid.Cell(0, row);
        if (key.empty()) continue;
        for (std::size_t column = 1; column < grid.columns(); ++column) {
            const std::string& text = grid.Cell(column, row);
            if (text.empty()) continue;
            if (table.contains(key)) {
                if (duplicates++ == 0) firstDuplicate = key;
                continue;
            }
            table.emplace(key, text);
        }
    }
    if (duplicates == 1) Log::Error("Key " + ShownText(firstDuplicate) + " already exist");
    else if (duplicates > 1)
        Log::Error("Key " + ShownText(firstDuplicate) + " already exist (and " + std::to_string(duplicates - 1) +
                   " more texts of keys already in the table; each key keeps its first text)");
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

const std::string& LocalText::TextByKey(std::string_view key) const {
    // GetTextByKey without its temporaries: the line breaks are replaced once, as doing it again
    // changes nothing; the error text's parts cannot form a backslash-n pair where they meet.
    text_.clear();
    const std::string& localize = _localization.Get();
    if (key.empty() || localize.empty()) {
        text_.assign(kEmptyText);
        return text_;
    }
    const auto it = localizationLibrary ? localizationLibrary->find(key) : Table::const_iterator{};
    if (!localizationLibrary || it == localizationLibrary->end()) {
        text_.append(kErrorOpen);
        AppendReplacingLineBreaks(text_, key);
        text_.append(kErrorClose);
        return text_;
    }
    AppendReplacingLineBreaks(text_, it->second);
    return text_;
}

void LocalText::MakeRoom() {
    std::size_t room = kErrorOpen.size() + kKeyRoom + kErrorClose.size();
    if (localizationLibrary)
        for (const auto& [key, text] : *localizationLibrary) room = std::max(room, text.size());
    text_.reserve(room);
    // Every translatable label gets room for its text now: a window first opened mid-play shows
    // its texts without growing a label,
    // and shows it now, a closed one too (the words it was built with are never drawn).
    for (UILocalization* binder : CurrentScene().FindObjectsOfTypeAll<UILocalization>()) {
        if (Text* label = binder->gameObject().GetComponent<Text>()) label->ReserveText(TextByKey(binder->Key()).size());
        binder->Localize();
    }
}

}  // namespace rb::game
