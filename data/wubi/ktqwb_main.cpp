// mosuo-ktqwb SOURCE.dict.yaml OUTPUT
// Converts the packaged Wubi dictionary into the program's ktq.wb code table. The table is checked
// by reading it back before it is written, so a broken table fails the build instead of shipping.

#include <chrono>
#include <cstdio>
#include <string>

#include "data/wubi/dict_source.h"
#include "data/wubi/ktq_table.h"
#include "data/wubi/table_builder.h"
#include "platform/files.h"

namespace {

// Returns 1 so that main can write "return Fail(...)" and hand the value on as the exit status.
int Fail(const std::string& what) {
  std::fprintf(stderr, "mosuo-ktqwb: %s\n", what.c_str());
  return 1;
}

void Report(const std::string& output, const ktq::BuildResult& built, std::size_t rows,
            std::size_t rowsWithoutCode, double seconds) {
  const ktq::BuildStats& s = built.stats;
  std::printf(
      "mosuo-ktqwb: %s: %zu entries, %zu bytes from %zu rows in %.2f s (left out: %zu symbol "
      "codes, %zu not GBK, %zu bad codes, %zu too long, %zu repeated, %zu without code)\n",
      output.c_str(), s.entries, built.table.size(), rows, seconds, s.symbolCode, s.notGbk,
      s.badCode, s.tooLong, s.duplicates, rowsWithoutCode);
}

}  // namespace

int main(int argc, char** argv) {
  // argc counts the program name too, so 3 means exactly two arguments.
  if (argc != 3) return Fail("usage: mosuo-ktqwb SOURCE.dict.yaml OUTPUT");
  const std::string source = argv[1];
  const std::string output = argv[2];
  // A steady clock keeps the elapsed time right even if the system time is changed during the run.
  const auto started = std::chrono::steady_clock::now();

  const auto text = files::ReadWhole(source);
  if (!text) return Fail(source + ": cannot read the file");
  const ktq::SourceReadResult read = ktq::ReadDictSource(*text);
  if (!read.error.empty()) return Fail(source + ": " + read.error);

  // The entries in check are views into built.table, so built has to stay alive and unchanged
  // while check is in use.
  const ktq::BuildResult built = ktq::BuildTable(read.rows);
  // Tested separately because a table without entries still holds its 25 separators and so is not
  // an empty string.
  if (built.stats.entries == 0) return Fail(source + ": no usable entries");
  const ktq::ReadResult check = ktq::ReadTable(built.table);
  if (!check.table) return Fail("the produced table is malformed: " + check.error);
  // A table can parse well and still have lost entries, so the count read back is compared with
  // the count the builder kept.
  if (check.table->EntryCount() != built.stats.entries)
    return Fail("the produced table reads back with a different number of entries");

  // Writing comes after every check, so a failure above leaves an existing output file as it was.
  if (!files::WriteWhole(output, built.table)) return Fail(output + ": cannot write the file");
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  Report(output, built, read.rows.size(), read.rowsWithoutCode, elapsed.count());
  return 0;
}
