/*
 * Draws one language's results as two panels, speed above and accuracy below, on the same
 * horizontal scale. SetSeries stores the series and asks for a repaint; paintEvent then works out
 * the scales and positions from series_ and the widget's size. A Panel turns a value into a height
 * and X turns a test's index into a horizontal position, so the helpers agree on where a test
 * lies. The drawing code trusts the series: movingAverage must have one entry per point and
 * bestIndex must name a point.
 */
#include "learn/growth_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace learn {

namespace {

// Logical pixels. kLeft holds the value labels and kBottom the dates. kTop and kGap must stay
// above 22, because DrawFrame writes the unit 22 pixels above its panel.
constexpr int kLeft = 52, kRight = 18, kTop = 34, kBottom = 46, kGap = 26;

const QColor kSpeedColor(40, 100, 200), kAverageColor(235, 130, 20), kBestColor(200, 30, 40),
    kAccuracyColor(30, 150, 80), kGoalColor(150, 150, 150), kGridColor(225, 225, 225);

// Maps low to the bottom edge and high to the top; y grows downwards, hence the subtraction. On a
// scale of 0 to 200, 50 lies a quarter of the way up. high must differ from low, or Y divides by
// zero.
struct Panel {
  QRectF area;
  double low, high;
  double Y(double v) const { return area.bottom() - (v - low) / (high - low) * area.height(); }
};

// The middle of the i-th of n equal slots: with n = 4 the points lie at 1/8, 3/8, 5/8 and 7/8 of
// the width. n must not be 0.
double X(const QRectF& area, std::size_t i, std::size_t n) {
  return area.left() + (static_cast<double>(i) + 0.5) * area.width() / static_cast<double>(n);
}

QString Date(const DateTime& t) {
  return QString::asprintf("%02d/%02d", t.month, t.day);
}

void DrawFrame(QPainter& p, const Panel& panel, const QString& unit, double step) {
  p.setPen(kGridColor);
  // The 0.01 keeps the line at high from being lost to rounding. Where step does not divide the
  // range, as 20 from 50 to 100, the last line is at 90 and the frame closes the top.
  for (double v = panel.low; v <= panel.high + 0.01; v += step) {
    const double y = panel.Y(v);
    p.drawLine(QPointF(panel.area.left(), y), QPointF(panel.area.right(), y));
    p.setPen(Qt::darkGray);
    p.drawText(QRectF(0, y - 9, kLeft - 6, 18), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(v, 'f', 0));
    // The label changed the pen, so the next grid line needs its colour back.
    p.setPen(kGridColor);
  }
  p.setPen(Qt::darkGray);
  p.drawRect(panel.area);
  p.drawText(QRectF(4, panel.area.top() - 22, 200, 18), Qt::AlignLeft | Qt::AlignVCenter, unit);
}

void DrawGoals(QPainter& p, const Panel& panel) {
  QPen pen(kGoalColor, 1, Qt::DashLine);
  for (int goal : kGoalSpeeds) {
    // A goal above the scale would be drawn outside the panel. paintEvent's scale reaches at least
    // 200, so this matters only for goals beyond that.
    if (goal > panel.high) continue;
    const double y = panel.Y(goal);
    p.setPen(pen);
    p.drawLine(QPointF(panel.area.left(), y), QPointF(panel.area.right(), y));
    p.setPen(kGoalColor.darker(130));
    p.drawText(QRectF(panel.area.right() - 120, y - 17, 116, 16), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("目标 %1").arg(goal));
  }
}

// Spreads the values by their own count, so two lines in a panel match test for test only when
// they are equally long.
void DrawLine(QPainter& p, const QRectF& area, const std::vector<double>& values,
              const Panel& panel, const QPen& pen, bool dots) {
  QPainterPath path;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const QPointF at(X(area, i, values.size()), panel.Y(values[i]));
    i == 0 ? path.moveTo(at) : path.lineTo(at);
  }
  p.setPen(pen);
  // Dots from an earlier call leave a filled brush, and drawPath would fill the area under the
  // curve with it.
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  if (!dots) return;
  p.setBrush(pen.color());
  for (std::size_t i = 0; i < values.size(); ++i)
    p.drawEllipse(QPointF(X(area, i, values.size()), panel.Y(values[i])), 2.5, 2.5);
}

void DrawDates(QPainter& p, const QRectF& area, const std::vector<GrowthPoint>& points) {
  const std::size_t n = points.size();
  // n / 6 rounded up, which gives at most six dates: 12 tests label every 2nd, 13 every 3rd.
  const std::size_t every = std::max<std::size_t>(1, (n + 5) / 6);
  p.setPen(Qt::darkGray);
  for (std::size_t i = 0; i < n; i += every) {
    const double x = X(area, i, n);
    p.drawText(QRectF(x - 30, area.bottom() + 4, 60, 16), Qt::AlignCenter, Date(points[i].start));
  }
}

void DrawLegend(QPainter& p, double left, double top) {
  struct Item {
    QColor color;
    QString text;
  } items[] = {{kSpeedColor, QStringLiteral("速度")},
               {kAverageColor, QStringLiteral("近%1次平均").arg(kAverageOf)},
               {kBestColor, QStringLiteral("最好")},
               {kAccuracyColor, QStringLiteral("正确率")}};
  const QFontMetrics metrics = p.fontMetrics();
  for (const Item& item : items) {
    p.setPen(QPen(item.color, 3));
    p.drawLine(QPointF(left, top + 9), QPointF(left + 16, top + 9));
    p.setPen(Qt::black);
    p.drawText(QPointF(left + 20, top + 9 + metrics.ascent() / 2.0 - 1), item.text);
    // 16 for the line, 4 before the text and 12 before the next item.
    left += 32 + metrics.horizontalAdvance(item.text);
  }
}

}  // namespace

GrowthChart::GrowthChart(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

void GrowthChart::SetSeries(GrowthSeries series) {
  series_ = std::move(series);
  update();
}

// Also the guard for paintEvent: an empty series has bestIndex -1 and must not get as far as the
// drawing of the best test.
QString GrowthChart::NotEnoughMessage() const {
  if (series_.points.size() >= 2) return {};
  return QStringLiteral("成绩还不够画出曲线：至少要有两次测试，现在有 %1 次。")
      .arg(series_.points.size());
}

void GrowthChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (const QString message = NotEnoughMessage(); !message.isEmpty()) {
    p.setPen(Qt::darkGray);
    p.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, message);
    return;
  }
  const auto& points = series_.points;
  // The height left for both panels, split 72 to 28. A widget 440 high leaves 334, about 240 for
  // speed and 94 for accuracy.
  const double plotHeight = height() - kTop - kBottom - kGap;
  const QRectF speedArea(kLeft, kTop, width() - kLeft - kRight, plotHeight * 0.72);
  const QRectF accuracyArea(kLeft, speedArea.bottom() + kGap, speedArea.width(), plotHeight * 0.28);
  int fastest = 0, lowestAccuracy = 100;
  for (const GrowthPoint& point : points) {
    fastest = std::max(fastest, point.speed);
    lowestAccuracy = std::min(lowestAccuracy, point.accuracy);
  }
  // A tenth of headroom, at least 200, rounded up to a multiple of the grid step 40 so that a grid
  // line meets the top. A fastest speed of 190 gives 209 and so 240; 150 gives 200.
  const Panel speed{speedArea, 0, std::ceil(std::max(200.0, fastest * 1.1) / 40.0) * 40.0};
  // Starts at 80, or at the ten below the worst result: 73 gives 70, 95 still gives 80.
  const Panel accuracy{accuracyArea, std::min(80.0, std::floor(lowestAccuracy / 10.0) * 10.0), 100};
  DrawFrame(p, speed, QStringLiteral("字/分"), 40);
  DrawGoals(p, speed);
  DrawFrame(p, accuracy, QStringLiteral("正确率 %"), accuracy.high - accuracy.low > 40 ? 20 : 10);

  std::vector<double> speeds, accuracies;
  for (const GrowthPoint& point : points) {
    speeds.push_back(point.speed);
    accuracies.push_back(point.accuracy);
  }
  DrawLine(p, speedArea, speeds, speed, QPen(kSpeedColor, 1.5), true);
  // Drawn after the speeds so that the average lies over their dots.
  DrawLine(p, speedArea, series_.movingAverage, speed, QPen(kAverageColor, 2.5), false);
  DrawLine(p, accuracyArea, accuracies, accuracy, QPen(kAccuracyColor, 1.5), true);

  const std::size_t best = static_cast<std::size_t>(series_.bestIndex);
  const QPointF bestAt(X(speedArea, best, points.size()), speed.Y(points[best].speed));
  p.setPen(QPen(kBestColor, 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(bestAt, 6, 6);
  p.drawText(QRectF(bestAt.x() - 60, bestAt.y() - 26, 120, 16), Qt::AlignCenter,
             QStringLiteral("最好 %1").arg(points[best].speed));
  // One row of dates serves both panels, since they share left edge, width and number of points.
  DrawDates(p, accuracyArea, points);
  DrawLegend(p, kLeft, 6);
}

}  // namespace learn
