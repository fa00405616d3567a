// The main() of every test program that needs Qt: one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/font_rules.h"

int main(int argc, char** argv) {
  // Widget tests draw offscreen unless told otherwise, also when test discovery runs them
  // without the tests' environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Text is drawn as in the program: the Song face from its bitmap strikes.
  LoadFontRules();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
