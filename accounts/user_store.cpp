#include "accounts/user_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <iterator>

#include "platform/files.h"
#include "platform/gbk.h"

namespace accounts {

namespace {

// Forward migration of the store's layout, one numbered step each; PRAGMA user_version holds the
// number of steps applied. Never change a step that has shipped: add a new one.
constexpr const char* kSchemaSteps[] = {
    // 1: the four fields as BLOBs so GBK bytes survive untouched; ids are never reused, so a
    //    remembered position cannot come to mean another user.
    "CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, name BLOB NOT NULL UNIQUE,"
    " pass BLOB NOT NULL, date BLOB NOT NULL, \"set\" BLOB NOT NULL DEFAULT x'')",
};
constexpr int kSchemaVersion = static_cast<int>(std::size(kSchemaSteps));

constexpr const char* kReadSql[] = {
    "SELECT name FROM users WHERE id = ?",
    "SELECT pass FROM users WHERE id = ?",
    "SELECT date FROM users WHERE id = ?",
    "SELECT \"set\" FROM users WHERE id = ?",
};
constexpr const char* kWriteSql[] = {
    "UPDATE users SET name = ? WHERE id = ?",
    "UPDATE users SET pass = ? WHERE id = ?",
    "UPDATE users SET date = ? WHERE id = ?",
    "UPDATE users SET \"set\" = ? WHERE id = ?",
};

// One prepared statement; every value reaches SQLite through a bound parameter.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (db != nullptr) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }
  bool Bind(int index, std::string_view bytes) {
    // A null pointer would bind SQL NULL; an empty text must stay an empty BLOB.
    const char* data = bytes.data() != nullptr ? bytes.data() : "";
    return Ok() &&
           sqlite3_bind_blob64(stmt_, index, data, bytes.size(), SQLITE_TRANSIENT) == SQLITE_OK;
  }
  bool Bind(int index, std::int64_t value) {
    return Ok() && sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
  }
  int Step() { return Ok() ? sqlite3_step(stmt_) : SQLITE_MISUSE; }
  std::int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
  std::string Bytes(int column) {
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return data != nullptr ? std::string(static_cast<const char*>(data), size) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

int FieldIndex(Field field) {
  return static_cast<int>(field) - 1;
}

// Width rules in GBK bytes; a text must also end on a whole character. pass and set are free.
bool FitsField(Field field, std::string_view text) {
  auto fitsWhole = [&](std::size_t width) {
    return gbk::WholeCharPrefix(text, width) == text.size();
  };
  switch (field) {
    case Field::Name:
      return !text.empty() && fitsWhole(kNameWidth);
    case Field::Date:
      return fitsWhole(kDateWidth);
    default:
      return true;
  }
}

}  // namespace

UserStore::~UserStore() {
  Close();
}

void UserStore::Close() {
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
  current_ = kPastEnd;
}

bool UserStore::Create(const std::string& path) {
  if (files::Exists(path)) return false;
  Close();
  // Password hashes are the user's alone: the file is made private before SQLite fills it, and
  // SQLite gives its journal the same mode.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  if (!files::SyncParentDirectory(path)) {
    files::Delete(path);
    return false;
  }
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  const bool made = Migrate();
  Close();
  if (!made) files::Delete(path);  // leave no half-made store behind
  return made;
}

bool UserStore::Open(const std::string& path) {
  Close();
  if (!files::Exists(path) || files::IsDirectory(path)) return false;
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  return Ready();
}

bool UserStore::OpenBytes(std::string_view bytes) {
  Close();
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() + 1));
  if (copy == nullptr) {
    Close();
    return false;
  }
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  const unsigned flags = SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE;
  if (sqlite3_deserialize(db_, "main", copy, bytes.size(), bytes.size() + 1, flags) != SQLITE_OK) {
    Close();  // the copy was freed by SQLite
    return false;
  }
  return Ready();
}

bool UserStore::Ready() {
  sqlite3_busy_timeout(db_, 2000);
  // Nothing is written (no pragma, no migration) until the file proves to be a whole store of ours.
  // Then: one file on disk, every write on the disk before it counts, deleted users really gone.
  const bool ready = IsOurs() && Exec("PRAGMA journal_mode = DELETE") &&
                     Exec("PRAGMA synchronous = FULL") && Exec("PRAGMA secure_delete = ON") &&
                     Migrate() &&
                     Statement(db_, "SELECT id, name, pass, date, \"set\" FROM users").Ok();
  if (!ready) {
    Close();
    return false;
  }
  GoFirst();
  return true;
}

bool UserStore::IsOurs() {
  // A damaged file (not a database, cut short, broken pages) fails the check.
  Statement check(db_, "PRAGMA quick_check(1)");
  if (check.Step() != SQLITE_ROW || check.Bytes(0) != "ok") return false;
  Statement version(db_, "PRAGMA user_version");
  Statement objects(db_, "SELECT count(*) FROM sqlite_schema");
  if (version.Step() != SQLITE_ROW || objects.Step() != SQLITE_ROW) return false;
  const std::int64_t steps = version.Int(0);
  // Version 0 is an empty file to set up; with tables in it, it is some other program's database.
  // A newer version is left to the program that wrote it.
  if (steps == 0) return objects.Int(0) == 0;
  return steps <= kSchemaVersion;
}

bool UserStore::Exec(const char* sql) {
  return db_ != nullptr && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool UserStore::Migrate() {
  if (!Exec("BEGIN IMMEDIATE")) return false;
  Statement query(db_, "PRAGMA user_version");
  int version = -1;
  if (query.Step() == SQLITE_ROW) version = static_cast<int>(query.Int(0));
  bool ok = version >= 0 && version <= kSchemaVersion;  // a newer store is left untouched
  for (int step = version; ok && step < kSchemaVersion; ++step) ok = Exec(kSchemaSteps[step]);
  if (ok && version < kSchemaVersion) {
    // PRAGMA takes no parameters; the number is our own constant.
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
    ok = Exec(setVersion.c_str());
  }
  if (ok && Exec("COMMIT")) return Durable();
  Exec("ROLLBACK");
  return false;
}

bool UserStore::Durable() {
  // In the DELETE journal mode a write is committed by removing the journal, and SQLite syncs no
  // directory after that: until the directory is synced, a power cut can bring the journal back
  // and with it the write undone.
  const char* path = db_ != nullptr ? sqlite3_db_filename(db_, "main") : nullptr;
  if (path == nullptr || *path == '\0' || files::SyncParentDirectory(path)) return true;
  if (writeFailed_) writeFailed_();
  return false;
}

bool UserStore::Done(int stepResult) {
  if (stepResult == SQLITE_DONE) return sqlite3_changes(db_) == 0 || Durable();
  const int kind = db_ != nullptr ? sqlite3_extended_errcode(db_) & 0xFF : SQLITE_MISUSE;
  const bool disk = kind == SQLITE_FULL || kind == SQLITE_IOERR || kind == SQLITE_READONLY ||
                    kind == SQLITE_CANTOPEN || kind == SQLITE_CORRUPT || kind == SQLITE_NOTADB ||
                    kind == SQLITE_BUSY || kind == SQLITE_LOCKED;
  if (disk && writeFailed_) writeFailed_();
  return false;
}

std::optional<UserStore::Position> UserStore::StepFrom(Position after) const {
  Statement next(db_, "SELECT id FROM users WHERE id > ? ORDER BY id LIMIT 1");
  if (!next.Bind(1, after)) return std::nullopt;
  switch (next.Step()) {
    case SQLITE_ROW:
      return next.Int(0);
    case SQLITE_DONE:
      return kPastEnd;
    default:
      return std::nullopt;
  }
}

bool UserStore::RowExists(Position position) const {
  Statement row(db_, "SELECT 1 FROM users WHERE id = ?");
  return position != kPastEnd && row.Bind(1, position) && row.Step() == SQLITE_ROW;
}

void UserStore::GoFirst() {
  current_ = StepFrom(kPastEnd).value_or(kPastEnd);
}

void UserStore::GoNext() {
  if (current_ != kPastEnd) current_ = StepFrom(current_).value_or(kPastEnd);
}

void UserStore::GoToPosition(Position position) {
  current_ = RowExists(position) ? position : kPastEnd;
}

std::optional<std::string> UserStore::ReadField(Field field) const {
  if (current_ == kPastEnd) return std::nullopt;
  Statement read(db_, kReadSql[FieldIndex(field)]);
  if (!read.Bind(1, current_) || read.Step() != SQLITE_ROW) return std::nullopt;
  return read.Bytes(0);
}

bool UserStore::WriteField(Field field, std::string_view text) {
  if (current_ == kPastEnd || !FitsField(field, text)) return false;
  Statement write(db_, kWriteSql[FieldIndex(field)]);
  return write.Bind(1, text) && write.Bind(2, current_) && Done(write.Step()) &&
         sqlite3_changes(db_) == 1;
}

bool UserStore::FindByName(std::string_view name) {
  Statement find(db_, "SELECT id FROM users WHERE name = ? ORDER BY id LIMIT 1");
  if (!find.Bind(1, name) || find.Step() != SQLITE_ROW) return false;
  current_ = find.Int(0);
  return true;
}

bool UserStore::AddRecord(std::string_view name, std::string_view pass, std::string_view date) {
  if (!FitsField(Field::Name, name) || !FitsField(Field::Date, date)) return false;
  Statement add(db_, "INSERT INTO users (name, pass, date) VALUES (?, ?, ?)");
  if (!add.Bind(1, name) || !add.Bind(2, pass) || !add.Bind(3, date) || !Done(add.Step())) {
    return false;
  }
  current_ = sqlite3_last_insert_rowid(db_);
  return true;
}

bool UserStore::DeleteCurrent() {
  if (current_ == kPastEnd) return false;
  const std::optional<Position> next = StepFrom(current_);
  if (!next) return false;
  Statement remove(db_, "DELETE FROM users WHERE id = ?");
  if (!remove.Bind(1, current_) || !Done(remove.Step()) || sqlite3_changes(db_) != 1) {
    return false;
  }
  current_ = *next;
  return true;
}

}  // namespace accounts
