/*
 * Keeps an ordered list of keyed callbacks and runs them on request to extend a JSON object. Add
 * searches the list by key, so a key occurs once and a repeat swaps only the callback. AppendTo
 * walks the same list front to back, calling each callback at that moment, not when it was added.
 */
#include "platform/services/run_summary.h"

#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/statics.h"

namespace rb::RunSummary {
namespace {

struct Entry {
    std::string key;
    Figure figure;
};

std::vector<Entry>& entries() {
    // Registered with Statics on first use, so every new Engine starts with an empty list.
    static std::vector<Entry>* list = [] {
        static std::vector<Entry> storage;
        Statics::Register([](void* p) { static_cast<std::vector<Entry>*>(p)->clear(); }, &storage);
        return &storage;
    }();
    return *list;
}

}  // namespace

void Add(std::string_view key, Figure figure, std::string_view after) {
    if (key.empty() || !figure) {
        Log::Error("RunSummary::Add: a figure needs a key and a function");
        return;
    }
    for (auto& e : entries()) {
        if (e.key == key) {
            Log::Warning("RunSummary::Add: \"" + std::string(key) + "\" was added before; the new figure replaces it");
            e.figure = std::move(figure);
            return;
        }
    }
    auto& list = entries();
    // The end stays the insertion point when `after` is empty or matches no key. With a, b, c
    // stored and `after` = a, the new entry goes to index 1, before b.
    auto at = list.end();
    if (!after.empty()) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->key == after) {
                at = it + 1;
                break;
            }
    }
    list.insert(at, {std::string(key), std::move(figure)});
}

void Clear() { entries().clear(); }

std::size_t Count() { return entries().size(); }

void AppendTo(nlohmann::ordered_json& summary) {
    for (auto& e : entries()) {
        // Tested before the call, so a figure left out is never run.
        if (summary.contains(e.key)) {
            Log::Error("RunSummary: \"" + e.key + "\" is one of the runner's own keys; the figure is left out");
            continue;
        }
        summary[e.key] = nlohmann::ordered_json(e.figure());
    }
}

}  // namespace rb::RunSummary
