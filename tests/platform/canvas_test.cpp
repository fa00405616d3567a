/*
 * Draws on a Canvas and reads its pixels back to check text cells, lines, backgrounds, erasing and
 * change reports, then checks when a CanvasView paints such changes. Text goes either to a given
 * point through DrawText or to the write position, which Write and WriteLine move on. The glyph
 * tests count pixels of the exact text colour inside and outside a cell. The view test needs a
 * shown window and a running event loop, since paints arrive as events.
 */
#include "platform/canvas.h"

#include <gtest/gtest.h>
#include <QTest>

#include <vector>

#include "platform/canvas_view.h"
#include "platform/gbk.h"
#include "tests/support/pixels.h"

namespace {

const Rgb kBlack = MakeRgb(0, 0, 0);
const Rgb kWhite = MakeRgb(255, 255, 255);
const Rgb kRed = MakeRgb(189, 0, 0);

TEST(Canvas, ColourValuesKeepRedInTheLowByte) {
  // Red is the lowest byte: 1 + 2 * 0x100 + 3 * 0x10000 = 0x030201.
  EXPECT_EQ(MakeRgb(1, 2, 3), 0x030201u);
  EXPECT_EQ(RedOf(MakeRgb(252, 240, 224)), 252);
  EXPECT_EQ(BlueOf(MakeRgb(252, 240, 224)), 224);
}

TEST(Canvas, WriteAdvancesEightPixelsPerByte) {
  Canvas c(200, 40);
  // Two ASCII bytes move x from 3 to 3 + 2 * 8 = 19, and the two GBK bytes of 中 move it to 35.
  // WriteLine returns x to 0, not to the 3 where the line began.
  c.SetWritePosition(3, 2);
  c.Write("ab");
  EXPECT_EQ(c.WriteX(), 19);
  c.Write(gbk::FromUtf8("中"));
  EXPECT_EQ(c.WriteX(), 35);
  EXPECT_EQ(c.WriteY(), 2);
  c.WriteLine("x");
  EXPECT_EQ(c.WriteX(), 0);
  EXPECT_EQ(c.WriteY(), 2 + Canvas::kLineHeight);
}

TEST(Canvas, GlyphsStayInsideTheirCells) {
  Canvas c(100, 20);
  c.SetTextColor(kWhite);
  c.DrawText(8, 0, gbk::FromUtf8("中"));
  EXPECT_GT(CountPixels(c, 8, 0, 16, 16, kWhite), 10);
  // The character covers x 8 to 23, so the strips 0 to 7 and 24 to 99 must stay free of ink.
  EXPECT_EQ(CountPixels(c, 0, 0, 8, 20, kWhite), 0);
  EXPECT_EQ(CountPixels(c, 24, 0, 76, 20, kWhite), 0);
  c.DrawText(40, 0, "W");
  EXPECT_GT(CountPixels(c, 40, 0, 8, 16, kWhite), 5);
  EXPECT_EQ(CountPixels(c, 48, 0, 52, 20, kWhite), 0);
}

// The cell at (x, 0), 16 pixels wide, as the colours of its pixels.
std::vector<QRgb> Cell(const Canvas& c, int x) {
  std::vector<QRgb> pixels;
  for (int y = 0; y < 18; ++y)
    for (int dx = 0; dx < 16; ++dx) pixels.push_back(c.Image().pixel(x + dx, y));
  return pixels;
}

TEST(Canvas, ACharacterDrawnAgainLooksTheSameInItsOwnWeight) {
  // Characters are laid out once and kept: a change of weight must not draw the kept ones, and
  // a cache that filled up and started again must draw them as before.
  Canvas c(800 * 16, 20);
  c.SetTextColor(kWhite);
  const std::string zhong = gbk::FromUtf8("中");
  c.DrawText(0, 0, zhong);
  c.SetBold(true);
  c.DrawText(16, 0, zhong);
  c.SetBold(false);
  c.DrawText(32, 0, zhong);
  EXPECT_NE(Cell(c, 0), Cell(c, 16)) << "bold looks like regular";
  EXPECT_EQ(Cell(c, 0), Cell(c, 32));

  // More different characters than are kept: every GBK character from 0xB0A1 on.
  int x = 48;
  // From x = 48 up to the limit of 12800 - 32 = 12768 this draws 795 characters, with lead bytes
  // B0 to B8. 中 is D6D0 and so not among them. The last x, 12768, leaves a whole free cell for
  // drawing it once more.
  for (int lead = 0xB0; lead <= 0xF7 && x < c.Width() - 32; ++lead)
    for (int trail = 0xA1; trail <= 0xFE && x < c.Width() - 32; ++trail, x += 16)
      c.DrawText(x, 0, std::string{static_cast<char>(lead), static_cast<char>(trail)});
  c.DrawText(x, 0, zhong);
  EXPECT_EQ(Cell(c, 0), Cell(c, x));
}

TEST(Canvas, TextBackgroundFillsTheCellsOrNothing) {
  Canvas c(100, 20);
  c.SetTextColor(kWhite);
  c.SetTextBackground(kRed);
  c.DrawText(0, 0, "ab");
  // Two cells of 8 by 16 have 256 pixels; more than 150 must be red, which leaves room for the ink
  // of the letters.
  EXPECT_GT(CountPixels(c, 0, 0, 16, 16, kRed), 150);
  EXPECT_EQ(CountPixels(c, 16, 0, 84, 20, kRed), 0);
  c.SetTextBackground(kNoBackground);
  c.DrawText(40, 0, "ab");
  EXPECT_EQ(CountPixels(c, 40, 0, 16, 16, kRed), 0);
}

TEST(Canvas, EraseRestoresBackgroundAndResetsWritePosition) {
  Canvas c(50, 30);
  c.SetPen(kRed);
  c.DrawLine(4, 19, 10, 19);
  EXPECT_EQ(c.PixelAt(4, 19), kRed);
  EXPECT_EQ(c.PixelAt(10, 19), kRed);
  // Both end points of a line are drawn: 10 is red and 11 is not.
  EXPECT_EQ(c.PixelAt(11, 19), kBlack);
  // The arguments are x, y, width and height, so this clears x 0 to 5 in rows 18 and 19: the pixel
  // at 4 goes, the one at 7 stays.
  c.EraseRect(0, 18, 6, 2);
  EXPECT_EQ(c.PixelAt(4, 19), kBlack);
  EXPECT_EQ(c.PixelAt(7, 19), kRed);
  c.SetWritePosition(20, 20);
  c.Erase();
  EXPECT_EQ(c.PixelAt(7, 19), kBlack);
  EXPECT_EQ(c.WriteX(), 0);
  EXPECT_EQ(c.WriteY(), 0);
}

TEST(Canvas, BackgroundPictureIsTiledAndShowsThroughErase) {
  Canvas c(20, 20);
  QImage tile(4, 4, QImage::Format_RGB32);
  tile.fill(QColor(10, 20, 30));
  c.SetBackgroundPicture(tile);
  // The tile is 4 pixels wide and high, so only its fifth repetition reaches 17.
  EXPECT_EQ(c.PixelAt(17, 17), MakeRgb(10, 20, 30));
  c.SetTextBackground(kRed);
  c.DrawText(0, 0, "a");
  c.EraseRect(0, 0, 8, 16);
  EXPECT_EQ(c.PixelAt(1, 1), MakeRgb(10, 20, 30));
}

TEST(Canvas, ChangesAreReported) {
  Canvas c(20, 20);
  int changes = 0;
  QRect last;
  c.SetOnChanged([&](const QRect& area) {
    ++changes;
    last = area;
  });
  c.SetWritePosition(8, 0);
  c.Write("a");
  EXPECT_TRUE(last.contains(QRect(8, 0, 8, 16)));
  // Writing reports just an area around the cell; the whole canvas is reported only by the Erase
  // below. Moving the write position reports nothing, so the count ends at 2.
  EXPECT_FALSE(last.contains(QRect(0, 0, 20, 20)));
  c.Erase();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(last, QRect(0, 0, 20, 20));
}

}  // namespace

namespace {
// Counts the paint events a view gets.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    // Returning false lets the event go on to the view, which still paints.
    return false;
  }
};
}  // namespace

// Held changes are painted at the flush, all in one paint, or at the time limit when no flush
// comes; without a hold a change is painted at once.
TEST(CanvasView, HeldChangesArePaintedTogetherAtTheFlushOrTheLimit) {
  CanvasView view(40, 20, MakeRgb(255, 255, 255));
  PaintCounter counter;
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Paints still pending from showing the window are handled before the counter is installed, so
  // it starts from 0.
  QCoreApplication::processEvents();
  view.installEventFilter(&counter);

  // The limit of ten seconds is far longer than the wait of 60 ms, so only the flush can bring the
  // paint.
  view.HoldUpdates(10'000);
  view.canvas().SetTextColor(MakeRgb(0, 0, 0));
  view.canvas().DrawText(0, 0, "a");
  view.canvas().DrawText(20, 0, "b");
  QTest::qWait(60);
  EXPECT_EQ(counter.paints, 0) << "a held change was painted before the flush";
  view.FlushHeldUpdates();
  QTest::qWait(60);
  EXPECT_EQ(counter.paints, 1);

  view.canvas().DrawText(0, 0, "c");
  QTest::qWait(60);
  EXPECT_EQ(counter.paints, 2) << "a change after the flush waited";

  // No flush follows this hold, so the third paint can come only from the 30 ms limit.
  view.HoldUpdates(30);
  view.canvas().DrawText(0, 0, "d");
  QTest::qWait(300);
  EXPECT_EQ(counter.paints, 3) << "a held change stayed unpainted past its limit";
}
