// The recorder fed by the real Wubi engine and the real comparison, over scripted keys and a fixed
// clock, against a small table of our own.

#include "records/detail_recorder.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/typing_board.h"
#include "ime/code_ways.h"
#include "ime/wubi_engine.h"
#include "platform/gbk.h"
#include "tests/app/string_input.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/inline_table.h"

namespace {

// 工 has a one-letter code and a unique full code; 芭 is second under "ab" and first of two under
// "abcd"; 子孙 is a word; 又 has only a three-letter code.
const std::string kTable = InlineTable({
    {{"a", "工"}, {"ab", "节"}, {"ab", "芭"}, {"abcd", "芭"}, {"abcd", "苞"}, {"aaaa", "工"}},
    {{"b", "子"}, {"bb", "子孙"}, {"bbb", "孙"}},
    {{"c", "又"}, {"cca", "又"}, {"ccb", "欢"}},
});

class Host : public ImeHost {
 public:
  Host(StringInput& input, TypingBoard& board) : input_(input), board_(board) {}
  std::string_view InputText() const override { return input_.text; }
  std::size_t InputMaxLength() const override { return input_.max; }
  int TypingColumn() const override { return board_.TypingColumn(); }
  int TypingLine() const override { return board_.TypingLine(); }
  void InsertText(std::string_view text) override { input_.Type(text); }
  void ReopenPreviousLine() override { board_.ReopenPreviousLine(); }
  void SetInputTail(std::string tail) override { board_.SetInputTail(std::move(tail)); }
  bool KeyClickOn() const override { return false; }
  void PlayKeyClick() override {}
  void Beep() override {}
  void StatusChanged() override {}

 private:
  StringInput& input_;
  TypingBoard& board_;
};

class DetailRecorderTest : public ::testing::Test {
 protected:
  DetailRecorderTest()
      : test_(424, 132),
        typed_(424, 121),
        board_(test_, typed_, input_, {23, 90}, {23, 227}),
        host_(input_, board_),
        engine_(host_),
        recorder_(clock_) {
    input_.board = &board_;
    engine_.LoadCodeTable(CodeTable::FromBytes(kTable));
    board_.SetRecorder(&recorder_);
    engine_.SetRecorder(&recorder_);
  }
  void Start(const std::string& line) {
    board_.LoadPage({line, "", "", "", "", "", ""});
    recorder_.BeginTest();
  }
  // Each key comes stepMs after the one before, and goes where the window would send it.
  void Keys(std::string_view keys, std::int64_t stepMs) {
    for (char k : keys) {
      clock_.Advance(stepMs);
      const KeyAnswer answer = engine_.HandleInputChar(static_cast<unsigned char>(k));
      if (answer == KeyAnswer::Consume) continue;
      if (k == '\b')
        input_.Backspace();
      else
        input_.Type(std::string(1, k));
    }
  }
  const records::CharDetail& At(std::size_t i) {
    EXPECT_LT(i, recorder_.Chars().size());
    return recorder_.Chars().at(i);
  }

  FixedClock clock_;
  Canvas test_, typed_;
  StringInput input_;
  TypingBoard board_;
  Host host_;
  WubiEngine engine_;
  records::DetailRecorder recorder_;
};

TEST_F(DetailRecorderTest, RecallAndExecutionOfOneLetterCodes) {
  Start(G("工工"));
  clock_.Advance(700);  // thinking before the first key
  Keys("a ", 100);
  clock_.Advance(400);
  Keys("a ", 50);
  ASSERT_EQ(recorder_.Chars().size(), 2u);
  EXPECT_EQ(At(0).expected, G("工"));
  EXPECT_TRUE(At(0).right);
  EXPECT_EQ(At(0).keys, "a ");
  EXPECT_EQ(At(0).code, "a");
  EXPECT_EQ(At(0).wordChars, 1);
  EXPECT_EQ(At(0).recallMs, 800);     // start to the first key
  EXPECT_EQ(At(0).executionMs, 100);  // first key to the commit
  EXPECT_EQ(At(1).recallMs, 450);     // previous commit to the first key
  EXPECT_EQ(At(1).executionMs, 50);
  // Each key press since the one before it; the first since the previous character.
  EXPECT_EQ(At(0).keyMs, (std::vector<std::int32_t>{800, 100}));
  EXPECT_EQ(At(1).keyMs, (std::vector<std::int32_t>{450, 50}));
}

// The keys of each character, the code it was committed with, and its place in a word.
TEST_F(DetailRecorderTest, KeysAndCodesOfEveryWayToCommit) {
  struct Case {
    const char* name;
    const char* line;  // UTF-8
    const char* keys;
    std::vector<std::pair<std::string, std::string>> keysAndCodes;  // per counted character
    std::vector<int> wordChars;
  };
  const Case cases[] = {
      {"four letters commit alone", "工", "aaaa", {{"aaaa", "aaaa"}}, {1}},
      {"a digit chooses", "芭", "ab2", {{"ab2", "ab"}}, {1}},
      // The fifth key commits the pending four-letter code and starts the next character.
      {"next letter commits", "芭工", "abcda ", {{"abcd", "abcd"}, {"a ", "a"}}, {1, 1}},
      {"a word", "子孙", "bb ", {{"bb ", "bb"}, {"", ""}}, {2, 0}},
      {"Backspace in a code", "工", "ac\b ", {{"ac\b ", "a"}}, {1}},
      {"Esc drops a code",
       "工",
       "c\x1b"
       "a ",
       {{"c\x1b"
         "a ",
         "a"}},
       {1}},
      {"punctuation", "，", ",", {{",", ""}}, {1}},
  };
  for (const Case& c : cases) {
    Start(G(c.line));
    Keys(c.keys, 10);
    ASSERT_EQ(recorder_.Chars().size(), c.keysAndCodes.size()) << c.name;
    for (std::size_t i = 0; i < c.keysAndCodes.size(); ++i) {
      EXPECT_EQ(At(i).keys, c.keysAndCodes[i].first) << c.name << " #" << i;
      EXPECT_EQ(At(i).code, c.keysAndCodes[i].second) << c.name << " #" << i;
      EXPECT_EQ(At(i).wordChars, c.wordChars[i]) << c.name << " #" << i;
      EXPECT_TRUE(At(i).right) << c.name << " #" << i;
    }
  }
}

TEST_F(DetailRecorderTest, AWrongCharacterKeepsWhatWasExpected) {
  Start(G("又工"));
  Keys("a ", 10);  // 工 where 又 stands
  Keys("a ", 10);
  ASSERT_EQ(recorder_.Chars().size(), 2u);
  EXPECT_FALSE(At(0).right);
  EXPECT_EQ(At(0).expected, G("又"));
  EXPECT_EQ(At(0).typed, G("工"));
  EXPECT_TRUE(At(1).right);
}

// A Backspace that takes a counted character back belongs to no character, and the time spent
// correcting is no recall time.
TEST_F(DetailRecorderTest, CorrectingIsNeitherKeysNorRecall) {
  Start(G("又工"));
  Keys("a ", 100);  // wrong
  clock_.Advance(1000);
  Keys("\b", 100);  // taken back
  clock_.Advance(300);
  Keys("cca ", 100);
  ASSERT_EQ(recorder_.Chars().size(), 2u);
  EXPECT_FALSE(At(0).right);
  EXPECT_TRUE(At(1).right);
  EXPECT_EQ(At(1).expected, G("又"));
  EXPECT_EQ(At(1).keys, "cca ");
  EXPECT_EQ(At(1).recallMs, 400);
  EXPECT_EQ(At(1).executionMs, 300);
}

TEST_F(DetailRecorderTest, EnglishKeysAreCharactersWithoutCodes) {
  engine_.ToggleInputMode();
  Start("ab");
  clock_.Advance(200);
  Keys("a", 100);
  Keys("x", 250);
  ASSERT_EQ(recorder_.Chars().size(), 2u);
  EXPECT_EQ(At(0).keys, "a");
  EXPECT_EQ(At(0).code, "");
  EXPECT_EQ(At(0).recallMs, 300);
  EXPECT_EQ(At(0).executionMs, 0);
  EXPECT_FALSE(At(1).right);
  EXPECT_EQ(At(1).expected, "b");
  EXPECT_EQ(At(1).recallMs, 250);
}

// Letters typed in English mode over double-byte characters: each letter counts as the comparison
// counts it, but what was expected is always the whole character it landed on.
TEST_F(DetailRecorderTest, LettersOverADoubleByteCharacterKeepItWhole) {
  struct Row {
    std::string typed, expected;
    bool right;
  };
  struct Case {
    std::string line;
    const char* keys;
    std::vector<Row> rows;
  };
  const std::string odd = "\x81\x62";  // a GBK character whose second byte is "b"
  const Case cases[] = {
      {G("又工"), "ab", {{"a", G("又"), false}, {"b", G("又"), false}}},
      {G("又工"), "abc", {{"a", G("又"), false}, {"b", G("又"), false}, {"c", G("工"), false}}},
      {"x" + G("又"), "xab", {{"x", "x", true}, {"a", G("又"), false}, {"b", G("又"), false}}},
      {odd + "z", "abz", {{"a", odd, false}, {"b", odd, true}, {"z", "z", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    if (engine_.Mode() != InputMode::English) engine_.ToggleInputMode();
    Start(c.line);
    Keys(c.keys, 10);
    ASSERT_EQ(recorder_.Chars().size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(At(i).typed, c.rows[i].typed) << i;
      EXPECT_EQ(At(i).expected, c.rows[i].expected) << i;
      EXPECT_EQ(At(i).right, c.rows[i].right) << i;
    }
  }
}

TEST_F(DetailRecorderTest, ANewTestStartsEmpty) {
  Start(G("工"));
  Keys("a", 10);  // pending at the restart
  Start(G("工"));
  engine_.HandleInputChar(27);
  Keys("a ", 10);
  ASSERT_EQ(recorder_.Chars().size(), 1u);
  EXPECT_EQ(At(0).keys,
            "\x1b"
            "a ");
  EXPECT_EQ(recorder_.TakeChars().size(), 1u);
  EXPECT_TRUE(recorder_.Chars().empty());
}

// Shortest ways: the letters plus the selection key, except a four-letter code with one word.
TEST(CodeWaysTest, ShortestWayOfEachCharacter) {
  const CodeTable table = CodeTable::FromBytes(kTable);
  std::set<std::string, std::less<>> wanted{G("工"), G("芭"), G("又"), G("子孙"),
                                            G("孙"), G("苞"), G("人")};
  const auto ways = WaysToType(table, wanted);
  struct Case {
    const char* text;
    std::vector<CodeWay> ways;
  };
  const Case cases[] = {
      {"工", {{"a", 2}, {"aaaa", 4}}}, {"芭", {{"ab", 3}, {"abcd", 5}}},
      {"苞", {{"abcd", 5}}},           {"又", {{"c", 2}, {"cca", 4}}},
      {"子孙", {{"bb", 3}}},           {"孙", {{"bbb", 4}}},
  };
  for (const Case& c : cases) {
    auto found = ways.find(G(c.text));
    ASSERT_NE(found, ways.end()) << c.text;
    EXPECT_EQ(found->second, c.ways) << c.text;
  }
  EXPECT_EQ(ways.count(G("人")), 0u);
}

TEST(CodeWaysTest, OnlyTheFirstFiveWordsOfACodeAreOffered) {
  const CodeTable table = CodeTable::FromBytes(InlineTable(
      {{{"a", "一"}, {"a", "二"}, {"a", "三"}, {"a", "四"}, {"a", "五"}, {"a", "六"}}}));
  const auto ways = WaysToType(table, {G("五"), G("六")});
  EXPECT_EQ(ways.at(G("五")), (std::vector<CodeWay>{{"a", 2}}));
  EXPECT_EQ(ways.count(G("六")), 0u);
}

// A hand-made table may hold codes of another letter in a part, and a code's words apart.
TEST(CodeWaysTest, CodesOutOfPlaceAreCountedLikeAnyOther) {
  const CodeTable table = CodeTable::FromBytes(InlineTable({{{"ba", "一"},
                                                             {"ab", "二"},
                                                             {"ba", "三"},
                                                             {"bbbb", "四"},
                                                             {"aB", "五"},
                                                             {"aB", "六"},
                                                             {"ab", "七"}}}));
  const auto ways =
      WaysToType(table, {G("一"), G("二"), G("三"), G("四"), G("五"), G("六"), G("七")});
  EXPECT_EQ(ways.at(G("三")), (std::vector<CodeWay>{{"ba", 3}}));
  EXPECT_EQ(ways.at(G("四")), (std::vector<CodeWay>{{"bbbb", 4}}));  // alone: commits by itself
  EXPECT_EQ(ways.at(G("六")), (std::vector<CodeWay>{{"aB", 3}}));
  EXPECT_EQ(ways.at(G("七")), (std::vector<CodeWay>{{"ab", 3}}));
  EXPECT_EQ(CandidateIndex(table, "ab", G("七")), 1);
}

TEST(CodeWaysTest, ACutTableIsReadUpToItsLastWholeEntry) {
  std::string bytes = kTable.substr(0, kTable.find('#'));
  bytes.resize(bytes.size() - 1);  // the last word loses a byte
  const auto ways = WaysToType(CodeTable::FromBytes(bytes), {G("工")});
  EXPECT_EQ(ways.at(G("工")), (std::vector<CodeWay>{{"a", 2}}));
}

TEST(FillShortestCodesTest, TypedCharactersGetTheirShortestWay) {
  std::vector<records::CharDetail> chars(3);
  chars[0].typed = G("芭");
  chars[1].typed = "x";
  chars[2].typed = G("人");
  records::FillShortestCodes(chars, CodeTable::FromBytes(kTable));
  EXPECT_EQ(chars[0].shortestCode, "ab");
  EXPECT_EQ(chars[0].shortestKeys, 3);
  EXPECT_EQ(chars[1].shortestKeys, 0);
  EXPECT_EQ(chars[2].shortestCode, "");
}

}  // namespace
