#include "frame/ui_localization.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "frame/local_text.h"

namespace rb::game {

UILocalization::UILocalization() {
    _key.reserve(kRoomUpFront);
    argument_.reserve(kRoomUpFront);
    second_.reserve(kRoomUpFront);
    formatted_.reserve(kFormattedRoom);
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

void UILocalization::Show(std::string_view key, std::string_view argument, std::string_view second) {
    _key.assign(key);
    argument_.assign(argument);
    second_.assign(second);
    Localize();
}

void UILocalization::AppendFormatted(std::string& out, std::string_view pattern, std::string_view argument,
                                     std::string_view second) {
    // Either placeholder may come first (a language puts the hours after the minutes).
    std::size_t first = pattern.find(kPlaceholder), other = pattern.find(kSecondPlaceholder);
    std::string_view firstArg = argument, otherArg = second;
    if (other < first) {
        std::swap(first, other);
        std::swap(firstArg, otherArg);
    }
    if (first == std::string_view::npos) {
        out.append(pattern);
        return;
    }
    out.append(pattern.substr(0, first));
    out.append(firstArg);
    const std::size_t afterFirst = first + kPlaceholder.size();
    if (other == std::string_view::npos) {
        out.append(pattern.substr(afterFirst));
        return;
    }
    out.append(pattern.substr(afterFirst, other - afterFirst));
    out.append(otherArg);
    out.append(pattern.substr(other + kSecondPlaceholder.size()));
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
    if (text.find(kPlaceholder) == std::string::npos && text.find(kSecondPlaceholder) == std::string::npos) {
        ShowText(text);
        return;
    }
    // The buffer was made with room for any text of the files and its numbers, so a label first
    // shown mid-play (the sponsor break's countdown, the time away) allocates nothing.
    if (Text* ui = UiText.Get(); ui && ui->text().capacity() < kFormattedRoom) ui->ReserveText(kFormattedRoom);
    formatted_.clear();
    AppendFormatted(formatted_, text, argument_, second_);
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
