#pragma once
// "成长曲线": the growth chart of the learner's results, Chinese and English apart, with the
// character report beside it. Opened modally from the history window.

#include <QDialog>

#include "learn/char_report.h"
#include "learn/growth_data.h"

class QTabWidget;
class QTextBrowser;

namespace learn {

class GrowthChart;

class GrowthWindow : public QDialog {
  Q_OBJECT

 public:
  // currentUser is GBK; the report's codes come from table.
  // section is rich text added at the end of the report when it has enough to say.
  GrowthWindow(const Growth& growth, const CharReport& report, const std::string& currentUser,
               QWidget* parent = nullptr, const QString& section = {});

  GrowthChart* chineseChart() const { return chinese_; }
  GrowthChart* englishChart() const { return english_; }
  QTextBrowser* reportView() const { return report_; }
  QTabWidget* tabs() const { return tabs_; }

 private:
  QTabWidget* tabs_;
  GrowthChart* chinese_;
  GrowthChart* english_;
  QTextBrowser* report_;
};

// The report as rich text for the report view.
QString ReportHtml(const CharReport& report, const QString& section = {});

}  // namespace learn
