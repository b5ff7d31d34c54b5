#pragma once
// Raw access to a store file, for tools and the store's own tests (to plant a file that a
// PrefsStore would never write, or look at the rows as SQLite holds them). Not for game code,
// and never on a file that a PrefsStore has open.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_error.h"

namespace rb::store_tools {

// Every result row of `sql` (one or more statements), each column as its text; SQL NULL reads
// as "NULL". Creates the file if it does not exist.
using Rows = std::vector<std::vector<std::string>>;
StoreStatus RunSql(const std::filesystem::path& file, std::string_view sql, Rows* rows = nullptr);

}  // namespace rb::store_tools
