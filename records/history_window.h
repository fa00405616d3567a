#pragma once
// " 成长经历": the user's test results, newest first, under column headings, with "清空" to empty
// the record file. Modal over the main window; it reads the open record file it is given and leaves
// the file positioned at its end.

#include <QDialog>
#include <functional>
#include <string>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/qt_dialogs.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace records {

class HistoryWindow : public QDialog {
  Q_OBJECT

 public:
  // currentUser and registrationDate are GBK; recordFile may be 0 (the list is then empty).
  // dialogs asks before "清空" empties the file; none: the real message boxes.
  HistoryWindow(files::Handle recordFile, const std::string& currentUser,
                const std::string& registrationDate, QWidget* parent = nullptr,
                Dialogs* dialogs = nullptr);

  // Fills the labels, the title and historyList from the record file.
  void LoadHistory();
  // "清空": asks first, Cancel the default; OK empties historyList and the record file.
  void ClearRequested();
  // Empties historyList and the record file, without asking.
  void ClearHistory();

  // What "成长曲线" opens over this window (the growth chart lives above this folder); until it
  // is given, the button is disabled.
  void SetGrowthOpener(std::function<void(QWidget* over)> open);
  // "成长曲线": the opener, modal over this window.
  void ShowGrowth();
  QPushButton* growthButton() const { return growthButton_; }

 private:
  void BuildCaptions();
  void BuildHeadings();
  void BuildList();
  void BuildRulesAndFrame();

  QtDialogs ownDialogs_;
  Dialogs& dialogs_;
  files::Handle recordFile_;
  std::string currentUser_;
  std::string registrationDate_;
  QLabel* historyUserLabel_ = nullptr;
  QLabel* historyDateLabel_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QPushButton* growthButton_ = nullptr;
  std::function<void(QWidget*)> openGrowth_;
  QListWidget* historyList_ = nullptr;
};

}  // namespace records
