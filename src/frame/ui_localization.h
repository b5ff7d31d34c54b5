#pragma once
// UILocalization: the text binder on a translatable text object. When first activated it finds
// the object's Text and shows the text of its key from the localization manager; setting Key
// shows the new key's text at once. A text that is the empty-key marker or the missing-key error
// of its own key is drawn pure red, so a forgotten key is plain to see on screen.
//
// For a window of any subsystem, one line per label:
//     UILocalization::Bind(*title, "settings_title");
// and a "settings_title;..." line in every file of Localization/.
//
// A text the game fills with a number ("+$120/min", "Reward in 3") is bound too: its key's text
// holds "{0}" where the number goes, and SetArgument gives the number; a second number goes where
// "{1}" is (each placeholder is replaced once; a text without them shows as it is). Changing the
// arguments of a label that already had ones of that length allocates nothing.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rb {
class Text;
}

namespace rb::game {

class UILocalization final : public Component {
public:
    static constexpr std::string_view kPlaceholder = "{0}";
    static constexpr std::string_view kSecondPlaceholder = "{1}";
    // Room every binder has for its key and its argument without growing.
    static constexpr std::size_t kRoomUpFront = 48;
    // Room for a key's text with its numbers in, and for the label showing it.
    static constexpr std::size_t kFormattedRoom = 160;

    UILocalization();

    // Scene-set: the key to show.
    std::string _key;

    const std::string& Key() const { return _key; }
    void SetKey(std::string_view key);
    // What goes in place of "{0}" (empty: nothing).
    const std::string& Argument() const { return argument_; }
    // What goes in place of "{1}".
    const std::string& SecondArgument() const { return second_; }
    void SetArgument(std::string_view argument);
    // The key and its arguments at once, shown once.
    void Show(std::string_view key, std::string_view argument, std::string_view second = {});

    // Adds a binder with `key` to the text's object (or reuses the one there) and returns it.
    // The text shows at once when the localization manager exists, else once the binder is
    // first activated (before the first frame is drawn).
    static UILocalization* Bind(Text& text, std::string_view key);
    // The binder on the text's object, or nullptr.
    static UILocalization* Of(const Text& text);

    // `pattern` with its first "{0}" replaced by `argument` and its first "{1}" by `second`,
    // appended to `out`.
    static void AppendFormatted(std::string& out, std::string_view pattern, std::string_view argument,
                                std::string_view second = {});

    void Localize();
    void Start() override;

private:
    // `text` as LocalText::TextByKey gives it.
    void ShowText(std::string_view text);

    Ref<Text> UiText;
    bool found_ = false;
    std::string argument_, second_;
    std::string formatted_;
};

}  // namespace rb::game
