#include "records/detail_store.h"

#include <charconv>
#include <map>
#include <set>

#include "records/sqlite_db.h"

namespace records {

namespace {

// The schema grows in numbered steps; step N brings a file from version N - 1 to N. A step only
// adds, so an older program's rows stay readable.
constexpr const char* kSchemaSteps[] = {
    // 1: the tests and their characters.
    R"sql(
CREATE TABLE IF NOT EXISTS tests (
  id INTEGER PRIMARY KEY,
  record_line BLOB NOT NULL,
  chinese INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS chars (
  test_id INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  expected BLOB NOT NULL,
  typed BLOB NOT NULL,
  is_right INTEGER NOT NULL,
  keys BLOB NOT NULL,
  code BLOB NOT NULL,
  word_chars INTEGER NOT NULL,
  shortest_code BLOB NOT NULL,
  shortest_keys INTEGER NOT NULL,
  recall_ms INTEGER NOT NULL,
  execution_ms INTEGER NOT NULL,
  PRIMARY KEY (test_id, seq)
) WITHOUT ROWID;
)sql",
    // 2: the time of each key press, and the learner's small per-user settings.
    R"sql(
ALTER TABLE chars ADD COLUMN key_ms BLOB NOT NULL DEFAULT x'';
CREATE TABLE learn_state (
  name BLOB PRIMARY KEY,
  value INTEGER NOT NULL
) WITHOUT ROWID;
)sql",
    // 3: why each character went wrong, and the keys confused in each test. Tests saved before
    // stay undiagnosed (0) and are diagnosed when read.
    R"sql(
ALTER TABLE chars ADD COLUMN cause BLOB NOT NULL DEFAULT x'';
ALTER TABLE tests ADD COLUMN diagnosed INTEGER NOT NULL DEFAULT 0;
CREATE TABLE confusions (
  test_id INTEGER NOT NULL,
  expected BLOB NOT NULL,
  typed BLOB NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (test_id, expected, typed)
) WITHOUT ROWID;
)sql",
    // 4: the course: the items unlocked, in the order they were.
    R"sql(
CREATE TABLE course_items (
  seq INTEGER PRIMARY KEY,
  item BLOB NOT NULL UNIQUE
);
)sql",
    // 5: the memory state of each character and word for the review schedule. The tests saved
    // before are folded into it at the next save, which then writes the one row of
    // memories_replayed.
    R"sql(
CREATE TABLE memories (
  item BLOB PRIMARY KEY,
  stability REAL NOT NULL,
  difficulty REAL NOT NULL,
  reviews INTEGER NOT NULL,
  lapses INTEGER NOT NULL,
  learnt INTEGER NOT NULL,
  last_day INTEGER NOT NULL,
  time_ms REAL NOT NULL
) WITHOUT ROWID;
CREATE TABLE memories_replayed (done INTEGER NOT NULL);
)sql",
};
constexpr int kSchemaVersion = static_cast<int>(std::size(kSchemaSteps));

int SchemaVersion(Db& db) {
  Statement version(db, "PRAGMA user_version");
  return version.Step() == SQLITE_ROW ? static_cast<int>(version.Int(0)) : -1;
}

// Runs the steps the file has not had yet, all in one transaction.
bool Migrate(Db& db, int version) {
  if (version >= kSchemaVersion) return true;
  if (!db.Exec("BEGIN IMMEDIATE")) return false;
  for (int step = version + 1; step <= kSchemaVersion; ++step) {
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(step);
    if (!db.Exec(kSchemaSteps[step - 1]) || !db.Exec(setVersion.c_str())) {
      db.Exec("ROLLBACK");
      return false;
    }
  }
  return db.Exec("COMMIT");
}

// Key times as text: "120 80 95".
std::string KeyTimesText(const std::vector<std::int32_t>& times) {
  std::string text;
  for (std::int32_t t : times) {
    if (!text.empty()) text += ' ';
    text += std::to_string(t);
  }
  return text;
}

std::vector<std::int32_t> KeyTimesFromText(std::string_view text) {
  std::vector<std::int32_t> times;
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    std::int32_t value = 0;
    const auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc()) break;
    times.push_back(value);
    at = next;
    while (at < end && *at == ' ') ++at;
  }
  return times;
}

// Opens the file for writing with the schema in place; a file that is no database is put aside.
bool OpenForWriting(Db& db, const std::string& path) {
  // Made here first so that it is private to the user, as the record file is.
  if (!files::Exists(path)) files::Close(files::Open(path, files::OpenMode::Create));
  if (!db.Open(path, SQLITE_OPEN_READWRITE)) return false;
  sqlite3_busy_timeout(db.get(), 2000);
  int version = SchemaVersion(db);
  if (version < 0 && (db.Error() == SQLITE_NOTADB || db.Error() == SQLITE_CORRUPT)) {
    db.Close();
    files::Delete(path + ".damaged");
    if (!files::Rename(path, path + ".damaged")) return false;
    files::Close(files::Open(path, files::OpenMode::Create));
    if (!db.Open(path, SQLITE_OPEN_READWRITE)) return false;
    version = SchemaVersion(db);
  }
  // A newer program's file is left alone.
  if (version < 0 || version > kSchemaVersion) return false;
  // A rollback journal, every commit on the disk before it returns.
  return db.Exec("PRAGMA journal_mode = DELETE") && db.Exec("PRAGMA synchronous = FULL") &&
         Migrate(db, version);
}

bool InsertChars(Db& db, std::int64_t testId, const std::vector<CharDetail>& chars) {
  Statement insert(db,
                   "INSERT INTO chars (test_id, seq, expected, typed, is_right, keys, code, "
                   "word_chars, shortest_code, shortest_keys, recall_ms, execution_ms, key_ms, "
                   "cause) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  std::int64_t seq = 0;
  for (const CharDetail& c : chars) {
    if (!insert.Bind(1, testId)
             .Bind(2, seq++)
             .Bind(3, c.expected)
             .Bind(4, c.typed)
             .Bind(5, std::int64_t{c.right})
             .Bind(6, c.keys)
             .Bind(7, c.code)
             .Bind(8, std::int64_t{c.wordChars})
             .Bind(9, c.shortestCode)
             .Bind(10, std::int64_t{c.shortestKeys})
             .Bind(11, c.recallMs)
             .Bind(12, c.executionMs)
             .Bind(13, KeyTimesText(c.keyMs))
             .Bind(14, c.cause)
             .Run())
      return false;
  }
  return true;
}

bool DropTestsNotKept(Db& db, const std::vector<std::string>& keptLines) {
  if (!db.Exec("CREATE TEMP TABLE IF NOT EXISTS kept (line BLOB PRIMARY KEY) WITHOUT ROWID;"
               "DELETE FROM kept"))
    return false;
  Statement keep(db, "INSERT OR IGNORE INTO kept (line) VALUES (?)");
  for (const std::string& line : keptLines)
    if (!keep.Bind(1, line).Run()) return false;
  return db.Exec(
      "DELETE FROM tests WHERE record_line NOT IN (SELECT line FROM kept);"
      "DELETE FROM chars WHERE test_id NOT IN (SELECT id FROM tests);"
      "DELETE FROM confusions WHERE test_id NOT IN (SELECT id FROM tests)");
}

bool InsertConfusions(Db& db, std::int64_t testId, const std::vector<KeyConfusion>& confusions) {
  Statement insert(db,
                   "INSERT INTO confusions (test_id, expected, typed, count) VALUES (?, ?, ?, ?)");
  for (const KeyConfusion& k : confusions)
    if (!insert.Bind(1, testId)
             .Bind(2, std::string(1, k.expected))
             .Bind(3, std::string(1, k.typed))
             .Bind(4, std::int64_t{k.count})
             .Run())
      return false;
  return true;
}

bool WriteTest(Db& db, const TestDetail& test) {
  Statement add(db, "INSERT INTO tests (record_line, chinese, diagnosed) VALUES (?, ?, ?)");
  if (!add.Bind(1, test.recordLine)
           .Bind(2, std::int64_t{test.chinese})
           .Bind(3, std::int64_t{test.diagnosed})
           .Run())
    return false;
  const std::int64_t id = sqlite3_last_insert_rowid(db.get());
  return InsertChars(db, id, test.chars) && InsertConfusions(db, id, test.confusions);
}

CharDetail ReadChar(Statement& row) {
  CharDetail c;
  c.expected = row.Bytes(1);
  c.typed = row.Bytes(2);
  c.right = row.Int(3) != 0;
  c.keys = row.Bytes(4);
  c.code = row.Bytes(5);
  c.wordChars = static_cast<int>(row.Int(6));
  c.shortestCode = row.Bytes(7);
  c.shortestKeys = static_cast<int>(row.Int(8));
  c.recallMs = row.Int(9);
  c.executionMs = row.Int(10);
  c.keyMs = KeyTimesFromText(row.Bytes(11));
  c.cause = row.Bytes(12);
  return c;
}

// The saved tests, oldest first; only those whose record lines are in wanted unless it is null.
std::vector<TestDetail> ReadTests(Db& db, int version, const std::set<std::string>* wanted) {
  std::vector<TestDetail> tests;
  std::map<std::int64_t, std::size_t> index;  // test id -> place in tests
  // Columns a file's version does not have yet are read as their defaults.
  Statement list(db, version >= 3
                         ? "SELECT id, record_line, chinese, diagnosed FROM tests ORDER BY id"
                         : "SELECT id, record_line, chinese, 0 FROM tests ORDER BY id");
  while (list.Step() == SQLITE_ROW) {
    std::string line = list.Bytes(1);
    if (wanted && wanted->count(line) == 0) continue;
    index[list.Int(0)] = tests.size();
    TestDetail& test = tests.emplace_back();
    test.recordLine = std::move(line);
    test.chinese = list.Int(2) != 0;
    test.diagnosed = list.Int(3) != 0;
  }
  const std::string columns =
      std::string(version >= 2 ? "key_ms" : "x''") + ", " + (version >= 3 ? "cause" : "x''");
  Statement rows(db, ("SELECT test_id, expected, typed, is_right, keys, code, word_chars, "
                      "shortest_code, shortest_keys, recall_ms, execution_ms, " +
                      columns + " FROM chars ORDER BY test_id, seq")
                         .c_str());
  while (rows.Step() == SQLITE_ROW) {
    auto found = index.find(rows.Int(0));
    if (found != index.end()) tests[found->second].chars.push_back(ReadChar(rows));
  }
  if (version < 3) return tests;
  Statement confused(
      db,
      "SELECT test_id, expected, typed, count FROM confusions ORDER BY test_id, expected, typed");
  while (confused.Step() == SQLITE_ROW) {
    auto found = index.find(confused.Int(0));
    const std::string expected = confused.Bytes(1), typed = confused.Bytes(2);
    if (found == index.end() || expected.size() != 1 || typed.size() != 1) continue;
    tests[found->second].confusions.push_back(
        {expected[0], typed[0], static_cast<int>(confused.Int(3))});
  }
  return tests;
}

// Opens an existing file to read; for writing where it may be, so that a save cut short (its
// journal left behind) is rolled back; read-only, such a file would show nothing at all.
bool OpenForReading(Db& db, const std::string& path) {
  if (!files::Exists(path)) return false;
  if (!db.Open(path, SQLITE_OPEN_READWRITE)) {
    db.Close();
    if (!db.Open(path, SQLITE_OPEN_READONLY)) return false;
  }
  sqlite3_busy_timeout(db.get(), 2000);
  return true;
}

bool HasTable(Db& db, std::string_view name) {
  Statement find(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = CAST(? AS TEXT)");
  return find.Bind(1, name).Step() == SQLITE_ROW;
}

StoredMemories ReadMemories(Db& db) {
  StoredMemories stored;
  if (!HasTable(db, "memories")) return stored;
  Statement done(db, "SELECT count(*) FROM memories_replayed");
  stored.replayed = done.Step() == SQLITE_ROW && done.Int(0) > 0;
  Statement rows(db,
                 "SELECT item, stability, difficulty, reviews, lapses, learnt, last_day, time_ms "
                 "FROM memories");
  while (rows.Step() == SQLITE_ROW) {
    ItemMemory m;
    m.item = rows.Bytes(0);
    m.stability = rows.Real(1);
    m.difficulty = rows.Real(2);
    m.reviews = static_cast<int>(rows.Int(3));
    m.lapses = static_cast<int>(rows.Int(4));
    m.learnt = rows.Int(5) != 0;
    m.lastDay = static_cast<int>(rows.Int(6));
    m.timeMs = rows.Real(7);
    stored.states.emplace(m.item, std::move(m));
  }
  return stored;
}

bool WriteMemories(Db& db, const std::vector<ItemMemory>& changed) {
  Statement put(db,
                "INSERT OR REPLACE INTO memories (item, stability, difficulty, reviews, lapses, "
                "learnt, last_day, time_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  for (const ItemMemory& m : changed)
    if (!put.Bind(1, m.item)
             .BindReal(2, m.stability)
             .BindReal(3, m.difficulty)
             .Bind(4, std::int64_t{m.reviews})
             .Bind(5, std::int64_t{m.lapses})
             .Bind(6, std::int64_t{m.learnt})
             .Bind(7, std::int64_t{m.lastDay})
             .BindReal(8, m.timeMs)
             .Run())
      return false;
  return true;
}

// The new test into the memory states; on the first save of a file that has none yet, every
// test it keeps first, so an older file's history counts.
bool FoldIntoMemories(Db& db, const TestDetail& test, const FoldTests& fold) {
  StoredMemories stored = ReadMemories(db);
  std::vector<TestDetail> tests;
  if (stored.replayed)
    tests.push_back(test);
  else
    tests = ReadTests(db, kSchemaVersion, nullptr);  // the new test is already among them
  return WriteMemories(db, fold(tests, stored.states)) &&
         (stored.replayed || db.Exec("INSERT INTO memories_replayed (done) VALUES (1)"));
}

}  // namespace

bool SaveTestDetail(const std::string& path, const TestDetail& test,
                    const std::vector<std::string>& keptLines, const FoldTests& fold) {
  Db db;
  if (!OpenForWriting(db, path) || !db.Exec("BEGIN IMMEDIATE")) return false;
  if (!WriteTest(db, test) || !DropTestsNotKept(db, keptLines) ||
      (fold && !FoldIntoMemories(db, test, fold))) {
    db.Exec("ROLLBACK");
    return false;
  }
  // The commit removes the journal; only a synced directory keeps it removed after a power cut.
  return db.Exec("COMMIT") && files::SyncParentDirectory(path);
}

std::vector<TestDetail> LoadTestDetails(const std::string& path,
                                        const std::vector<std::string>& lines) {
  Db db;
  if (!OpenForReading(db, path)) return {};
  const int version = SchemaVersion(db);
  if (version < 1 || version > kSchemaVersion) return {};
  const std::set<std::string> wanted(lines.begin(), lines.end());
  return ReadTests(db, version, &wanted);
}

StoredMemories LoadMemories(const std::string& path) {
  Db db;
  if (!OpenForReading(db, path)) return {};
  const int version = SchemaVersion(db);
  if (version < 1 || version > kSchemaVersion) return {};
  return ReadMemories(db);
}

std::optional<std::int64_t> LoadLearnValue(const std::string& path, std::string_view name) {
  Db db;
  if (!files::Exists(path) || !db.Open(path, SQLITE_OPEN_READONLY)) return std::nullopt;
  sqlite3_busy_timeout(db.get(), 2000);
  if (SchemaVersion(db) < 2) return std::nullopt;
  Statement find(db, "SELECT value FROM learn_state WHERE name = ?");
  if (find.Bind(1, name).Step() != SQLITE_ROW) return std::nullopt;
  return find.Int(0);
}

bool SaveLearnValue(const std::string& path, std::string_view name, std::int64_t value) {
  Db db;
  if (!OpenForWriting(db, path)) return false;
  Statement set(db, "INSERT OR REPLACE INTO learn_state (name, value) VALUES (?, ?)");
  return set.Bind(1, name).Bind(2, value).Run();
}

std::vector<std::string> LoadCourseItems(const std::string& path) {
  std::vector<std::string> items;
  Db db;
  if (!files::Exists(path) || !db.Open(path, SQLITE_OPEN_READONLY)) return items;
  sqlite3_busy_timeout(db.get(), 2000);
  const int version = SchemaVersion(db);
  if (version < 4 || version > kSchemaVersion) return items;
  Statement list(db, "SELECT item FROM course_items ORDER BY seq");
  while (list.Step() == SQLITE_ROW) items.push_back(list.Bytes(0));
  return items;
}

bool SaveCourseItems(const std::string& path, const std::vector<std::string>& items) {
  Db db;
  if (!OpenForWriting(db, path) || !db.Exec("BEGIN IMMEDIATE")) return false;
  bool written = db.Exec("DELETE FROM course_items");
  {
    Statement add(db, "INSERT OR IGNORE INTO course_items (seq, item) VALUES (?, ?)");
    std::int64_t seq = 0;
    for (const std::string& item : items)
      written = written && add.Bind(1, seq++).Bind(2, item).Run();
  }
  if (!written) {
    db.Exec("ROLLBACK");
    return false;
  }
  return db.Exec("COMMIT") && files::SyncParentDirectory(path);
}

}  // namespace records
