#pragma once
// The outcome of a store operation that touches the disk: ok, or a reason with a message meant
// for a person (it names the folder or file and what went wrong).
#include <cstdint>
#include <string>
#include <utility>

namespace rb {

enum class StoreError : uint8_t {
    None,
    AlreadyRunning,      // another program holds the lock on the data folder
    DataFolderUnusable,  // the data folder cannot be created, or is not writable
    NotOpen,             // Save() on a store that has no file (never opened, or Open failed)
    Io,                  // SQLite or the file system failed (disk full, I/O error, ...)
};

class [[nodiscard]] StoreStatus {
public:
    StoreStatus() = default;  // ok
    static StoreStatus Ok() { return {}; }
    static StoreStatus Fail(StoreError error, std::string message) {
        StoreStatus s;
        s.error_ = error;
        s.message_ = std::move(message);
        return s;
    }

    bool ok() const { return error_ == StoreError::None; }
    explicit operator bool() const { return ok(); }
    StoreError error() const { return error_; }
    // Empty when ok.
    const std::string& message() const { return message_; }

private:
    StoreError error_ = StoreError::None;
    std::string message_;
};

}  // namespace rb
