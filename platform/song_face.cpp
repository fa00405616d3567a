#include "platform/song_face.h"

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

QString SongFamily() {
  return QStringLiteral("AR PL UMing CN");
}

void RegisterSongFallback() {
  if (!QFont::substitutes(SongFamily()).isEmpty()) return;
  // The bitmap-hinted cut first: at 16 pixels without antialiasing it keeps the crisp grid.
  QFont::insertSubstitutions(SongFamily(), {QStringLiteral("WenQuanYi Zen Hei Sharp"),
                                            QStringLiteral("WenQuanYi Zen Hei")});
}

void KeepToolkitFontOffTheFallback() {
  QFont font = QGuiApplication::font();
  QStringList families = font.families();
  if (families.isEmpty()) families << font.family();
  const QString kai = QStringLiteral("AR PL KaitiM GB");
  if (families.contains(kai)) return;
  families << kai;
  font.setFamilies(families);
  QGuiApplication::setFont(font);
}
