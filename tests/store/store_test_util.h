#pragma once
// Shared by the store tests: a fresh temporary data folder per test, file helpers and a log
// capture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/prefs_store.h"

namespace rb::store_test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// File names in `dir` that start with `prefix`, sorted.
inline std::vector<std::string> FilesStartingWith(const fs::path& dir, std::string_view prefix) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/rockbeam-store-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        dir_ = root_ / "data";
        oldSink_ = Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors_.emplace_back(m);
        });
    }
    void TearDown() override {
        Log::SetSink(std::move(oldSink_));
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path File() const { return dir_ / "prefs.sqlite"; }

    // Opens a store on the test's folder, failing the test if it cannot.
    PrefsStore OpenStore() {
        PrefsStore s;
        const StoreStatus st = s.Open(dir_);
        EXPECT_TRUE(st.ok()) << st.message();
        return s;
    }

    fs::path root_;
    fs::path dir_;
    std::vector<std::string> errors_;
    Log::Sink oldSink_;
};

}  // namespace rb::store_test
