/*
 * Fills the parameter map by linear search over its live entries, which keeps them in insertion
 * order.
 */
#include "platform/services/analytics.h"

namespace rb {

void AnalyticsParams::Reserve(std::size_t entries, std::size_t bytes) {
    if (entries_.size() < entries) entries_.resize(entries);
    for (Entry& e : entries_) {
        e.name.reserve(bytes);
        e.value.reserve(bytes);
    }
}

void AnalyticsParams::Set(std::string_view name, std::string_view value) {
    for (std::size_t i = 0; i < size_; ++i) {
        if (entries_[i].name == name) {
            entries_[i].value.assign(value);
            return;
        }
    }
    // Slots past size_ remain from before a Clear or from Reserve, and are refilled before the
    // vector grows.
    if (size_ == entries_.size()) entries_.emplace_back();
    Entry& e = entries_[size_++];
    e.name.assign(name);
    e.value.assign(value);
}

}  // namespace rb
