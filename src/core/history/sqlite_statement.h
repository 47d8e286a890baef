#pragma once
// The SQLite statements of the history file, prepared once and kept for the file's life,
// and what a failed write leaves to do.
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace bremora::sqlite {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// `sql` prepared to be run again and again; null when it failed.
Statement prepare(sqlite3* db, const char* sql);

// Runs every statement of `sql`; SQLite's result code.
int execute(sqlite3* db, const char* sql);

// Whether a write failed on another writer's lock, and may be tried again, rather than on
// the file itself.
bool isBusy(int code);
// Ends the transaction a failed write left open, if it did.
void rollBackOpen(sqlite3* db);

}  // namespace bremora::sqlite
