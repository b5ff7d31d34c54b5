/*
 * Thin bridge from the C++ side to functions the page provides: strings go out as null-terminated
 * text, and answers come back as plain numbers.
 */
#include "platform/web/page.h"

extern "C" {
void rb_page_error(const char* message);
void rb_page_summary(const char* json);
void rb_page_first_frame();
void rb_page_set_texts(const char* json);
void rb_page_safe_area(float* out);
int rb_page_layout_version();
double rb_page_now_ms();
}

namespace rb::web {

void ReportError(const std::string& message) { rb_page_error(message.c_str()); }
void ReportSummary(const std::string& json) { rb_page_summary(json.c_str()); }
void MarkFirstFrame() { rb_page_first_frame(); }
void SetPageTexts(const std::string& json) { rb_page_set_texts(json.c_str()); }

CssInsets SafeAreaInsets() {
    // Filled in the order left, bottom, right, top, as CssInsets declares them.
    float v[4] = {0, 0, 0, 0};
    rb_page_safe_area(v);
    return {v[0], v[1], v[2], v[3]};
}

int LayoutVersion() { return rb_page_layout_version(); }
double NowMs() { return rb_page_now_ms(); }

}  // namespace rb::web
