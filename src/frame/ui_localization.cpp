#include "frame/ui_localization.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "frame/local_text.h"

namespace rb::game {

UILocalization::UILocalization() {
    _key.reserve(kRoomUpFront);
    argument_.reserve(kRoomUpFront);
}

UILocalization* UILocalization::Bind(Text& text, std::string_view key) {
    GameObject& object = text.gameObject();
    auto* binder = object.GetComponent<UILocalization>();
    if (!binder) binder = object.AddComponent<UILocalization>();
    binder->_key.assign(key);
    // Shown at once when the table is there: a window that opens later never shows a frame of
    // the words it was built with.
    const LocalText* local = LocalText::Cached();
    if (binder->found_ || (local && local->loaded())) binder->Localize();
    return binder;
}

UILocalization* UILocalization::Of(const Text& text) { return text.gameObject().GetComponent<UILocalization>(); }

void UILocalization::SetKey(std::string_view key) {
    _key.assign(key);
    Localize();
}

void UILocalization::SetArgument(std::string_view argument) {
    if (found_ && argument == argument_) return;
    argument_.assign(argument);
    Localize();
}

void UILocalization::Show(std::string_view key, std::string_view argument) {
    _key.assign(key);
    argument_.assign(argument);
    Localize();
}

void UILocalization::AppendFormatted(std::string& out, std::string_view pattern, std::string_view argument) {
    const std::size_t at = pattern.find(kPlaceholder);
    if (at == std::string_view::npos) {
        out.append(pattern);
        return;
    }
    out.append(pattern.substr(0, at));
    out.append(argument);
    out.append(pattern.substr(at + kPlaceholder.size()));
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
    const std::string& text = LocalText::Single()->TextByKey(_key);
    if (text.find(kPlaceholder) == std::string::npos) {
        ShowText(text);
        return;
    }
    // Room for the longest number too, so the next arguments fit without growing.
    const std::size_t room = text.size() + kRoomUpFront;
    if (formatted_.capacity() < room) formatted_.reserve(room);
    if (Text* ui = UiText.Get()) ui->ReserveText(room);
    formatted_.clear();
    AppendFormatted(formatted_, text, argument_);
    ShowText(formatted_);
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
