#pragma once
// The language files: one text file per language in the game's "Localization" folder, named
// after the language ("English", "Russian", ...).
//
// The name that picks a file comes from the device or from the saved state, so it is outside
// input: only a plain name (ASCII letters only, at most kMaxNameLength of them) is ever turned
// into a path. Any other name ("../x", "a/b", one with a NUL) is treated as a missing file and
// nothing is opened.
//
// Reading is bounded and never fails loudly: a file above kMaxFileBytes, an empty file or one
// that cannot be read counts as missing, with one line in the log. Lines that are not valid
// UTF-8 are left out, with one line in the log for the file.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rb::game {

inline constexpr std::size_t kMaxLanguageNameLength = 40;
inline constexpr std::size_t kMaxLanguageFileBytes = 1 << 20;

// Letters only, one path component, not empty, at most kMaxLanguageNameLength long.
bool IsPlainLanguageName(std::string_view name);

// The folder the language files are read from. Every read goes through here.
std::filesystem::path LocalizationFolder();

// Tests: reads go to `folder` while this lives, then back to the game's own.
class ScopedLocalizationFolder {
public:
    explicit ScopedLocalizationFolder(std::filesystem::path folder);
    ~ScopedLocalizationFolder();
    ScopedLocalizationFolder(const ScopedLocalizationFolder&) = delete;
    ScopedLocalizationFolder& operator=(const ScopedLocalizationFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// The text of a language's file, or nothing (see above). `folder` is for tests; by default the
// game's own folder.
std::optional<std::string> ReadLanguageFile(std::string_view name);
std::optional<std::string> ReadLanguageFile(const std::filesystem::path& folder, std::string_view name);

// Drops every line (up to and including its '\n') that is not valid UTF-8; returns how many.
std::size_t DropInvalidUtf8Lines(std::string& text);

}  // namespace rb::game
