/*
 * Keeps named byte strings in one process-wide map and falls back on picture files compiled into
 * the library: Picture asks the map first and those files second, while TwicePicture looks at the
 * files alone.
 */
#include "app/builtin_resources.h"

#include <QFile>
#include <QString>
#include <map>

// The copies of the pictures live in this library's resources; a static library must ask for them.
static void InitPictureCopies() {
  // The macro declares a function and must not be used inside a namespace, which is why this
  // helper stands outside builtin.
  Q_INIT_RESOURCE(resources);
}

namespace builtin {

namespace {

std::map<std::string, std::string, std::less<>>& Store() {
  static std::map<std::string, std::string, std::less<>> store;
  return store;
}

}  // namespace

void SetResource(std::string_view name, std::string bytes) {
  Store().insert_or_assign(std::string(name), std::move(bytes));
}

// The pointer leads into the map itself: ClearResources ends its life, and setting the same name
// again changes the bytes behind it.
const std::string* Resource(std::string_view name) {
  const auto& store = Store();
  const auto it = store.find(name);
  return it == store.end() ? nullptr : &it->second;
}

void ClearResources() {
  Store().clear();
}

std::string Picture(std::string_view name) {
  if (const std::string* bytes = Resource(name)) return *bytes;
  InitPictureCopies();
  QFile copy(QStringLiteral(":/pictures/") + QString::fromUtf8(name.data(), name.size()) +
             QStringLiteral(".gif"));
  if (!copy.open(QIODevice::ReadOnly)) return {};
  return copy.readAll().toStdString();
}

QString TwicePicture(std::string_view name) {
  InitPictureCopies();
  const QString path = QStringLiteral(":/pictures/") + QString::fromUtf8(name.data(), name.size()) +
                       QStringLiteral("@2x.png");
  return QFile::exists(path) ? path : QString();
}

}  // namespace builtin
