/*
 * Derives the detail file's path from the user name and keeps that file, with its side files, in
 * step when the account is renamed or deleted.
 */
#include "records/detail_file.h"

#include "records/record_file_name.h"

namespace records {

std::string DetailFilePath(std::string_view dataDir, std::string_view userName) {
  return RecordDirectory(dataDir) + "/" + RecordFileName(userName) + ".db";
}

RecordMove MoveDetailFile(std::string_view dataDir, std::string_view oldName,
                          std::string_view newName) {
  const std::string from = DetailFilePath(dataDir, oldName);
  const std::string to = DetailFilePath(dataDir, newName);
  // Checked before the source, so an occupied new name gives TargetTaken even when there is
  // nothing to move.
  if (files::Exists(to)) return RecordMove::TargetTaken;
  if (!files::Exists(from)) return RecordMove::NoFile;
  if (!files::RenameNoReplace(from, to)) return RecordMove::Failed;
  // A journal left by an interrupted write belongs to the file and travels with it.
  if (files::Exists(from + "-journal")) files::RenameNoReplace(from + "-journal", to + "-journal");
  return RecordMove::Moved;
}

bool DeleteDetailFile(std::string_view dataDir, std::string_view userName) {
  const std::string path = DetailFilePath(dataDir, userName);
  files::Delete(path + "-journal");
  files::Delete(path + ".damaged");
  // Only the database decides the result; one that is already gone counts as deleted.
  return !files::Exists(path) || files::Delete(path);
}

}  // namespace records
