#pragma once
// A system library opened while the program runs (dlopen) rather than when it starts, for what
// only some runs use: a headless run never loads the window's and the sound's libraries, nor
// pays for resolving their thousands of symbols.
//
// A library's functions are held in pointers named as the library names them, declared in the
// namespace of the code that calls them, so the calls read as ordinary calls (the program does
// not link the library, so a call that misses the pointers fails to link). Until the library
// is open each pointer holds a stand-in that opens it first and then calls through; when it
// cannot be opened the stand-in ends the program with the reason. Code that can go on without
// the library (no window, no sound) calls Open() itself first and reports the error instead.
//
// Main thread only: open a library before other threads can call into it.
#include <string>

namespace rb {

class LoadedLibrary {
public:
    // Looks up every function of the library's table with Bind().
    using Binder = bool (*)(LoadedLibrary& library, std::string& error);

    LoadedLibrary(const char* soname, Binder binder) : soname_(soname), binder_(binder) {}
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // Opens the library and binds its table, once. False, with the reason (the file or the first
    // missing function), when it cannot; the same answer every later time.
    bool Open(std::string& error);
    bool isOpen() const { return state_ == State::Open; }
    const char* soname() const { return soname_; }

    // Open(), or end the program with the reason on stderr.
    void Require();

    // For the binder: points `slot` at the library's function `name`.
    template <typename Function>
    bool Bind(const char* name, Function*& slot, std::string& error) {
        void* symbol = Symbol(name, error);
        if (!symbol) return false;
        slot = reinterpret_cast<Function*>(symbol);
        return true;
    }

private:
    enum class State { Closed, Open, Failed };
    void* Symbol(const char* name, std::string& error);

    const char* soname_;
    Binder binder_;
    void* handle_ = nullptr;
    State state_ = State::Closed;
    std::string failure_;
};

// The stand-in a function pointer starts with: opens the library `Library()` (which binds
// *Slot to the real function) and calls through.
template <LoadedLibrary& (*Library)(), auto* Slot, typename Function>
struct OpenFirst;

template <LoadedLibrary& (*Library)(), auto* Slot, typename R, typename... Args>
struct OpenFirst<Library, Slot, R (*)(Args...)> {
    static R Call(Args... args) {
        Library().Require();
        return (*Slot)(args...);
    }
};

}  // namespace rb
