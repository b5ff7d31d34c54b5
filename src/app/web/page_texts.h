#pragma once
// The page's own texts (its banners: storage refused or full, a second tab, export and import)
// come from the game's language files like every other text, under the page_* keys; the page
// shows English until it has them.
#include <string>

namespace rb::game {
class LocalText;
}

namespace rb::app {

// The page's keys with their texts in the current language, as one JSON object; keys the
// table lacks are left out (the page keeps its English for them).
std::string PageTextsJson(const game::LocalText& texts);

}  // namespace rb::app
