/*
 * Db owns the connection, and a Statement prepared on it carries one SQL command through binding,
 * stepping and reading columns. Failures surface as return values: a failed prepare or bind is
 * remembered, and Step then refuses to run.
 */
#pragma once
// A small RAII hold on an SQLite connection and its statements, for the detail file's code.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace records {

class Db {
 public:
  ~Db() { sqlite3_close_v2(db_); }
  // Does not close an earlier connection, so call Close before opening again.
  bool Open(const std::string& path, int flags) {
    return sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) == SQLITE_OK;
  }
  bool Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  void Close() {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  // The low byte is the primary result code; extended codes carry their detail above it.
  int Error() const { return sqlite3_errcode(db_) & 0xFF; }
  sqlite3* get() { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(Db& db, const char* sql) { sqlite3_prepare_v2(db.get(), sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return stmt_ != nullptr; }
  // Parameters count from 1, columns from 0. An empty view is bound through "" because a null
  // pointer would store NULL instead of an empty blob. SQLite copies the bytes, so the view may
  // end right after the call.
  Statement& Bind(int i, std::string_view bytes) {
    ok_ = ok_ && Ok() &&
          sqlite3_bind_blob64(stmt_, i, bytes.empty() ? "" : bytes.data(), bytes.size(),
                              SQLITE_TRANSIENT) == SQLITE_OK;
    return *this;
  }
  Statement& Bind(int i, std::int64_t value) {
    ok_ = ok_ && Ok() && sqlite3_bind_int64(stmt_, i, value) == SQLITE_OK;
    return *this;
  }
  Statement& BindReal(int i, double value) {
    ok_ = ok_ && Ok() && sqlite3_bind_double(stmt_, i, value) == SQLITE_OK;
    return *this;
  }
  int Step() { return ok_ && Ok() ? sqlite3_step(stmt_) : SQLITE_MISUSE; }
  // Succeeds only for a command that yields no row. The reset allows new values to be bound for
  // another run.
  bool Run() {
    const bool done = Step() == SQLITE_DONE;
    sqlite3_reset(stmt_);
    return done;
  }
  std::int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
  double Real(int column) { return sqlite3_column_double(stmt_, column); }
  std::string Bytes(int column) {
    // Null for NULL and for an empty blob alike; both come back as an empty string.
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = true;
};

}  // namespace records
