#pragma once
// Reading the history file as a user would: a connection of its own through SQLite.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bremora::testing {

// Every row of `sql`, columns joined with "|", as the sqlite3 shell lists them.
inline std::vector<std::string> queryRows(const std::filesystem::path& file,
                                          const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                std::string row;
                for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                    if (c > 0)
                        row += "|";
                    const auto* text = sqlite3_column_text(statement, c);
                    row += text == nullptr ? "" : reinterpret_cast<const char*>(text);
                }
                rows.push_back(row);
            }
        } else {
            rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// Another program holding the file's write lock, as "BEGIN IMMEDIATE;" in the sqlite3
// shell does, until it is destroyed.
class WriteLockHolder {
  public:
    explicit WriteLockHolder(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        locked = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLockHolder() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    bool locked = false;

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace bremora::testing
