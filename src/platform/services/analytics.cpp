#include "platform/services/analytics.h"

namespace rb {

void AnalyticsParams::Set(std::string_view name, std::string_view value) {
    for (std::size_t i = 0; i < size_; ++i) {
        if (entries_[i].name == name) {
            entries_[i].value.assign(value);
            return;
        }
    }
    if (size_ == entries_.size()) entries_.emplace_back();
    Entry& e = entries_[size_++];
    e.name.assign(name);
    e.value.assign(value);
}

}  // namespace rb
