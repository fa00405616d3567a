#pragma once
// " 成长经历": the user's test results, newest first, under column headings, with "清空" to empty
// the record file. Modal over the main window; it reads the open record file it is given and leaves
// the file positioned at its end.

#include <QDialog>
#include <string>

#include "platform/files.h"

class CodeTable;

class QLabel;
class QListWidget;
class QPushButton;

namespace records {

class HistoryWindow : public QDialog {
  Q_OBJECT

 public:
  // currentUser and registrationDate are GBK; recordFile may be 0 (the list is then empty).
  HistoryWindow(files::Handle recordFile, const std::string& currentUser,
                const std::string& registrationDate, QWidget* parent = nullptr);

  // Fills the labels, the title and historyList from the record file.
  void LoadHistory();
  // Empties historyList and the record file, without asking.
  void ClearHistory();

  // Where "成长曲线" finds the tests' detail and the codes of the report; without them the chart
  // shows the record file alone.
  void SetGrowthSource(std::string detailPath, const CodeTable* table);
  // "成长曲线": the growth chart and the character report, modal over this window.
  void ShowGrowth();
  QPushButton* growthButton() const { return growthButton_; }

 private:
  void BuildCaptions();
  void BuildHeadings();
  void BuildList();
  void BuildRulesAndFrame();

  files::Handle recordFile_;
  std::string currentUser_;
  std::string registrationDate_;
  QLabel* historyUserLabel_ = nullptr;
  QLabel* historyDateLabel_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QPushButton* growthButton_ = nullptr;
  std::string detailPath_;
  const CodeTable* table_ = nullptr;
  QListWidget* historyList_ = nullptr;
};

}  // namespace records
