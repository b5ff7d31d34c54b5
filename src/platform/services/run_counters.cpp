/*
 * Holds a fixed table of named getters whose first count entries are in use. Add and AddReal check
 * the getter, let Place find or claim a column, then store into it; Read later calls whichever
 * getter the column holds. An index is a column's position, which stays the same until the table
 * is cleared.
 */
#include "platform/services/run_counters.h"

#include <array>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/statics.h"

namespace rb::RunCounters {
namespace {

// At most one of the two getters is set, and that choice is what marks the column as whole or
// real.
struct Column {
    std::string name;
    Whole whole;
    Real real;
};

struct Table {
    std::array<Column, kCapacity> columns;
    std::size_t count = 0;

    // Emptying the used columns destroys their captures and leaves no old getter for Place to hand
    // out again under a new name.
    void Clear() {
        for (std::size_t i = 0; i < count; ++i) {
            columns[i].name.clear();
            columns[i].whole.Reset();
            columns[i].real.Reset();
        }
        count = 0;
    }
};

Table& table() {
    // Registered with Statics on first use, so every new Engine starts with no columns.
    static Table* t = [] {
        static Table storage;
        Statics::Register([](void* p) { static_cast<Table*>(p)->Clear(); }, &storage);
        return &storage;
    }();
    return *t;
}

bool GoodName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// The column to fill for `name`: its old place when it was added before, else a new one.
// nullptr (with the error logged) when the name or the table refuses it.
Column* Place(std::string_view name) {
    if (!GoodName(name)) {
        Log::Error("RunCounters::Add: \"" + std::string(name) +
                   "\" is not a column name (a-z, 0-9 and '_', at most 48 characters)");
        return nullptr;
    }
    Table& t = table();
    for (std::size_t i = 0; i < t.count; ++i) {
        if (t.columns[i].name == name) {
            Log::Warning("RunCounters::Add: \"" + std::string(name) + "\" was added before; the new getter replaces it");
            // Both getters go, since the kind may change: after AddReal then Add under one name, a
            // leftover real getter would still win in Read.
            t.columns[i].whole.Reset();
            t.columns[i].real.Reset();
            return &t.columns[i];
        }
    }
    // Checked after the search, so a full table of 96 still accepts a new getter for a known name.
    if (t.count == kCapacity) {
        Log::Error("RunCounters::Add: no room for \"" + std::string(name) + "\": the table holds " +
                   std::to_string(kCapacity) + " columns");
        return nullptr;
    }
    Column& c = t.columns[t.count++];
    c.name.assign(name);
    return &c;
}

}  // namespace

void Add(std::string_view name, Whole getter) {
    if (!getter) {
        Log::Error("RunCounters::Add: \"" + std::string(name) + "\" has no getter");
        return;
    }
    if (Column* c = Place(name)) c->whole = std::move(getter);
}

void AddReal(std::string_view name, Real getter) {
    if (!getter) {
        Log::Error("RunCounters::AddReal: \"" + std::string(name) + "\" has no getter");
        return;
    }
    if (Column* c = Place(name)) c->real = std::move(getter);
}

void Clear() { table().Clear(); }

std::size_t Count() { return table().count; }

std::string_view Name(std::size_t index) { return table().columns[index].name; }

Reading Read(std::size_t index) {
    const Column& c = table().columns[index];
    Reading r;
    if (c.real) {
        r.real = true;
        r.value = c.real();
    } else {
        r.whole = c.whole();
    }
    return r;
}

}  // namespace rb::RunCounters
