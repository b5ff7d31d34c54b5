#pragma once
// LocalText: the localization manager, a scene singleton. It holds the table of the current
// language (key -> text), read from that language's file (language_file.h) in the format of
// CSVReader: a header line, then one "key;text" line per entry.
//
// Start-up (Awake): the language is set to the device's system language, then again to the
// saved "localization" (which now holds that same name), and the table of the current language
// is loaded once more. Setting a language loads its table and saves its name; a language
// without a file falls back to "English" (loading the English table and saving "English"), and
// then the setter itself saves the name it was given. Net effect: a device language with a file
// is current with its table; any other leaves "English" current with the English table, while the
// saved "localization" keeps the device's name.
//
// Lookups:
//   GetTextByKeyWithLocalize(key, localize): "[EMPTY]" when key or localize is empty,
//     "[ERROR KEY <key>]" when the key is not in the table (or there is none), else the text with
//     every backslash-n pair turned into a line break.
//   GetTextByKey(key): the same for the current language.
//
// How a window gets its texts: give each text object a UILocalization with its key
// (UILocalization::Bind in ui_localization.h), and add the key to every file in Localization/.
//
// Building the table: row 0 of the grid is the header and never used; in every later row, for
// each text column in order, a non-empty key with a non-empty text is added; a key already in
// the table keeps its first text and "Key <key> already exist" is logged as an error.
// Main thread only; the table is built at start and only read afterwards.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "frame/mono_singleton.h"
#include "platform/core/statics.h"

namespace rb::game {

class LocalText : public MonoSingleton<LocalText> {
public:
    static constexpr const char* kName = "LocalText";
    static constexpr std::string_view DefaultLocalizationName = "English";
    // Shown in log lines: where the files live among the game's resources.
    static constexpr std::string_view LocalizationPath = "Localization/";
    static constexpr std::string_view kEmptyText = "[EMPTY]";

    using Table = std::map<std::string, std::string, std::less<>>;

    // The current language name: "English" at every launch until a language is set.
    static inline StaticValue<std::string> _localization{std::string(DefaultLocalizationName)};
    // The table of the current language; none before the first load or when no file was found.
    std::optional<Table> localizationLibrary;

    // "[ERROR KEY <key>]".
    static std::string ErrorText(std::string_view key);

    std::string GetTextByKey(std::string_view key) const;
    // What GetTextByKey(key) returns, written into a buffer of the manager's that was made big
    // enough for every text of the table when the table was loaded, so a label shown mid-play
    // allocates nothing. Valid until the next call.
    const std::string& TextByKey(std::string_view key) const;
    // Whether `text` is exactly ErrorText(key).
    static bool IsErrorText(std::string_view text, std::string_view key);
    std::string GetTextByKeyWithLocalize(std::string_view key, std::string_view localize) const;

    static const std::string& Localization() { return _localization.Get(); }
    // Whether the start-up load has run (the table may still be missing: no file at all).
    bool loaded() const { return loaded_; }
    // Sets the current language, loads its table and saves its name (see above).
    void SetLocalization(std::string_view name);

    // The table a language file's text gives (the format above).
    static Table BuildTable(std::string_view csvText);

    void Awake() override;

private:
    // The table of the current language, or none (falling back to English as above).
    std::optional<Table> LoadLocalization();
    // Room in text_ for the longest text of the table, or an error text of a long key.
    void MakeRoom();

    mutable std::string text_;
    bool loaded_ = false;
    // Every language file read so far, by name, and the table it gave (none: missing or unreadable).
    std::map<std::string, std::optional<Table>, std::less<>> read_;
};

// Every backslash-n pair of `text` becomes a line break. Doing it twice changes nothing more: a
// backslash left in the result is never followed by an n.
std::string ReplaceLineBreaks(std::string_view text);
// The same, appended to `out`.
void AppendReplacingLineBreaks(std::string& out, std::string_view text);

}  // namespace rb::game
