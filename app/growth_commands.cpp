// The detail of each test (kept beside the record file) and the windows that show what it says.

#include "accounts/session.h"
#include "app/main_window.h"
#include "records/detail_recorder.h"
#include "records/detail_store.h"
#include "records/record_file.h"

void MainWindow::AttachRecorder() {
  recorder_ = std::make_unique<records::DetailRecorder>(clock_);
  board_->SetRecorder(recorder_.get());
  engine_->SetRecorder(recorder_.get());
}

// Runs once the record line is in the record file, never on a keystroke. A detail that cannot be
// written is lost on its own; the record line stays as it is.
void MainWindow::SaveTestDetail(const std::string& recordLine) {
  records::TestDetail test;
  test.recordLine = recordLine.substr(0, recordLine.find("\r\n"));
  test.chars = recorder_->TakeChars();
  test.chinese = records::MostlyChinese(test.chars);
  records::FillShortestCodes(test.chars, engine_->Table());
  records::SaveTestDetail(
      records::DetailFilePath(accounts::DataDir(session_), session_.currentUser), test,
      records::LoadHistory(recordFile_));
}
