#include <gtest/gtest.h>

#include <QGuiApplication>

// The canvas draws text, which needs a GUI application (offscreen is enough).
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
