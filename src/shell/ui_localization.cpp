#include "shell/ui_localization.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "shell/local_text.h"

namespace rb::game {

UILocalization* UILocalization::Bind(Text& text, std::string_view key) {
    GameObject& object = text.gameObject();
    auto* binder = object.GetComponent<UILocalization>();
    if (!binder) binder = object.AddComponent<UILocalization>();
    binder->_key.assign(key);
    // Already started: show the new key now.
    if (binder->found_) binder->Localize();
    return binder;
}

void UILocalization::SetKey(std::string_view key) {
    _key.assign(key);
    Localize();
}

void UILocalization::Start() {
    UiText = gameObject().GetComponent<Text>();
    found_ = true;
    Localize();
}

void UILocalization::Localize() {
    if (!found_) {
        UiText = gameObject().GetComponent<Text>();
        found_ = true;
    }
    ShowText(LocalText::Single()->TextByKey(_key));
}

void UILocalization::ShowText(std::string_view text) {
    Text* ui = UiText.Get();
    if (!ui) return;
    // The text comes with its line breaks replaced already (replacing them again would change
    // nothing), so it is shown as it is: a label first shown mid-play allocates nothing.
    ui->SetText(text);
    if (text == LocalText::kEmptyText || LocalText::IsErrorText(text, _key)) ui->SetColor(Color{1, 0, 0, 1});
}

}  // namespace rb::game
