// The yardstick for typing: a bare line edit that echoes every key.
#include <QApplication>
#include <QLineEdit>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLineEdit edit;
  edit.setWindowTitle(QStringLiteral("bare-line-edit"));
  edit.resize(470, 30);
  edit.show();
  edit.setFocus();
  return app.exec();
}
