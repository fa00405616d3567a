// LogIn: the default user, registration, wrong and right passwords, and the boxes' byte limits.
#include <sodium.h>

#include "login_fixture.h"
#include "platform/files.h"

namespace accounts {
namespace {

using Shown = ScriptedDialogs::Shown;

// Compares the messages in order and also requires that the login window was hidden while each was
// up. The size check comes first because the loop indexes both lists; when it fails it leaves this
// helper only, and the calling test goes on.
void ExpectShown(const std::vector<Shown>& shown, const std::vector<Shown>& expected) {
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].text, expected[i].text) << i;
    EXPECT_EQ(shown[i].style, expected[i].style) << shown[i].text;
    EXPECT_EQ(shown[i].title, expected[i].title) << shown[i].text;
    EXPECT_FALSE(shown[i].watchedVisible) << "window hidden behind: " << shown[i].text;
  }
}

// The last member of these constants is just a filler: ExpectShown reads that flag from the
// recorded messages, not from the expected ones.
const Shown kIncomplete{"请输入完整!!!", 0, "注意:", false};
const Shown kWrongPassword{"密码有误!\n如果你是要注册的话，此用户名已有。", 16, "注意:", false};
// Titles are compared exactly, and this one has no colon, unlike the two above.
const Shown kRegisterQuestion{"没有此用户,是否注册为新用户?", 65, "注意", false};
const Shown kRegistered{"注册成功！ \n欢迎加入墨梭小子俱乐部！", 64, "祝贺你", false};
const Shown kRegisterFailed{"注册失败!", 64, "很遗憾", false};

// Four starts, two passwords by two spellings: blanks around the name are dropped, and the
// password plays no part, even when it is empty.
TEST_F(LoginTest, BuiltInNameEntersAsTheDefaultUserWithAnyPassword) {
  Seed({"ann"});
  for (const QString& password : {QString(), QStringLiteral("whatever")}) {
    for (const QString& name : {QStringLiteral("岚舟"), QStringLiteral("  岚舟 ")}) {
      opened_.clear();
      // Closed so that each new window opens the store itself and begins at the first record.
      store_.Close();
      MakeFirstStart();
      TypeAndLogIn(name, password);
      ASSERT_EQ(opened_.size(), 1u) << name.toStdString();
      EXPECT_EQ(opened_[0].session.currentUser, DefaultUserName());
      EXPECT_EQ(opened_[0].session.registrationDate, NoRegistration());
      EXPECT_EQ(opened_[0].currentRecordName, "ann");  // the first record
      EXPECT_FALSE(window_->isVisible());
    }
  }
  // The messages are not cleared between rounds, so this covers all four.
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(LoginTest, IncompleteInputIsRefused) {
  Seed({"ann"});
  struct Case {
    QString name, password;
  };
  // A name of blanks only counts as empty. The last two cases show that completeness is checked
  // before the name is looked up: "ann" gets no wrong-password message and "new" no registration
  // question.
  for (const Case& c : {Case{"", "pw"}, Case{"   ", "pw"}, Case{"ann", ""}, Case{"new", ""}}) {
    dialogs_.shown.clear();
    store_.Close();
    LoginWindow& window = MakeFirstStart();
    TypeAndLogIn(c.name, c.password);
    ExpectShown(dialogs_.shown, {kIncomplete});
    EXPECT_TRUE(window.isVisible()) << c.name.toStdString();
  }
  EXPECT_TRUE(opened_.empty());
}

TEST_F(LoginTest, NewNameIsRegisteredTrimmedWithAHashedPassword) {
  Seed({"ann"});
  // A moment just before midnight: the registration date must be this day, taken from the clock
  // that was passed in and without the time.
  clock_.SetNow({2027, 3, 4, 23, 59, 58});
  MakeFirstStart();
  dialogs_.answers = {Answer::Ok};
  TypeAndLogIn(QStringLiteral("  新人 a "), QStringLiteral("s3cret"));
  ExpectShown(dialogs_.shown, {kRegisterQuestion, kRegistered});
  // Only the outer blanks go; the one inside the name stays. Session and store hold the name in
  // GBK, so the expected text is converted too.
  const std::string name = gbk::FromUtf8("新人 a");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].session.currentUser, name);
  EXPECT_EQ(opened_[0].session.registrationDate, "2027-03-04");
  EXPECT_EQ(opened_[0].currentRecordName, name);  // the new record is current
  EXPECT_EQ(store_.ReadField(Field::Date), "2027-03-04");
  EXPECT_EQ(store_.ReadField(Field::Set), "");
  const std::string pass = store_.ReadField(Field::Pass).value_or("");
  // The stored field must verify against the password and yet not contain it as plain text.
  EXPECT_TRUE(VerifyPassword(pass, "s3cret"));
  EXPECT_EQ(pass.find("s3cret"), std::string::npos);
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(LoginTest, CancelledRegistrationThenARegisteredNameLogsIn) {
  Seed({"ann", "bob"});
  LoginWindow& window = MakeFirstStart();
  // Cancel at the question must leave everything as it was: the window comes back, nobody enters
  // and no record is added.
  dialogs_.answers = {Answer::Cancel};
  TypeAndLogIn("nobody", "pw");
  ExpectShown(dialogs_.shown, {kRegisterQuestion});
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(opened_.empty());
  EXPECT_FALSE(store_.FindByName("nobody"));
  store_.GoToPosition(UserStore::kPastEnd);  // wherever a search left off, all is searched
  TypeAndLogIn("ann", "annpw");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].session.currentUser, "ann");
  EXPECT_EQ(opened_[0].session.registrationDate, "2025-01-01");
  EXPECT_EQ(opened_[0].currentRecordName, "ann");
}

TEST_F(LoginTest, WrongPasswordReturnsToTheFirstRecordThenTheRightOneLogsIn) {
  Seed({"ann", "bob"});
  LoginWindow& window = MakeFirstStart();
  // "annpw" is a valid password, but ann's: it has to match the record of the name typed, not just
  // any record.
  TypeAndLogIn("bob", "annpw");
  ExpectShown(dialogs_.shown, {kWrongPassword});
  EXPECT_TRUE(window.isVisible());
  // The search had moved to bob; after the refusal the first record is current again.
  EXPECT_EQ(store_.ReadField(Field::Name), "ann");
  TypeAndLogIn(" bob", "bobpw");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].session.currentUser, "bob");
  EXPECT_EQ(opened_[0].session.registrationDate, "2025-01-02");
  EXPECT_EQ(opened_[0].currentRecordName, "bob");
  // Still the one message from the failed try, so the successful login showed none.
  EXPECT_EQ(dialogs_.shown.size(), 1u);
}

// A user whose hash was made with other costs (say by an older library) still logs in, and the
// login stores a new hash with today's costs; a failed login leaves the old hash alone.
TEST_F(LoginTest, AHashWithOtherCostsLogsInAndIsMadeAnew) {
  Seed({"ann"});
  // Seed has closed its own store, so the file is opened here to exchange the hash and closed
  // again before the window starts.
  ASSERT_TRUE(store_.Open(StorePath()));
  ASSERT_TRUE(store_.FindByName("ann"));
  char older[crypto_pwhash_STRBYTES];
  // The 5 is the length of "annpw"; the costs are one pass and 8 MiB (8 << 20 = 8388608 bytes).
  // The resulting text carries its costs with it, which is why it can still be verified when
  // today's costs differ.
  ASSERT_EQ(crypto_pwhash_str(older, "annpw", 5, 1, std::size_t{8} << 20), 0);
  ASSERT_TRUE(store_.WriteField(Field::Pass, older));
  store_.Close();
  MakeFirstStart();
  TypeAndLogIn("ann", "wrongpw");
  ExpectShown(dialogs_.shown, {kWrongPassword});
  // The failed login went back to the first record; the search makes sure that ann's field is the
  // one read.
  ASSERT_TRUE(store_.FindByName("ann"));
  EXPECT_EQ(store_.ReadField(Field::Pass), std::string(older));

  TypeAndLogIn("ann", "annpw");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].currentRecordName, "ann");
  // Read without a new search: storing the fresh hash must leave ann's record current, as the main
  // window relies on it.
  const std::string fresh = store_.ReadField(Field::Pass).value_or("");
  EXPECT_NE(fresh, std::string(older));
  EXPECT_FALSE(PasswordNeedsRehash(fresh)) << fresh;
  EXPECT_TRUE(VerifyPassword(fresh, "annpw"));
  EXPECT_EQ(store_.ReadField(Field::Name), "ann");  // still the user's record
}

TEST_F(LoginTest, PasswordIsComparedWholeIncludingSpaces) {
  Seed({"ann"});
  MakeFirstStart();
  // A blank inside, in front or behind, another case, and a mere beginning of the password. Names
  // are trimmed but passwords are not, so each of the five tries must bring its own message.
  for (const char* wrong : {"ann pw", " annpw", "annpw ", "ANNPW", "annp"}) {
    TypeAndLogIn("ann", wrong);
  }
  EXPECT_EQ(dialogs_.shown.size(), 5u);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(LoginTest, WithoutAStoreOnlyTheDefaultUserGetsIn) {
  // A directory under that name can be neither opened as a database nor replaced by a new file, so
  // the window has to do without a store.
  ASSERT_TRUE(files::CreateDirectory(StorePath()));  // a directory where the store should be
  LoginWindow& window = MakeFirstStart();
  EXPECT_FALSE(store_.IsOpen());
  EXPECT_EQ(ListedNames(), std::vector<std::string>{"岚舟"});
  dialogs_.answers = {Answer::Ok};
  TypeAndLogIn("ann", "pw");
  // The list is complete: unlike a damaged file, the directory brings no message at the start.
  ExpectShown(dialogs_.shown, {kRegisterQuestion, kRegisterFailed});
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(opened_.empty());
  TypeAndLogIn("岚舟", "");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].session.currentUser, DefaultUserName());
}

// Each box gets a fresh window and a closed store, so that the second login owes nothing to the
// first.
TEST_F(LoginTest, EnterInEitherBoxLogsIn) {
  Seed({"ann"});
  for (const char* box : {"userNameBox", "passwordBox"}) {
    opened_.clear();
    store_.Close();
    MakeFirstStart();
    Type("ann", "annpw");
    // The keys of the editable list reach the list itself (its line edit's focus proxy), not the
    // line edit: that is where the window system delivers them.
    QWidget* target =
        std::string(box) == "userNameBox" ? static_cast<QWidget*>(NameBox()) : PasswordBox();
    QTest::keyClick(target, Qt::Key_Return);
    ASSERT_EQ(opened_.size(), 1u) << box;
    EXPECT_EQ(opened_[0].session.currentUser, "ann");
  }
}

TEST_F(LoginTest, EnterInTheAboutBoxLogsNobodyIn) {
  Seed({"ann"});
  ASSERT_TRUE(store_.Open(StorePath()));
  ASSERT_TRUE(store_.FindByName("ann"));
  // The last argument says that the main window is already open; the session and the current
  // record are those of the logged-in user.
  LoginWindow& window = Make(Session{dir_.Path() + "/", "ann", "2025-01-01"}, true);
  for (QWidget* box : {static_cast<QWidget*>(NameBox()), static_cast<QWidget*>(PasswordBox())}) {
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
  }
  // Called directly as well, so the refusal has to be in LogIn itself and not only in the handling
  // of the keys.
  window.LogIn();
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.CurrentSession().currentUser, "ann");
  EXPECT_EQ(store_.ReadField(Field::Name), "ann");  // the logged-in user's record stays current
}

TEST_F(LoginTest, BoxesTakeAtMostTheirBytes) {
  MakeFirstStart();
  struct Case {
    QString typedName, keptName, typedPassword, keptPassword;
  };
  // The limits are 10 and 15 bytes of GBK, where a Chinese character takes two. Six characters (12
  // bytes) are cut to five; of eight in the password seven stay (14 bytes), as the next would make
  // 16. Nine letters and one Chinese character would be 11, so that character is left out whole,
  // never halved.
  const Case cases[] = {
      {"abcdefghijk", "abcdefghij", "1234567890123456", "123456789012345"},
      {"五个汉字名字", "五个汉字名", "密码是七个汉字啊", "密码是七个汉字"},
      {"abcdefghi汉", "abcdefghi", "12345678901234汉", "12345678901234"},
      {"ab한c", "abc", "p한w", "pw"},  // no GBK form: never typed in, never turned into '?'
  };
  for (const Case& c : cases) {
    // Typed key by key rather than set at once, because the limits are meant to act on input as
    // the user makes it.
    Type(c.typedName, c.typedPassword);
    EXPECT_EQ(NameBox()->currentText(), c.keptName);
    EXPECT_EQ(PasswordBox()->text(), c.keptPassword);
  }
}

TEST_F(LoginTest, RegisterButtonExplainsTheRules) {
  MakeFirstStart();
  Click(Button("registerButton"));
  // The boxes are empty here, yet only the rules appear: this button does not go through the
  // completeness check of a login.
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text,
            "可直接输入用户名与密码,然后按‘登陆’注册并进入。\n"
            "  用户名：英文1－10个字符或汉字1－5个字符。 \n"
            "    密码：1－15个字符。\n\n"
            "也可以用默认用户‘岚舟’直接登陆，免密码。\n"
            "注意：非注册用户不能保存设置。");
  EXPECT_EQ(dialogs_.shown[0].style, 64);
  EXPECT_EQ(dialogs_.shown[0].title, "注册事项");
}

}  // namespace
}  // namespace accounts
