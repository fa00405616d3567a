#include "records/record_file.h"

#include "records/record_file_name.h"
#include "records/record_line.h"

namespace records {

namespace {

// A power cut during an append can leave the first bytes of a line behind: they are cut off, so
// the next line starts on a line of its own and the file holds whole lines only. Only a tail that
// can be nothing but a torn line of ours goes: shorter than a line, after whole lines of ours.
bool OnlyOurLinesBefore(const std::string& bytes, std::size_t whole) {
  if (whole % kRecordLineLength != 0) return false;
  for (std::size_t end = kRecordLineLength; end <= whole; end += kRecordLineLength)
    if (bytes.compare(end - 2, 2, "\r\n") != 0) return false;
  return true;
}

void CutTornLine(files::Handle recordFile) {
  const std::int64_t length = files::Length(recordFile);
  if (length <= 0 || !files::Seek(recordFile, 0)) return;
  const std::string bytes = files::Read(recordFile, static_cast<std::size_t>(length));
  const std::size_t lastBreak = bytes.rfind('\n');
  const std::size_t whole = lastBreak == std::string::npos ? 0 : lastBreak + 1;
  const bool torn = whole < bytes.size() && bytes.size() - whole < kRecordLineLength &&
                    OnlyOurLinesBefore(bytes, whole);
  if (torn && files::Seek(recordFile, static_cast<std::int64_t>(whole)))
    files::TruncateAtPosition(recordFile);
}

// The file of userName opened for reading and writing, created (with "jl") when missing.
files::Handle OpenOrCreate(std::string_view appDir, std::string_view userName) {
  std::string path = RecordFilePath(appDir, userName);
  files::Handle recordFile = 0;
  if (files::Exists(path)) {
    recordFile = files::Open(path, files::OpenMode::ReadWrite);
  } else if (files::CreateDirectory(RecordDirectory(appDir))) {
    recordFile = files::Open(path, files::OpenMode::Create);
  }
  CutTornLine(recordFile);
  return recordFile;
}

bool EmptyFile(files::Handle recordFile) {
  return files::Seek(recordFile, 0) && files::TruncateAtPosition(recordFile);
}

}  // namespace

files::Handle OpenRecordFile(std::string_view appDir, std::string_view userName, Dialogs& dialogs) {
  files::Handle recordFile = OpenOrCreate(appDir, userName);
  if (recordFile == 0) return 0;
  if (files::Length(recordFile) > kRecordFileSizeLimit &&
      dialogs.Message("记录文件已大于10K,是否清空?", message_style::kInformationOkCancel,
                      "注意:") == Answer::Ok)
    EmptyFile(recordFile);
  files::SeekToEnd(recordFile);
  return recordFile;
}

bool AppendRecord(files::Handle recordFile, std::string_view line) {
  if (recordFile == 0 || !files::SeekToEnd(recordFile)) return false;
  std::int64_t before = files::Position(recordFile);
  if (files::Write(recordFile, line)) return true;
  // Cut off whatever part of the line reached the file, so a later line starts on a line of its
  // own.
  files::Seek(recordFile, before);
  files::TruncateAtPosition(recordFile);
  files::SeekToEnd(recordFile);
  return false;
}

std::vector<std::string> LoadHistory(files::Handle recordFile) {
  std::vector<std::string> lines;
  if (recordFile == 0 || !files::Seek(recordFile, 0)) return lines;
  while (auto line = files::ReadLine(recordFile)) {
    if (line->empty()) break;
    lines.push_back(std::move(*line));
  }
  // Stopping at an empty line must not leave later appends writing over the lines after it.
  files::SeekToEnd(recordFile);
  return {lines.rbegin(), lines.rend()};
}

bool ClearHistory(files::Handle recordFile) {
  return recordFile != 0 && EmptyFile(recordFile);
}

void CloseRecordFile(files::Handle& recordFile) {
  files::Close(recordFile);
  recordFile = 0;
}

files::Handle ReopenRecordFile(std::string_view appDir, std::string_view userName) {
  files::Handle recordFile = OpenOrCreate(appDir, userName);
  files::SeekToEnd(recordFile);
  return recordFile;
}

RecordMove MoveRecordFile(std::string_view appDir, std::string_view oldName,
                          std::string_view newName) {
  std::string from = RecordFilePath(appDir, oldName);
  std::string to = RecordFilePath(appDir, newName);
  if (files::Exists(to)) return RecordMove::TargetTaken;
  if (!files::Exists(from)) return RecordMove::NoFile;
  // Refused as well when something (a dangling link, say) appeared under the new name.
  return files::RenameNoReplace(from, to) ? RecordMove::Moved : RecordMove::Failed;
}

bool DeleteRecordFile(files::Handle& recordFile, std::string_view appDir,
                      std::string_view userName) {
  CloseRecordFile(recordFile);
  return files::Delete(RecordFilePath(appDir, userName));
}

}  // namespace records
