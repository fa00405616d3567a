#include "ime/wubi_engine.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "tests/ime/fake_ime_host.h"

namespace {

std::string Entry(std::string_view code, std::string_view utf8Word) {
  std::string word = gbk::FromUtf8(utf8Word);
  std::string entry(1, static_cast<char>(code.size()));
  entry += code;
  entry += static_cast<char>(word.size() / 2);
  return entry + word;
}

// Part "a": an "ab" entry before the one-letter entry (never offered, the search starts at "a"),
// an "abc" entry before the "ab" ones (never offered for "ab"), six "ab" entries. Part "b" has no
// one-letter entry. Part "c" is short; there is no part for "d" to "z".
std::string SmallTable() {
  std::string a = Entry("ab", "厂") + Entry("a", "工") + Entry("abc", "某") + Entry("ab", "七") +
                  Entry("ab", "式") + Entry("ab", "戒") + Entry("ab", "东") + Entry("ab", "芳") +
                  Entry("ab", "芝") + Entry("aaaa", "工") + Entry("aaab", "苛") +
                  Entry("aaab", "莆") + Entry("ad", "大") + Entry("ad", "太") + Entry("ad", "犬") +
                  Entry("aa", "工艺");
  std::string b = Entry("bd", "子");
  std::string c = Entry("c", "又");
  return a + "#" + b + "#" + c;
}

class WubiEngineTest : public ::testing::Test {
 protected:
  WubiEngineTest() { engine.LoadCodeTable(CodeTable::FromBytes(SmallTable())); }
  KeyAnswer Type(std::string_view keys) { return TypeKeys(engine, host, keys); }
  std::string Typed() const { return gbk::ToUtf8(host.typed); }
  std::string Row() const { return gbk::ToUtf8(engine.Status().candidateText); }

  FakeImeHost host;
  WubiEngine engine{host};
};

struct KeyCase {
  const char* keys;
  const char* typed;  // what reached inputBox, UTF-8
  const char* code;   // imeCodeLabel afterwards
  const char* row;    // imeCandidateText afterwards, UTF-8
  bool visible;       // imeStatusBar shown afterwards
  KeyAnswer answer;   // to the last character
  int beeps;
};

constexpr KeyAnswer C = KeyAnswer::Consume;
constexpr KeyAnswer D = KeyAnswer::Deliver;
constexpr KeyAnswer N = KeyAnswer::NoAnswer;

const KeyCase kKeyCases[] = {
    {"a", "", "a", " 1.工 ", true, C, 0},
    {"a ", "工", "", "", false, C, 0},
    {"a 1", "工1", "", "", false, D, 0},  // an old candidate count does not make "1" a choice
    {"ab", "", "ab", " 1.七  2.式  3.戒  4.东  5.芳 ", true, C, 0},
    {"ab5", "芳", "", "", false, C, 0},
    {"abc ", "某", "", "", false, C, 0},
    {"bd", "", "bd", " 1.子 ", true, C, 0},            // no one-letter entry: part start
    {"b ", "", "", "", false, C, 0},                   // no candidate: nothing inserted
    {"aaaa", "工", "", "", false, C, 0},               // four letters, one candidate
    {"aaac", "", "", "", false, C, 0},                 // four letters, none
    {"aaab", "", "aaab", " 1.苛  2.莆 ", true, C, 0},  // four letters, two: kept
    {"aaab2", "莆", "", "", false, C, 0},
    {"aaabc", "苛", "c", " 1.又 ", true, C, 0},  // next letter commits the first
    {"aaab,", "苛，", "", "", false, C, 0},
    {"aaab ", "苛", "", "", false, C, 0},
    {"aaab{esc}", "", "", " 1.苛  2.莆 ", false, C, 0},
    {"ad3", "犬", "", "", false, C, 0},
    {"ad4", "", "ad", " 1.大  2.太  3.犬 ", true, C, 1},  // not a choice: punctuation beep
    {"ad0", "", "ad", " 1.大  2.太  3.犬 ", true, C, 1},
    {"{punct}ad4", "4", "ad", " 1.大  2.太  3.犬 ", true, N, 0},
    {"A7", "A7", "", " 英汉转换： Ctrl键", true, D, 0},  // nothing pending: delivered
    {"aA", "", "a", " 1.工 ", true, C, 1},
    {"a,", "", "a", " 1.工 ", true, C, 1},
    {"{punct}aA", "A", "a", " 1.工 ", true, N, 0},
    {"abc{bs}", "", "ab", " 1.七  2.式  3.戒  4.东  5.芳 ", true, C, 0},
    {"a{bs}", "", "", "", false, C, 0},
    {" ", " ", "", " 英汉转换： Ctrl键", true, D, 0},
    {"{esc}", "", "", " 英汉转换： Ctrl键", false, C, 0},
    {"{enter}", "", "", " 英汉转换： Ctrl键", false, C, 0},
    {"a{enter}", "", "", " 1.工 ", false, C, 0},
    {"a{esc}b", "", "b", "", true, C, 0},
    {"d", "", "d", "", true, C, 0},  // no part for "d"
    {"dddd", "", "", "", false, C, 0},
    {"a{ctrl}", "", "a", " 1.工 ", false, C, 0},
    {"a{ctrl}{ctrl}", "", "a", " 1.工 ", true, C, 0},
    {"a{ctrl}{ctrl}b", "", "ab", " 1.七  2.式  3.戒  4.东  5.芳 ", true, C, 0},
    {"a{ctrl}1", "工", "", "", false, C, 0},  // a candidate digit works in English mode too
    {"a{ctrl}b{esc}", "b", "a", " 1.工 ", false, N, 0},
    {"{ctrl}, {esc}", ", ", "", " 英汉转换： Ctrl键", false, N, 0},
    {"{ctrl}{ctrl}", "", "", " 英汉转换： Ctrl键", true, N, 0},
    {",.;", "，。；", "", " 英汉转换： Ctrl键", true, C, 0},
    {"{punct},.", ",.", "", " 英汉转换： Ctrl键", true, N, 0},
    {"\t", "", "", " 英汉转换： Ctrl键", true, N, 0},
};

TEST_F(WubiEngineTest, KeySequences) {
  for (const KeyCase& c : kKeyCases) {
    FakeImeHost caseHost;
    WubiEngine caseEngine(caseHost);
    caseEngine.LoadCodeTable(CodeTable::FromBytes(SmallTable()));
    KeyAnswer answer = TypeKeys(caseEngine, caseHost, c.keys);
    const ImeStatus& status = caseEngine.Status();
    SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
    EXPECT_EQ(gbk::ToUtf8(caseHost.typed), c.typed);
    EXPECT_EQ(status.codeText, c.code);
    EXPECT_EQ(caseEngine.State().codeLength, static_cast<int>(status.codeText.size()));
    EXPECT_EQ(gbk::ToUtf8(status.candidateText), c.row);
    EXPECT_EQ(status.visible, c.visible);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(caseHost.beeps, c.beeps);
  }
}

TEST_F(WubiEngineTest, CandidatesKeepFileOrderAndCount) {
  Type("ab");
  const ImeState& state = engine.State();
  ASSERT_EQ(state.candidateCount, 5);
  EXPECT_EQ(gbk::ToUtf8(state.candidates[0]), "七");
  EXPECT_EQ(gbk::ToUtf8(state.candidates[4]), "芳");
  EXPECT_EQ(state.codeTablePartIndex, 1);
  // The one-letter entry stands after the 6 bytes of the first "ab" entry.
  EXPECT_EQ(state.codeSearchStart, 7);
  EXPECT_EQ(engine.Status().candidateArea, CandidateArea::Row);
}

TEST_F(WubiEngineTest, CandidateAreaClearedWhenNothingFound) {
  Type("ab");
  Type("x");  // "abx" has no entry
  EXPECT_EQ(engine.State().candidateCount, 0);
  EXPECT_EQ(engine.State().candidates[0], "");
  EXPECT_EQ(engine.Status().candidateArea, CandidateArea::Cleared);
  EXPECT_EQ(Type("1"), KeyAnswer::Consume);  // not a choice: beep
  EXPECT_EQ(host.beeps, 1);
  EXPECT_EQ(Type(" "), KeyAnswer::Consume);
  EXPECT_EQ(Typed(), "");
  EXPECT_FALSE(engine.Status().visible);
}

TEST_F(WubiEngineTest, MissingTableCollectsLettersButNeverOffers) {
  FakeImeHost bare;
  WubiEngine noTable(bare);
  noTable.LoadCodeTable(CodeTable{});
  EXPECT_EQ(noTable.Status().candidateArea, CandidateArea::Hint);
  TypeKeys(noTable, bare, "abc");
  EXPECT_EQ(noTable.Status().codeText, "abc");
  EXPECT_EQ(noTable.State().candidateCount, 0);
  TypeKeys(noTable, bare, "d");  // the fourth letter ends it silently
  EXPECT_EQ(noTable.State().codeLength, 0);
  TypeKeys(noTable, bare, "ab ,");
  EXPECT_EQ(gbk::ToUtf8(bare.typed), "，");
  EXPECT_EQ(bare.beeps, 0);
}

TEST_F(WubiEngineTest, KeyClickForEveryCharacter) {
  host.keyClickOn = true;
  Type("a1{bs} {esc}A");
  EXPECT_EQ(host.clicks, 6);
  host.keyClickOn = false;
  Type("b");
  EXPECT_EQ(host.clicks, 6);
}

TEST_F(WubiEngineTest, BackspaceTakesTheTailBeforeItReachesTheBox) {
  host.box = gbk::FromUtf8("ab工");
  host.column = 4;
  EXPECT_EQ(Type("{bs}"), KeyAnswer::Deliver);
  EXPECT_EQ(gbk::ToUtf8(host.tail), "工");
  EXPECT_EQ(host.box, "ab");
  Type("{bs}");
  EXPECT_EQ(host.tail, "ab");
  Type("{bs}");
  EXPECT_EQ(host.tail, "a");
  Type("{bs}");  // empty box on the first line: an ordinary Backspace
  EXPECT_EQ(host.tail, "");
  EXPECT_EQ(host.reopens, 0);
}

TEST_F(WubiEngineTest, BackspaceInEmptyBoxReopensThePreviousLine) {
  host.completedLines = {"first", gbk::FromUtf8("二行")};
  host.line = 2;
  EXPECT_EQ(Type("{bs}"), KeyAnswer::Deliver);
  EXPECT_EQ(host.reopens, 1);
  EXPECT_EQ(host.line, 1);
  EXPECT_EQ(gbk::ToUtf8(host.tail), "行");
  EXPECT_EQ(gbk::ToUtf8(host.box), "二");  // the Backspace removed the last character
}

TEST_F(WubiEngineTest, BackspaceInEnglishModeKeepsTheCode) {
  host.box = "xy";
  host.column = 2;
  Type("a{ctrl}{bs}");
  EXPECT_EQ(host.box, "x");
  EXPECT_EQ(host.tail, "xy");
  EXPECT_EQ(engine.Status().codeText, "a");
}

// Whole or one double-byte character at a time, chosen before the first insertion by
// typingColumn + 2 × byte length against the maximum length.
TEST_F(WubiEngineTest, WordInsertionAtLineEnd) {
  struct Case {
    int column;
    std::size_t maxLength;
    std::vector<std::string> insertions;  // UTF-8
    int lineAfter;
    const char* boxAfter;
  };
  const Case cases[] = {
      {0, 8, {"工艺"}, 0, "工艺"},
      {2, 10, {"工艺"}, 0, "..工艺"},
      {4, 10, {"工", "艺"}, 0, "....工艺"},  // fits, but 4 + 8 > 10
      {6, 8, {"工", "艺"}, 1, "艺"},         // one character left: the rest goes on
  };
  for (const Case& c : cases) {
    FakeImeHost lineHost;
    WubiEngine lineEngine(lineHost);
    lineEngine.LoadCodeTable(CodeTable::FromBytes(SmallTable()));
    lineHost.maxLength = c.maxLength;
    lineHost.box = std::string(c.column, '.');
    lineHost.column = c.column;
    TypeKeys(lineEngine, lineHost, "aa ");
    SCOPED_TRACE("column " + std::to_string(c.column) + " of " + std::to_string(c.maxLength));
    std::vector<std::string> got;
    for (const auto& text : lineHost.insertions) got.push_back(gbk::ToUtf8(text));
    EXPECT_EQ(got, c.insertions);
    EXPECT_EQ(lineHost.line, c.lineAfter);
    EXPECT_EQ(gbk::ToUtf8(lineHost.box), c.boxAfter);
  }
}

TEST_F(WubiEngineTest, DoubledPunctuationSplitsAtLineEnd) {
  host.maxLength = 4;
  host.box = "xx";
  host.column = 2;
  Type("^");
  ASSERT_EQ(host.insertions.size(), 2u);
  EXPECT_EQ(gbk::ToUtf8(host.completedLines.at(0)), "xx…");
  EXPECT_EQ(gbk::ToUtf8(host.box), "…");
}

TEST_F(WubiEngineTest, ModeSwitchSetsCaptionsAndTitle) {
  EXPECT_EQ(gbk::ToUtf8(engine.Status().windowTitle), "墨梭小子 2.1 <五笔>");
  EXPECT_EQ(gbk::ToUtf8(engine.Status().imeSwitchCaption), "关闭五笔输入法");
  EXPECT_EQ(gbk::ToUtf8(engine.ModeCaption()), "五笔");
  engine.ToggleInputMode();
  EXPECT_EQ(engine.Mode(), InputMode::English);
  EXPECT_EQ(gbk::ToUtf8(engine.ModeCaption()), "英文");
  EXPECT_EQ(gbk::ToUtf8(engine.Status().windowTitle),
            " Quorvin Dj 2.1 <英文>  [ 英汉切换:Ctrl键 ]");
  EXPECT_EQ(gbk::ToUtf8(engine.Status().imeSwitchCaption), "激活岚舟五笔1.0");
  engine.ToggleInputMode();
  EXPECT_EQ(gbk::ToUtf8(engine.ModeCaption()), "五笔");
  EXPECT_EQ(gbk::ToUtf8(engine.Status().windowTitle), " 墨梭小子 2.1 <五笔>  [ 英汉切换:Ctrl键 ]");
  EXPECT_EQ(gbk::ToUtf8(engine.Status().imeSwitchCaption), "关闭岚舟五笔1.0");
  EXPECT_EQ(gbk::ToUtf8(engine.PunctuationCaption()), "中文符号");
  engine.TogglePunctuationMode();
  EXPECT_EQ(gbk::ToUtf8(engine.PunctuationCaption()), "英文符号");
  EXPECT_GT(host.statusChanges, 0);
}

TEST_F(WubiEngineTest, ShowCandidatesGuardsOddCalls) {
  engine.ShowCandidates(1, "");
  EXPECT_EQ(engine.State().candidateCount, 0);
  engine.ShowCandidates(2, "ab");  // part index from the empty code: none
  EXPECT_EQ(engine.State().candidateCount, 0);
  engine.ShowCandidates(0, "a");
  EXPECT_EQ(engine.State().candidateCount, 0);
}

}  // namespace
