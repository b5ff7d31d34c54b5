#pragma once
// UILocalization: the text binder on a translatable text object. When first activated it finds
// the object's Text and shows the text of its key from the localization manager; setting Key
// shows the new key's text at once. A text that is the empty-key marker or the missing-key error
// of its own key is drawn pure red, so a forgotten key is plain to see on screen.
//
// For a window of any subsystem, one line per label:
//     UILocalization::Bind(*title, "settings_title");
// and a "settings_title;..." line in every file of Localization/.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rb {
class Text;
}

namespace rb::game {

class UILocalization : public Component {
public:
    // Scene-set: the key to show.
    std::string _key;

    const std::string& Key() const { return _key; }
    void SetKey(std::string_view key);

    // Adds a binder with `key` to the text's object (or reuses the one there) and returns it.
    // The text shows once the binder is first activated (before the first frame is drawn).
    static UILocalization* Bind(Text& text, std::string_view key);

    void Localize();
    void Start() override;

private:
    // `text` as LocalText::TextByKey gives it.
    void ShowText(std::string_view text);

    Ref<Text> UiText;
    bool found_ = false;
};

}  // namespace rb::game
