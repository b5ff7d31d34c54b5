// PrefsStore::ForEachKey, kept apart from the store's hot paths: it is for tools only.
#include "platform/store/prefs_file.h"
#include "platform/store/prefs_store.h"

namespace rb {

void PrefsStore::ForEachKey(const std::function<void(const StoredValue&)>& visit) const {
    for (const auto& [key, e] : entries_) {
        if (!e.present) continue;
        StoredValue v;
        v.key = key;
        switch (e.kind) {
            case Kind::Int: v.kind = ValueKind::Int; v.i = e.i; break;
            case Kind::Float: v.kind = ValueKind::Float; v.f = e.f; break;
            case Kind::String: v.kind = ValueKind::String; v.s = e.s; break;
        }
        visit(v);
    }
}

}  // namespace rb
