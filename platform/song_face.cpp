/*
 * Chooses which of two families draws Song text and puts a fallback behind each. The choice rests
 * on one shared string, empty until LoadSongStrikes has loaded a font file, which SongFamily reads
 * on every call. Fonts made before that load therefore keep the installed family.
 */
#include "platform/song_face.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

namespace {

// The pixel sizes the face's bitmap strikes cover, for every character they hold.
constexpr int kFirstStrike = 11;
constexpr int kLastStrike = 16;

QString InstalledFamily() {
  return QStringLiteral("AR PL UMing CN");
}

QString& StrikeFamily() {
  static QString family;
  return family;
}

void AddFallback(const QString& family) {
  // A family that already has substitutes keeps them, so registering again after a load only adds
  // what is new.
  if (!QFont::substitutes(family).isEmpty()) return;
  // The bitmap-hinted cut first: at 16 pixels without antialiasing it keeps the crisp grid.
  QFont::insertSubstitutions(
      family, {QStringLiteral("WenQuanYi Zen Hei Sharp"), QStringLiteral("WenQuanYi Zen Hei")});
}

}  // namespace

QString SongFamily(int pixelSize) {
  if (!StrikeFamily().isEmpty() && pixelSize >= kFirstStrike && pixelSize <= kLastStrike)
    return StrikeFamily();
  return InstalledFamily();
}

QFont SongFont(int pixelSize) {
  QFont font(SongFamily(pixelSize));
  font.setPixelSize(pixelSize);
  return font;
}

bool LoadSongStrikes(const QString& path) {
  if (!StrikeFamily().isEmpty()) return true;
  if (!qGuiApp || qGuiApp->devicePixelRatio() > 1) return false;
  const int id = QFontDatabase::addApplicationFont(path);
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) return false;
  // Set before the call below, which skips an empty strike family.
  StrikeFamily() = families.first();
  RegisterSongFallback();
  return true;
}

void RegisterSongFallback() {
  AddFallback(InstalledFamily());
  if (!StrikeFamily().isEmpty()) AddFallback(StrikeFamily());
}

void KeepToolkitFontOffTheFallback() {
  QFont font = QGuiApplication::font();
  QStringList families = font.families();
  if (families.isEmpty()) families << font.family();
  // QFontInfo gives pixels even for a font sized in points, where QFont::pixelSize() is -1.
  const QString song = SongFamily(QFontInfo(font).pixelSize());
  if (families.contains(song)) return;
  // Appended last, so the toolkit's own families are still tried first.
  families << song;
  font.setFamilies(families);
  QGuiApplication::setFont(font);
}
