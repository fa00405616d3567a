#pragma once
// The user store "yh.ktq": one record per registered user with the text fields name, pass, date
// and set, kept in the order they were added, and a current record that the login and the main
// window work on. Texts are GBK bytes and are stored untouched. Every failure is a return value.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace accounts {

enum class Field { Name = 1, Pass = 2, Date = 3, Set = 4 };

inline constexpr std::size_t kNameWidth = 10;  // bytes; 1 to 10
inline constexpr std::size_t kDateWidth = 15;  // bytes

class UserStore {
 public:
  // A record's place in the store; kPastEnd when there is no current record.
  using Position = std::int64_t;
  static constexpr Position kPastEnd = 0;

  UserStore() = default;
  ~UserStore();
  UserStore(const UserStore&) = delete;
  UserStore& operator=(const UserStore&) = delete;

  // Makes a new, empty store file at path (UTF-8) and leaves it closed; false when a file is
  // already there or it cannot be made.
  bool Create(const std::string& path);
  // Opens an existing store, bringing an older layout up to date; false when the file is missing,
  // is not a store, is damaged, or was written by a newer version. A file refused is left exactly
  // as it was. The current record is the first one.
  bool Open(const std::string& path);
  // The same for a copy of a store file's bytes, kept in memory: nothing reaches the disk.
  bool OpenBytes(std::string_view bytes);
  // Runs after a write that the disk refused (full, read-only, I/O error); not for a write the
  // rules refuse, such as a name already taken.
  void SetWriteFailureHandler(std::function<void()> handler) { writeFailed_ = std::move(handler); }
  bool IsOpen() const { return db_ != nullptr; }
  void Close();

  // Moving over the records in their order.
  void GoFirst();
  bool PastEnd() const { return current_ == kPastEnd; }
  void GoNext();

  // The field of the current record; nothing when there is none.
  std::optional<std::string> ReadField(Field field) const;
  // Writes the field of the current record. Refused: no current record; a name that is empty,
  // wider than kNameWidth or already another record's; a date wider than kDateWidth.
  bool WriteField(Field field, std::string_view text);

  // Searches the whole store for the name (whole text, byte for byte). A found record becomes
  // current; when nothing is found the current record stays as it was.
  bool FindByName(std::string_view name);
  // Appends a record with an empty set field and makes it current. Refused under the same width
  // rules as WriteField, and for a name already in the store.
  bool AddRecord(std::string_view name, std::string_view pass, std::string_view date);

  Position CurrentPosition() const { return current_; }
  // Makes the record at position current; past the end when that record no longer exists.
  void GoToPosition(Position position);

  // Removes the current record for good; the record after it becomes current.
  bool DeleteCurrent();

 private:
  std::optional<Position> StepFrom(Position after) const;
  bool Exec(const char* sql);
  bool Ready();
  bool IsOurs();
  bool Migrate();
  bool Done(int stepResult);
  bool Durable();
  bool RowExists(Position position) const;

  sqlite3* db_ = nullptr;
  Position current_ = kPastEnd;
  std::function<void()> writeFailed_;
};

}  // namespace accounts
