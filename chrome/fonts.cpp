/*
 * Makes one font name stand for the best Kai face at hand. KaiFont and LoadKaiCut both go through
 * RegisterFontSubstitutes, which fills the toolkit's substitution list when it is empty and puts
 * the family kept by CutFamily, if there is one, at its head.
 */
#include "chrome/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace chrome {

namespace {

const QString& KaiName() {
  static const QString name = QStringLiteral("楷体_GB2312");
  return name;
}

QString& CutFamily() {
  static QString family;
  return family;
}

}  // namespace

bool LoadKaiCut(const QString& path) {
  const int id = QFontDatabase::addApplicationFont(path);
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) return false;
  CutFamily() = families.first();
  // RegisterFontSubstitutes leaves a filled list alone, so an earlier one must go before the cut
  // can enter it.
  QFont::removeSubstitutions(KaiName());
  RegisterFontSubstitutes();
  return true;
}

void RegisterFontSubstitutes() {
  if (!QFont::substitutes(KaiName()).isEmpty()) return;
  QStringList families;
  if (!CutFamily().isEmpty()) families << CutFamily();
  families << QStringLiteral("AR PL KaitiM GB") << QStringLiteral("AR PL UKai CN")
           << QStringLiteral("AR PL UMing CN");
  QFont::insertSubstitutions(KaiName(), families);
}

QFont KaiFont(int pixelSize) {
  RegisterFontSubstitutes();
  QFont font(KaiName());
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace chrome
