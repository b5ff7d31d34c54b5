#pragma once
// UiEvent<Args...>: the listener list of a widget (Button.onClick, Toggle.onValueChanged, ...).
//
// The scene binds widgets to public operations of game components, sometimes with a fixed
// argument ("the collect button calls CloseWindow(false)"); a listener is therefore any small
// callable, stored inline (no heap per listener once the list has its size):
//
//   button->onClick.AddListener(window, &OfflineWindow::DoubleScore);
//   button->onClick.Bind(window, &OfflineWindow::CloseWindowMining, false);
//   slider->onValueChanged.AddListener([](float v) { ... });
//
// Listeners bound to an engine Object are skipped once it is destroyed. Invoke calls the list as
// it stood when the call began; listeners removed during it are skipped from then on, added ones
// wait for the next Invoke. Reentrant Invoke is safe.
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/inplace_function.h"
#include "platform/core/object.h"

namespace rb {

template <class... Args>
class UiEvent {
public:
    using Fn = InplaceFunction<void(Args...), 48>;
    using Token = uint32_t;  // 0 is never a token

    Token AddListener(Fn fn) {
        // While the list runs, new listeners wait aside: moving the running callable would pull
        // its captures from under it.
        (invoking_ == 0 ? entries_ : pending_).push_back({std::move(fn), ++lastToken_});
        return lastToken_;
    }
    template <class T>
    Token AddListener(T* obj, void (T::*method)(Args...)) {
        return AddListener([ref = Ref<T>(obj), method](Args... a) {
            if (T* t = ref.Get()) (t->*method)(a...);
        });
    }
    // A listener that ignores the event's arguments and calls method(bound...).
    template <class T, class... P, class... B>
    Token Bind(T* obj, void (T::*method)(P...), B&&... bound) {
        return AddListener([ref = Ref<T>(obj), method, args = std::make_tuple(std::forward<B>(bound)...)](Args...) {
            if (T* t = ref.Get()) std::apply([&](auto&... a) { (t->*method)(a...); }, args);
        });
    }

    void RemoveListener(Token token) {
        if (token == 0) return;
        for (auto& e : pending_)
            if (e.token == token) e.token = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].token != token) continue;
            if (invoking_ == 0) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            else entries_[i].token = 0, dirty_ = true;
            return;
        }
    }
    void RemoveAllListeners() {
        pending_.clear();
        if (invoking_ == 0) {
            entries_.clear();
            return;
        }
        for (auto& e : entries_) e.token = 0;
        dirty_ = true;
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (auto& e : entries_) n += e.token != 0;
        for (auto& e : pending_) n += e.token != 0;
        return n;
    }

    void Invoke(Args... args) {
        const std::size_t n = entries_.size();
        ++invoking_;
        // By index: a listener may add another and move the vector.
        for (std::size_t i = 0; i < n; ++i)
            if (entries_[i].token != 0) entries_[i].fn(args...);
        if (--invoking_ != 0) return;
        if (dirty_) {
            std::size_t w = 0;
            for (std::size_t r = 0; r < entries_.size(); ++r)
                if (entries_[r].token != 0) {
                    if (w != r) entries_[w] = std::move(entries_[r]);
                    ++w;
                }
            entries_.resize(w);
            dirty_ = false;
        }
        for (auto& e : pending_)
            if (e.token != 0) entries_.push_back(std::move(e));
        pending_.clear();
    }

private:
    struct Entry {
        Fn fn;
        Token token = 0;
    };
    std::vector<Entry> entries_, pending_;
    Token lastToken_ = 0;
    int invoking_ = 0;
    bool dirty_ = false;
};

}  // namespace rb
