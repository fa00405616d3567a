/*
 * Builds the dialog that shows the charts beside the character report, and the rich text for the
 * report and the forecasts. The constructor fills both charts and renders the report at once; the
 * forecast label stays hidden until SetForecast is given steps. ReportHtml assembles its tables
 * through Table, which takes a function that writes the cells of one row. Text from the data is
 * turned into QString on the way, from GBK or UTF-8 according to its source.
 */
#include "learn/growth_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "learn/growth_chart.h"
#include "platform/gbk.h"
#include "platform/qt_text.h"

namespace learn {

namespace {

// The codes in the order of ways, or a dash so that the cell is not blank.
QString Codes(const CharStat& s) {
  QStringList codes;
  for (const CodeWay& way : s.ways) codes << QString::fromStdString(way.code);
  return codes.isEmpty() ? QStringLiteral("—") : codes.join(QStringLiteral(" "));
}

// A space would be invisible in the table, so it is named. The rest is escaped because a typed
// character may be < or &, which would otherwise be read as markup.
QString ShownChar(const std::string& ch) {
  if (ch == " ") return QStringLiteral("空格");
  return ToQString(ch).toHtmlEscaped();
}

// One table: a heading row, then a row per character.
QString Table(const QString& title, const QStringList& headings, const std::vector<CharStat>& rows,
              QString (*cells)(const CharStat&)) {
  QString html = QStringLiteral("<h4>%1</h4>").arg(title);
  // An empty list keeps its heading and says there is nothing yet, without a table.
  if (rows.empty()) return html + QStringLiteral("<p style='color:gray'>暂无</p>");
  html += QStringLiteral("<table cellspacing='0' cellpadding='2' width='100%'><tr>");
  for (const QString& h : headings) html += QStringLiteral("<th align='left'>%1</th>").arg(h);
  html += QStringLiteral("</tr>");
  for (const CharStat& s : rows)
    html += QStringLiteral("<tr><td><b>%1</b></td>%2</tr>").arg(ShownChar(s.ch), cells(s));
  return html + QStringLiteral("</table>");
}

QString Cell(const QString& text) {
  return QStringLiteral("<td>%1</td>").arg(text);
}

// Table writes the character's column itself, so a cells function returns one cell fewer than the
// headings passed with it: two here for three headings. A change to either must be matched in
// ReportHtml.
QString WrongCells(const CharStat& s) {
  return Cell(QStringLiteral("%1/%2").arg(s.wrong).arg(s.typed)) + Cell(Codes(s));
}
QString RecallCells(const CharStat& s) {
  // Milliseconds shown as seconds with one decimal: 1240 becomes 1.2.
  return Cell(QString::number(s.recallMs / 1000.0, 'f', 1) + QStringLiteral(" 秒")) +
         Cell(Codes(s));
}
QString EfficiencyCells(const CharStat& s) {
  // The last column takes the front of ways as the shortest code, so it depends on that order; a
  // character without ways gets a blank cell to keep the columns aligned.
  return Cell(QString::number(s.Efficiency(), 'f', 2)) + Cell(QString::fromStdString(s.usualCode)) +
         Cell(s.ways.empty() ? QString() : QString::fromStdString(s.ways.front().code));
}
QString UnusedCells(const CharStat& s) {
  // Only codes of up to three letters are listed; longer ways are left out of the last column.
  QStringList shortCodes;
  for (const CodeWay& way : s.ways)
    if (way.code.size() <= 3) shortCodes << QString::fromStdString(way.code);
  return Cell(QString::number(s.codeCommits)) + Cell(QString::fromStdString(s.usualCode)) +
         Cell(shortCodes.join(QStringLiteral(" ")));
}
QString EnglishCells(const CharStat& s) {
  return Cell(QStringLiteral("%1/%2").arg(s.wrong).arg(s.typed));
}

}  // namespace

QString ReportHtml(const CharReport& report, const QString& section) {
  // Chinese and English characters count together towards the threshold. Below it the message is
  // the whole result and section is dropped too.
  if (!report.Enough())
    return QStringLiteral(
               "<h3>字词报告</h3><p>数据还不够：至少要打过 %1 个字才有报告，现在有 %2 个。"
               "多做几次测试再来看吧。</p>")
        .arg(CharReport::kEnoughChars)
        .arg(report.chineseChars + report.englishChars);
  QString html = QStringLiteral("<h3>字词报告</h3><p>中文 %1 字，英文 %2 键。</p>")
                     .arg(report.chineseChars)
                     .arg(report.englishChars);
  // shortestKeys is the divisor of the ratio shown, so at 0 the line is left out.
  if (report.shortestKeys > 0)
    html += QStringLiteral("<p>五笔码长效率：<b>%1</b>（按键数 ÷ 最短编码所需键数，1.00 最好）</p>")
                .arg(report.Efficiency(), 0, 'f', 2);
  html += Table(QStringLiteral("最常打错的字"),
                {QStringLiteral("字"), QStringLiteral("错/打"), QStringLiteral("编码")},
                report.mostWrong, &WrongCells);
  html += Table(QStringLiteral("想得最久的字"),
                {QStringLiteral("字"), QStringLiteral("平均"), QStringLiteral("编码")},
                report.slowestRecall, &RecallCells);
  html += Table(QStringLiteral("多按了键的字"),
                {QStringLiteral("字"), QStringLiteral("效率"), QStringLiteral("常用"),
                 QStringLiteral("最短")},
                report.leastEfficient, &EfficiencyCells);
  html += Table(QStringLiteral("常打却没用简码的字"),
                {QStringLiteral("字"), QStringLiteral("次数"), QStringLiteral("用的"),
                 QStringLiteral("简码")},
                report.shortCodesUnused, &UnusedCells);
  // Without English typing the table is left out altogether, unlike the Chinese ones, which then
  // say there is nothing yet.
  if (report.englishChars > 0)
    html +=
        Table(QStringLiteral("英文最常打错的键"), {QStringLiteral("键"), QStringLiteral("错/打")},
              report.englishWrong, &EnglishCells);
  // section goes in unescaped, so the caller must hand over finished rich text.
  return html + section;
}

// Keeps no reference to growth or report: the charts get their own series and the report is turned
// into HTML here. The widgets belong to their Qt parents, so there is nothing to delete.
GrowthWindow::GrowthWindow(const Growth& growth, const CharReport& report,
                           const std::string& currentUser, QWidget* parent, const QString& section)
    : QDialog(parent) {
  setModal(true);
  setWindowTitle(QStringLiteral("成长曲线－－") + ToQString(currentUser));
  auto* layout = new QHBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("growthTabs");
  chinese_ = new GrowthChart(tabs_);
  chinese_->setObjectName("chineseChart");
  chinese_->SetSeries(growth.chinese);
  english_ = new GrowthChart(tabs_);
  english_->setObjectName("englishChart");
  english_->SetSeries(growth.english);
  // The order matters: English must be tab 1 for the choice below. With equal counts the Chinese
  // tab stays open.
  tabs_->addTab(chinese_, QStringLiteral("中文（%1次）").arg(growth.chinese.points.size()));
  tabs_->addTab(english_, QStringLiteral("英文（%1次）").arg(growth.english.points.size()));
  // Open on the language with more results.
  if (growth.english.points.size() > growth.chinese.points.size()) tabs_->setCurrentIndex(1);
  report_ = new QTextBrowser(this);
  report_->setObjectName("charReport");
  report_->setHtml(ReportHtml(report, section));
  report_->setMinimumWidth(330);
  report_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  forecast_ = new QLabel(this);
  forecast_->setObjectName("forecast");
  forecast_->setWordWrap(true);
  // Set explicitly so that Qt does not have to guess whether ForecastHtml's text is markup.
  forecast_->setTextFormat(Qt::RichText);
  forecast_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // An empty label would otherwise take up room under the charts.
  forecast_->hide();
  auto* left = new QVBoxLayout;
  // The stretch of 1 gives spare height to the tabs, while the label keeps what its text needs.
  left->addWidget(tabs_, 1);
  left->addWidget(forecast_);
  layout->addLayout(left, 3);
  layout->addWidget(report_, 2);
  resize(960, 560);
}

// May be called again: the text is replaced, and an empty list hides the label.
void GrowthWindow::SetForecast(const std::vector<StepStanding>& steps, int targetSpeed) {
  forecast_->setText(ForecastHtml(steps, targetSpeed));
  forecast_->setVisible(!steps.empty());
  // Adds the label's height to the constructor's 560, not to the present height, so repeated calls
  // do not make the window grow: a label of 80 gives 640 each time. The width is kept.
  if (!steps.empty()) resize(width(), 560 + forecast_->sizeHint().height());
}

QString ForecastHtml(const std::vector<StepStanding>& steps, int targetSpeed) {
  QString html =
      QStringLiteral("<b>课程各级的进度与预测</b>（目标：每分钟 %1 字）").arg(targetSpeed);
  for (const StepStanding& step : steps) {
    // Only these two outcomes give the learner an answer, so they are shown bold and green; the
    // others explain why there is no date and are grey.
    const bool known = step.forecast.outcome == ForecastOutcome::Days ||
                       step.forecast.outcome == ForecastOutcome::Reached;
    const QString forecast =
        QString::fromStdString(ForecastSentence(step, targetSpeed)).toHtmlEscaped();
    // Both texts go into one arg call, which fills the places in a single pass, so a percent sign
    // with a digit in a sentence is not taken for a place to fill.
    html += QStringLiteral("<br>%1<br>&nbsp;&nbsp;&nbsp;&nbsp;%2")
                .arg(QString::fromStdString(StandingSentence(step)).toHtmlEscaped(),
                     known ? QStringLiteral("<b style='color:#1e6e3c'>%1</b>").arg(forecast)
                           : QStringLiteral("<span style='color:gray'>%1</span>").arg(forecast));
  }
  return html;
}

}  // namespace learn
