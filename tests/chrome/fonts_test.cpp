#include "chrome/fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QRawFont>
#include <QTextLayout>

#include "chrome/banner.h"

namespace {

using chrome::KaiFont;
using chrome::LoadKaiCut;

// The toolkit keeps substitute family names in lower case.
QString Lower(const char* family) {
  return QString::fromUtf8(family).toLower();
}

// The family a text's first glyph is drawn in (lower case), and whether that face holds it.
std::pair<QString, bool> DrawnIn(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.isEmpty()) return {QString(), false};
  const QRawFont raw = runs.first().rawFont();
  return {raw.familyName().toLower(), raw.supportsCharacter(text.at(0))};
}

TEST(KaiCut, AMissingFileLeavesTheInstalledFaces) {
  const QStringList before = QFont::substitutes(QStringLiteral("楷体_GB2312"));
  EXPECT_FALSE(LoadKaiCut(QStringLiteral("/nonexistent/kai-banner.ttf")));
  KaiFont(16);
  const QStringList after = QFont::substitutes(QStringLiteral("楷体_GB2312"));
  if (!before.isEmpty()) {
    EXPECT_EQ(after, before);
  }
  EXPECT_TRUE(after.contains(Lower("AR PL KaitiM GB")));
}

// Every Kai text of the program comes from the cut the build made; anything else still draws in
// an installed face.
TEST(KaiCut, HoldsTheBannerLineAndTheButtonCaptions) {
  ASSERT_TRUE(LoadKaiCut(QStringLiteral(MOSUO_KAI_CUT)));
  for (int pixelSize : {16, 17}) {
    const QFont font = KaiFont(pixelSize);
    EXPECT_EQ(QFontInfo(font).family().toLower(), Lower("Mosuo Banner Kai"));
    // The banner line, and the captions of the picture buttons, which wear the Kai face.
    const QString texts[] = {chrome::BannerTextBox::FirstHalf(),
                             chrome::BannerTextBox::SecondHalf(),
                             QStringLiteral("开始停止操作退出")};
    for (const QString& text : texts)
      for (QChar c : text) {
        const auto [family, holds] = DrawnIn(QString(c), font);
        EXPECT_EQ(family, Lower("Mosuo Banner Kai")) << QString(c).toStdString();
        EXPECT_TRUE(holds) << QString(c).toStdString();
      }
    const auto [family, holds] = DrawnIn(QStringLiteral("汉"), font);
    EXPECT_NE(family, Lower("Mosuo Banner Kai"));
    EXPECT_TRUE(holds) << family.toStdString();
  }
}

}  // namespace
