#pragma once
// "成长曲线": the growth chart of the learner's results, Chinese and English apart, with the
// character report beside it. Opened modally from the history window.

#include <QDialog>

#include "learn/char_report.h"
#include "learn/forecast.h"
#include "learn/growth_data.h"

class QLabel;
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
  QLabel* forecastView() const { return forecast_; }

  // Each step of the course's ladder: where the learner stands and when it reaches the target.
  void SetForecast(const std::vector<StepStanding>& steps, int targetSpeed);

 private:
  QTabWidget* tabs_;
  QLabel* forecast_;
  GrowthChart* chinese_;
  GrowthChart* english_;
  QTextBrowser* report_;
};

// The steps' standings and forecasts as rich text, one step to a line.
QString ForecastHtml(const std::vector<StepStanding>& steps, int targetSpeed);

// The report as rich text for the report view.
QString ReportHtml(const CharReport& report, const QString& section = {});

}  // namespace learn
