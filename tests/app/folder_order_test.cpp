// The folder order of docs/ARCHITECTURE.md holds for every include of src/: a folder includes
// only the folders before it, except another folder's port (<folder>/<folder>_port.h), and a
// port includes nothing of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The order as ARCHITECTURE.md states it, on its one "Folder order:" line.
std::vector<std::string> ReadOrder(const fs::path& map) {
    std::ifstream in(map);
    std::string line;
    const std::string prefix = "Folder order: ";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::vector<std::string> order;
        std::stringstream list(line.substr(prefix.size()));
        std::string name;
        while (std::getline(list, name, ',')) {
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            if (!name.empty()) order.push_back(name);
        }
        return order;
    }
    return {};
}

// Every include that breaks the order, as "file:line: include" (paths relative to `src`), and
// every folder of `src` the order does not name.
std::vector<std::string> Violations(const fs::path& src, const std::vector<std::string>& order) {
    std::map<std::string, std::size_t> rank;
    for (std::size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;

    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(src))
        if (entry.is_directory() && !rank.count(entry.path().filename().string()))
            found.push_back(entry.path().filename().string() + "/: not in the folder order");

    const std::regex include(R"re(^\s*#\s*include\s*"([^/"]+)/([^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const fs::path relative = fs::relative(entry.path(), src);
        const std::string own = relative.begin()->string();
        const auto ownRank = rank.find(own);
        if (ownRank == rank.end()) continue;  // reported above
        const bool isPort = relative.filename().string() == own + "_port.h";

        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string folder = m[1].str();
            const auto target = rank.find(folder);
            if (target == rank.end()) continue;  // a library's header
            const bool toPort = m[2].str() == folder + "_port.h";
            const bool fine = isPort ? folder == order.front()
                                     : target->second <= ownRank->second || toPort;
            if (!fine)
                found.push_back(relative.generic_string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    return found;
}

TEST(FolderOrderTest, EveryIncludeOfTheSourcesFollowsTheMap) {
    const fs::path root = ROCKBEAM_SOURCE_DIR;
    const std::vector<std::string> order = ReadOrder(root / "docs" / "ARCHITECTURE.md");
    ASSERT_GE(order.size(), 3u) << "docs/ARCHITECTURE.md states no \"Folder order:\" line";
    EXPECT_EQ(order.front(), "platform");

    std::string report;
    for (const std::string& v : Violations(root / "src", order)) report += v + "\n";
    EXPECT_TRUE(report.empty()) << report;
}

// The check on a small tree: what it must report, and what it must let through.
TEST(FolderOrderTest, ReportsLaterFoldersPortsThatIncludeTheGameAndUnmappedFolders) {
    const fs::path src = fs::path(testing::TempDir()) / "folder_order_src";
    fs::remove_all(src);
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((src / file).parent_path());
        std::ofstream(src / file) << text;
    };
    write("platform/core/math.h", "#include <cmath>\n");
    write("meteors/meteor.cpp",
          "#include \"platform/core/math.h\"\n"     // earlier: fine
          "#include \"meteors/meteor.h\"\n"          // its own: fine
          "#include \"economy/economy_port.h\"\n"    // a later folder's port: fine
          "#include \"economy/mining.h\"\n");        // a later folder: reported
    write("economy/economy_port.h",
          "#include \"platform/core/math.h\"\n"
          "#include \"meteors/meteor.h\"\n");        // a port that includes the game: reported
    write("economy/mining.cpp", "  #  include \"meteors/meteor.h\"\n");  // fine
    write("extras/thing.cpp", "\n");                 // a folder the order does not name

    const std::vector<std::string> found = Violations(src, {"platform", "meteors", "economy"});
    fs::remove_all(src);
    const std::vector<std::string> expected = {
        "extras/: not in the folder order",
        "economy/economy_port.h:2: #include \"meteors/meteor.h\"",
        "meteors/meteor.cpp:4: #include \"economy/mining.h\"",
    };
    EXPECT_EQ(std::multiset<std::string>(found.begin(), found.end()),
              std::multiset<std::string>(expected.begin(), expected.end()));
}

}  // namespace
