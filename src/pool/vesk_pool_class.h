#pragma once
// VeskPoolClass<T>: a stock of parked plain objects of one class (not scene objects).
//
// It never makes objects: when nothing is parked, Spawn returns empty and the caller makes a new
// one itself. The stock owns what is parked in it; Spawn hands ownership back. The stock is
// emptied (its objects deleted) at every launch.
//
//   auto path = VeskPoolClass<Path>::Spawn();
//   if (!path) path = std::make_unique<Path>();
//   ...
//   VeskPoolClass<Path>::Despawn(std::move(path));
//
// Callbacks are taken as template parameters, so nothing is wrapped or allocated per call.
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/statics.h"

namespace VeskPoolObject {

template <class T>
class VeskPoolClass {
public:
    VeskPoolClass() = delete;

    // The parked objects, the most recently parked last.
    static std::vector<std::unique_ptr<T>>& cache() {
        static Stock stock;
        return stock.items;
    }

    // The most recently parked object, or empty.
    static std::unique_ptr<T> Spawn() {
        auto& items = cache();
        if (items.empty()) return nullptr;
        std::unique_ptr<T> out = std::move(items.back());
        items.pop_back();
        return out;
    }
    // With one callable: a predicate (returns bool) picks the first parked object, oldest
    // first, for which match(const T&) is true, or empty; an action (returns void) is called as
    // onSpawn(T&) on the most recently parked object, if there was one.
    template <class F>
    static std::unique_ptr<T> Spawn(F&& matchOrOnSpawn) {
        using R = std::invoke_result_t<F&, T&>;
        static_assert(std::is_same_v<R, bool> || std::is_void_v<R>,
                      "pass a predicate returning bool or an action returning void");
        if constexpr (std::is_same_v<R, bool>) {
            auto& items = cache();
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (!matchOrOnSpawn(static_cast<const T&>(*items[i]))) continue;
                std::unique_ptr<T> out = std::move(items[i]);
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
                return out;
            }
            return nullptr;
        } else {
            std::unique_ptr<T> out = Spawn();
            if (out) matchOrOnSpawn(*out);
            return out;
        }
    }
    // As Spawn(match), then onSpawn(T&) on the object, if one was taken.
    template <class Match, class OnSpawn>
    static std::unique_ptr<T> Spawn(Match&& match, OnSpawn&& onSpawn) {
        static_assert(std::is_same_v<std::invoke_result_t<Match&, T&>, bool>, "match must return bool");
        std::unique_ptr<T> out = Spawn(match);
        if (out) onSpawn(*out);
        return out;
    }

    // Parks instance; an empty one is ignored.
    static void Despawn(std::unique_ptr<T> instance) {
        if (instance) cache().push_back(std::move(instance));
    }
    // onDespawn(T&) on instance, then parks it; an empty one is ignored.
    template <class OnDespawn>
    static void Despawn(std::unique_ptr<T> instance, OnDespawn&& onDespawn) {
        if (!instance) return;
        onDespawn(*instance);
        cache().push_back(std::move(instance));
    }

private:
    struct Stock {
        Stock() {
            rb::Statics::Register([](void* self) { static_cast<Stock*>(self)->items.clear(); }, this);
        }
        std::vector<std::unique_ptr<T>> items;
    };
};

}  // namespace VeskPoolObject
