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
    ShowText(LocalText::Single()->GetTextByKey(_key));
}

void UILocalization::ShowText(std::string_view text) {
    Text* ui = UiText.Get();
    if (!ui) return;
    ui->SetText(text.empty() ? std::string() : ReplaceLineBreaks(text));
    if (text == LocalText::kEmptyText || text == LocalText::ErrorText(_key)) ui->SetColor(Color{1, 0, 0, 1});
}

}  // namespace rb::game
