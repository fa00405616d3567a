// The end of the session for MainWindow: nobody is there to answer, so nothing is asked and
// nothing is lost.

#include "app/main_window.h"

void MainWindow::EndSession() {
  sessionEnding_ = true;
  // inputBox stays enabled while a question holds the test timer: the test is still in progress.
  if (inputBox->isEnabled()) EndTestWithSummary();
  testTimer.SetInterval(0);
  close();
}
