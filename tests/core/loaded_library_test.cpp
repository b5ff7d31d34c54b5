// A library opened while the program runs: the stand-in opens it on the first call and then
// calls the real function; a missing file or function is an error that names it, every time,
// and a stand-in that cannot open its library ends the program with the reason.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/loaded_library.h"

namespace rb {
namespace {

using Unary = double (*)(double);

LoadedLibrary& MathLibrary();
Unary g_cos = &OpenFirst<&MathLibrary, &g_cos, Unary>::Call;

bool BindMath(LoadedLibrary& library, std::string& error) { return library.Bind("cos", g_cos, error); }

LoadedLibrary& MathLibrary() {
    static LoadedLibrary library("libm.so.6", &BindMath);
    return library;
}

LoadedLibrary& AbsentLibrary();
Unary g_absent = &OpenFirst<&AbsentLibrary, &g_absent, Unary>::Call;

bool BindAbsent(LoadedLibrary& library, std::string& error) { return library.Bind("cos", g_absent, error); }

Unary g_unbound = nullptr;

LoadedLibrary& AbsentLibrary() {
    static LoadedLibrary library("librockbeam-no-such-library.so.1", &BindAbsent);
    return library;
}

TEST(LoadedLibraryTest, TheFirstCallOpensTheLibraryAndCallsTheRealFunction) {
    ASSERT_FALSE(MathLibrary().isOpen());
    const Unary standIn = g_cos;
    EXPECT_DOUBLE_EQ(g_cos(0.0), 1.0);
    EXPECT_TRUE(MathLibrary().isOpen());
    EXPECT_NE(g_cos, standIn);  // later calls go straight to the library
    EXPECT_DOUBLE_EQ(g_cos(3.141592653589793), -1.0);
    std::string error;
    EXPECT_TRUE(MathLibrary().Open(error));
    EXPECT_EQ(error, "");
}

TEST(LoadedLibraryTest, MissingFilesAndFunctionsAreErrorsThatNameThem) {
    std::string error;
    EXPECT_FALSE(AbsentLibrary().Open(error));
    EXPECT_NE(error.find("librockbeam-no-such-library.so.1"), std::string::npos) << error;
    std::string again;
    EXPECT_FALSE(AbsentLibrary().Open(again));
    EXPECT_EQ(again, error);

    // A library without one of the table's functions (an older version) does not open either.
    LoadedLibrary tooOld("libm.so.6", [](LoadedLibrary& library, std::string& why) {
        return library.Bind("cos", g_unbound, why) && library.Bind("rockbeam_no_such_function", g_unbound, why);
    });
    EXPECT_FALSE(tooOld.Open(error));
    EXPECT_FALSE(tooOld.isOpen());
    EXPECT_NE(error.find("libm.so.6"), std::string::npos) << error;
    EXPECT_NE(error.find("rockbeam_no_such_function"), std::string::npos) << error;
}

TEST(LoadedLibraryDeathTest, AStandInWhoseLibraryIsMissingEndsTheProgramWithTheReason) {
    EXPECT_EXIT(g_absent(0.0), testing::ExitedWithCode(1), "librockbeam-no-such-library.so.1");
}

}  // namespace
}  // namespace rb
