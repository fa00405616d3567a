#pragma once
// One language's results drawn over time: speed per test with its moving average, the best test
// and the goal lines at 60, 120 and 180 characters per minute above, accuracy below. Drawn with
// QPainter in logical pixels, so it stays sharp at any device pixel ratio.

#include <QWidget>

#include "learn/growth_data.h"

namespace learn {

class GrowthChart : public QWidget {
  Q_OBJECT

 public:
  explicit GrowthChart(QWidget* parent = nullptr);
  void SetSeries(GrowthSeries series);
  const GrowthSeries& Series() const { return series_; }
  // The message shown instead of the curves when there are too few results; empty otherwise.
  QString NotEnoughMessage() const;

  QSize sizeHint() const override { return {560, 440}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GrowthSeries series_;
};

inline constexpr int kGoalSpeeds[] = {60, 120, 180};

}  // namespace learn
