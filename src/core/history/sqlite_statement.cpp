/*
 * Thin wrappers over the SQLite C calls: they own prepared statements, and they classify and undo
 * failed writes.
 */
#include "core/history/sqlite_statement.h"

#include <sqlite3.h>

namespace bremora::sqlite {

void StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite that the statement is kept for long.
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

int execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

bool isBusy(int code) {
    // The low eight bits hold the primary code, so the extended busy and locked codes also count.
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// Autocommit off means a transaction is still open.
void rollBackOpen(sqlite3* db) {
    if (!sqlite3_get_autocommit(db))
        execute(db, "ROLLBACK");
}

}  // namespace bremora::sqlite
