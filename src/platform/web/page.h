#pragma once
// Page: what the browser build tells the page it runs in, and asks of it. The JavaScript side
// is src/platform/web/page_library.js (linked into rockbeam.js) and the page's own script.
//
//   console lines   "rockbeam-error <message>" for a start that failed (a wrong address
//                   parameter, a data folder that cannot be used), "rockbeam-summary <json>"
//                   when a run ends; scripts that drive the page wait for them.
//   first frame     performance.mark("rockbeam-first-frame") once the first frame is drawn.
//   safe area       the insets of the screen's unsafe edges, in CSS pixels, from CSS env().
#include <string>

namespace rb::web {

// Shows `message` on the page and logs its console line.
void ReportError(const std::string& message);
// Logs the summary line (`json` is one JSON object).
void ReportSummary(const std::string& json);
// Marks the first frame on the page's timeline.
void MarkFirstFrame();
// The page's own texts (its banners) in the game's language: a JSON object, key -> text.
void SetPageTexts(const std::string& json);

struct CssInsets {
    float left = 0, bottom = 0, right = 0, top = 0;
};
CssInsets SafeAreaInsets();
// Changes whenever the page's layout (viewport size, orientation, safe area) may have changed.
int LayoutVersion();

// Milliseconds on the page's monotonic clock.
double NowMs();

}  // namespace rb::web
