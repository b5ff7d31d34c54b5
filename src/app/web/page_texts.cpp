/*
 * Looks up a fixed list of keys and packs the usable texts into JSON.
 */
#include "app/web/page_texts.h"

#include <nlohmann/json.hpp>

#include "frame/local_text.h"

namespace rb::app {

std::string PageTextsJson(const game::LocalText& texts) {
    static constexpr const char* kKeys[] = {
        "page_storage_refused", "page_storage_failed", "page_second_tab", "page_export_failed",
        "page_import_refused",  "page_import_done",    "page_graphics_lost", "page_close",
    };
    // Starts as an object, so that finding no texts gives {} and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const char* key : kKeys) {
        std::string text = texts.GetTextByKey(key);
        // A lookup can yield placeholder or error text, which must not reach the page.
        if (text.empty() || text == game::LocalText::kEmptyText || game::LocalText::IsErrorText(text, key)) continue;
        out[key] = std::move(text);
    }
    return out.dump();
}

}  // namespace rb::app
