// The built runtime library "tamric.tlr" as the launcher sees it: one export, the entry only for
// the agreed request, and an error box with a non-zero result for a damaged image.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "image/resources.h"
#include "launcher/runtime_abi.h"
#include "platform/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

class RuntimeLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library = dlopen(MOSUO_RUNTIME_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    getLibSock = reinterpret_cast<MosuoGetLibSock>(dlsym(library, "GetLibSock"));
    ASSERT_NE(getLibSock, nullptr);
  }
  void TearDown() override {
    if (library) dlclose(library);
  }
  void* library = nullptr;
  MosuoGetLibSock getLibSock = nullptr;
};

TEST_F(RuntimeLibraryTest, GetLibSockAnswersOnlyTheLoadRequest) {
  EXPECT_NE(getLibSock(1000), nullptr);
  for (int request : {999, 1001, 0, -1000}) EXPECT_EQ(getLibSock(request), nullptr) << request;
}

TEST_F(RuntimeLibraryTest, ExportsNothingButGetLibSock) {
  // The application's start-up (int RunApplication(int, char**, const std::string&)) is inside
  // the library but not visible from it.
  const char* hidden =
      "_Z14RunApplicationiPPcRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE";
  EXPECT_EQ(dlsym(library, hidden), nullptr);
  EXPECT_NE(dlsym(library, "GetLibSock"), nullptr);
}

TEST_F(RuntimeLibraryTest, DamagedImageIsAnErrorBoxAndANonZeroResult) {
  TempDir tmp;
  std::string bytes = *files::ReadWhole(MOSUO_LAUNCHER);
  const std::string img = image::ImageFromExecutable(bytes).Value();
  const std::size_t at = bytes.rfind(img);
  bytes[at + img.size() / 2] ^= 0x01;
  const std::string module = (tmp / "mosuo").string();
  ASSERT_TRUE(files::WriteWhole(module, bytes));

  int argc = 1;
  char name[] = "runtime_library_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QString title, text;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      title = box->windowTitle();
      text = box->text();
      box->accept();
    }
  });
  closer.start(20);
  const int result = getLibSock(1000)(200, 0, 2, module.c_str(), "", 10);
  EXPECT_NE(result, 0);
  EXPECT_EQ(title.toStdString(), "错误");
  EXPECT_TRUE(text.startsWith(QStringLiteral("程序映像缺失或已损坏"))) << text.toStdString();
}

}  // namespace
