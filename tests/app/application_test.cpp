// The whole run of logins: registration, change of user, settings per user, the about box.

#include "app/application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTimer>

#include "app/builtin_resources.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "settings/settings_text.h"
#include "tests/support/application_fixture.h"

namespace {

class ApplicationTest : public ApplicationFixture {};

TEST_F(ApplicationTest, TheDefaultUserEntersWithAnyPassword) {
  LogIn("岚舟", "whatever");
  ASSERT_NE(app_->mainWindow(), nullptr);
  EXPECT_EQ(app_->mainWindow()->session().currentUser, G("默认用户"));
  EXPECT_EQ(app_->mainWindow()->session().registrationDate, G("无注册"));
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(ApplicationTest, ANewUserIsAskedOnceAboutSettings) {
  Register("amber", "pw1");
  ASSERT_NE(app_->mainWindow(), nullptr);
  EXPECT_EQ(dialogs_.shown.back().text, "你的选项还没设置,是否现在设置?\n按'取消'可使用默认设置.");
  EXPECT_EQ(dialogs_.shown.back().style, 33);
  // Cancel stored the defaults, so the next login loads them without asking.
  EXPECT_EQ(gbk::ToUtf8(SettingsOf("amber")),
            "16772829■8388608■14741756■16768511■189■中文一■5■1■默认■自助餐■普通■1");
}

TEST_F(ApplicationTest, ChangeOfUserStoresEachUsersSettingsInTheirOwnRecord) {
  Register("amber", "pw1");
  MainWindow* first = app_->mainWindow();
  first->minutesBox->setText("7");
  dialogs_.answers = {Answer::Ok};
  first->ChangeUser();
  QCoreApplication::processEvents();
  ASSERT_NE(app_->loginWindow(), nullptr);
  EXPECT_EQ(app_->loginWindow()->WindowMode(), accounts::LoginWindow::Mode::ChangeUser);
  EXPECT_EQ(app_->loginWindow()->SplashInterval(), 528);

  Register("basil", "pw2");
  MainWindow* second = app_->mainWindow();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->session().currentUser, "basil");
  EXPECT_EQ(second->minutesBox->text(), "5");
  second->minutesBox->setText("9");
  second->SelectBuiltInText(TextItem::English);  // starts a test
  dialogs_.answers = {Answer::Ok, Answer::Ok};
  second->ChangeUser();
  QCoreApplication::processEvents();

  EXPECT_EQ(ParseSettingsText(SettingsOf("amber")).minutes, "7");
  UserSettings basil = ParseSettingsText(SettingsOf("basil"));
  EXPECT_EQ(basil.minutes, "9");
  EXPECT_EQ(basil.testKind, G("英文"));
  EXPECT_EQ(dialogs_.shown.back().text, "是否把测试结果存到记录文件中??");
  EXPECT_EQ(dialogs_.shown.back().style, 65601);
  // The running test's record went into basil's file.
  EXPECT_EQ(files::ReadWhole(dir_.Slashed() + "jl/basil.jl").value_or("").size(), 65u);

  // amber comes back with her own settings, without the question.
  dialogs_.shown.clear();
  LogIn("amber", "pw1");
  ASSERT_NE(app_->mainWindow(), nullptr);
  EXPECT_EQ(app_->mainWindow()->minutesBox->text(), "7");
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(ApplicationTest, CancelledChangeOfUserKeepsTheUser) {
  LogIn("岚舟", "");
  MainWindow* window = app_->mainWindow();
  dialogs_.answers = {Answer::Cancel};
  window->ChangeUser();
  EXPECT_EQ(app_->mainWindow(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(dialogs_.shown.back().text, " 你真的要退出测试吗？");
}

TEST_F(ApplicationTest, TheAboutBoxOpensOverTheMainWindow) {
  LogIn("岚舟", "");
  MainWindow* window = app_->mainWindow();
  emit window->aboutRequested();
  ASSERT_NE(app_->loginWindow(), nullptr);
  EXPECT_EQ(app_->loginWindow()->WindowMode(), accounts::LoginWindow::Mode::About);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(ApplicationTest, TheLoginWindowShowsTheBannerPictureOfTheImage) {
  const std::optional<std::string> gif = files::ReadWhole(MOSUO_LOGO_PICTURE);
  ASSERT_TRUE(gif.has_value());
  builtin::SetResource("logo", *gif);
  app_ = std::make_unique<Application>(dir_.Slashed(), clock_, dialogs_, sound_);
  app_->Start();
  builtin::ClearResources();
  auto* logo = app_->loginWindow()->findChild<QLabel*>("logoPicture");
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(logo->text().isEmpty());
  const QImage expected(QStringLiteral(MOSUO_LOGO_PICTURE));
  ASSERT_FALSE(expected.isNull());
  // Centred in its box: the picture's middle is the box's middle.
  const QImage shown = logo->grab().toImage();
  const QPoint middle(logo->width() / 2, logo->height() / 2);
  const QPoint offset((logo->width() - expected.width()) / 2,
                      (logo->height() - expected.height()) / 2);
  for (const QPoint at : {middle, QPoint(10, 10), QPoint(140, 50)})
    EXPECT_EQ(shown.pixelColor(at + offset), expected.pixelColor(at)) << at.x() << "," << at.y();
}

TEST_F(ApplicationTest, ClosingTheLoginWindowEndsTheProgram) {
  QGuiApplication::setQuitOnLastWindowClosed(false);  // as the program runs
  // The connections and the guard go with the test: a later test's event loop must meet neither
  // (a lambda left connected to aboutToQuit wrote into this finished test's stack at the next
  // test's end, and crashed the test program).
  QObject guard;
  bool ended = false;
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &guard,
                   [&] { ended = true; });
  QTimer::singleShot(0, &guard, [&] { app_->loginWindow()->close(); });
  // Never reached when right.
  QTimer::singleShot(2000, &guard, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(ended);
  QGuiApplication::setQuitOnLastWindowClosed(true);
}

}  // namespace
