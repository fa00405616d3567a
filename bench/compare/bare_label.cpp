// The yardstick for start-up and memory: the smallest Qt Widgets program that shows a window.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("墨梭小子"));
  label.setWindowTitle(QStringLiteral("bare-label"));
  label.resize(186, 200);
  label.show();
  return app.exec();
}
