#include "chrome/fonts.h"

#include <QStringList>

namespace chrome {

namespace {

const QString& KaiName() {
  static const QString name = QStringLiteral("楷体_GB2312");
  return name;
}

}  // namespace

void RegisterFontSubstitutes() {
  if (!QFont::substitutes(KaiName()).isEmpty()) return;
  QFont::insertSubstitutions(KaiName(),
                             {QStringLiteral("AR PL KaitiM GB"), QStringLiteral("AR PL UKai CN"),
                              QStringLiteral("AR PL UMing CN")});
}

QFont KaiFont(int pixelSize) {
  RegisterFontSubstitutes();
  QFont font(KaiName());
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace chrome
