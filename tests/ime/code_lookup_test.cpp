#include "ime/code_lookup.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "tests/support/gbk_text.h"

namespace {

std::string Entry(std::string_view code, std::string_view utf8Word) {
  std::string word = G(utf8Word);
  std::string entry(1, static_cast<char>(code.size()));
  entry += code;
  entry += static_cast<char>(word.size() / 2);
  return entry + word;
}

// 工 stands under three codes, in two parts, and ends part "a" right before its "#"; 中 stands
// under two codes of one part; 国 only inside the words 中国 and 中国人.
TableBytes SmallTable() {
  std::string a = Entry("aa", "工艺") + Entry("a", "工") + Entry("aaaa", "工");
  std::string k =
      Entry("k", "中") + Entry("khk", "中") + Entry("khlg", "中国") + Entry("khlw", "中国人");
  std::string w = Entry("w", "人");
  std::string z = Entry("zzzz", "工");
  std::string table = a;
  for (char letter = 'b'; letter <= 'z'; ++letter) {
    table += '#';
    if (letter == 'k') table += k;
    if (letter == 'w') table += w;
    if (letter == 'z') table += z;
  }
  return std::make_shared<const std::string>(table);
}

TypingView Running(std::string_view line, int column) {
  TypingView view;
  view.testRunning = true;
  view.typingColumn = column;
  view.testLine = line;
  view.currentLine = line;
  return view;
}

// Runs steps until nothing is left to do (at most limit), returning how many ran.
int RunAll(LookupState& state, const TypingView& typing, int limit = 20) {
  int steps = 0;
  while (steps < limit && LookupWorkLeft(state, typing)) {
    LookupStep(state, typing);
    ++steps;
  }
  return steps;
}

std::vector<std::string> Rows(const LookupState& state) {
  std::vector<std::string> rows;
  for (const std::string& row : state.codeList) rows.push_back(gbk::ToUtf8(row));
  return rows;
}

using RowList = std::vector<std::string>;

struct TypedCase {
  const char* text;  // typed into lookupBox, UTF-8
  RowList rows;      // codeList once nothing is left to do
  const char* box;   // lookupBox then
  int steps;         // steps that had work
};

// What lookupBox lists for a typed text, with the steps taken: one code per step, in file order.
TEST(LookupStep, ListsTheCodesOfTheTypedTextOnePerStep) {
  const TypedCase cases[] = {
      {"工", {"a", "aaaa", "zzzz"}, "工", 3},  // over three parts, in file order
      {"中", {"k", "khk"}, "中", 2},
      {"中国", {"khlg"}, "中国", 1},      // only the two-character word, not 中国人
      {"国", {"没找到"}, "国", 1},        // only inside longer words
      {"艺", {"没找到"}, "艺", 1},        // the second character of a word is no word
      {"工a", {"没找到"}, "工a", 1},      // odd length never matches
      {"工#", {"没找到"}, "工#", 1},      // not even where the table has those bytes
      {"中a国", {"没找到"}, "中a国", 1},  // mixed with ASCII inside
      {"中ab", {"没找到"}, "中ab", 1},
      {"a", {}, "", 1},    // starts with ASCII: emptied
      {" 中", {}, "", 1},  // a leading space is ASCII too
      {"a中", {}, "", 1},
      {"", {}, "", 0},
  };
  for (const TypedCase& c : cases) {
    LookupState state;
    state.lookupTableText = SmallTable();
    state.lookupBoxText = G(c.text);
    EXPECT_EQ(RunAll(state, TypingView{}), c.steps) << c.text;
    EXPECT_EQ(Rows(state), c.rows) << c.text;
    EXPECT_EQ(gbk::ToUtf8(state.lookupBoxText), c.box) << c.text;
    EXPECT_LE(state.nextMatchPos, 0) << c.text;
  }
}

TEST(LookupStep, EachStepAddsOneCodeAndReportsWhatChanged) {
  LookupState state;
  state.lookupTableText = SmallTable();
  state.codeList = {G("没找到")};
  state.lookupBoxText = G("工");
  LookupChanges first = LookupStep(state, TypingView{});
  EXPECT_TRUE(first.listCleared);
  EXPECT_EQ(first.rowsAdded, 1u);
  EXPECT_FALSE(first.lookupBox);
  EXPECT_EQ(Rows(state), RowList({"a"}));
  EXPECT_GT(state.nextMatchPos, 0);
  LookupChanges second = LookupStep(state, TypingView{});
  EXPECT_FALSE(second.listCleared);
  EXPECT_EQ(second.rowsAdded, 1u);
  EXPECT_EQ(Rows(state), RowList({"a", "aaaa"}));
  // Enter empties the box: the next step empties the list as well.
  RunAll(state, TypingView{});
  state.lookupBoxText.clear();
  LookupChanges emptied = LookupStep(state, TypingView{});
  EXPECT_TRUE(emptied.listCleared);
  EXPECT_TRUE(state.codeList.empty());
  EXPECT_FALSE(LookupWorkLeft(state, TypingView{}));
}

struct HintCase {
  const char* line;  // the current test line, UTF-8
  int column;        // typingColumn, bytes
  const char* box;   // lookupBox afterwards
  RowList rows;      // codeList once nothing is left to do
};

// Live hints during a test: the next character and its codes, or the key of a punctuation mark.
TEST(LookupStep, HintsTheNextCharacterOfTheTestLine) {
  const HintCase cases[] = {
      {"工中", 0, "工", {"a", "aaaa", "zzzz"}},
      {"工中", 2, "中", {"k", "khk"}},
      {"工国", 2, "国", {"没找到"}},
      {"ab工", 2, "工", {"a", "aaaa", "zzzz"}},
      // Three half-width bytes typed where the line has 中 at bytes 2-3: inside it, so 中.
      {"a中工", 2, "中", {"k", "khk"}},
      {"中，", 2, " ，", {" ,"}},
      {"中。", 2, " 。", {" ."}},
      {"中、", 2, " 、", {" \\", " /"}},
      {"中”", 2, " ”", {" \""}},
      {"中“", 2, " “", {" \""}},
      {"中’", 2, " ’", {" '"}},
      {"中……", 2, " …", {" ^"}},
      {"中——", 2, " —", {" _"}},
      {"中……", 4, " …", {" ^"}},  // the second half of the pair too
      {"中《", 2, " 《", {" <"}},
  };
  for (const HintCase& c : cases) {
    const std::string line = G(c.line);
    LookupState state;
    state.lookupTableText = SmallTable();
    state.liveHint = true;
    state.lastHintColumn = kTestStartColumn;  // as a test starts
    const TypingView typing = Running(line, c.column);
    RunAll(state, typing);
    EXPECT_EQ(gbk::ToUtf8(state.lookupBoxText), c.box) << c.line << " at " << c.column;
    EXPECT_EQ(Rows(state), c.rows) << c.line << " at " << c.column;
    EXPECT_EQ(state.lastHintColumn, c.column) << c.line;
  }
}

TEST(LookupStep, AnAsciiOrMissingNextCharacterKeepsWhatIsShown) {
  const std::string line = G("中ab");
  for (int column : {2, 3, 4, 9}) {
    LookupState state;
    state.lookupTableText = SmallTable();
    state.liveHint = true;
    state.lookupBoxText = state.lastLookupText = G("中");
    state.codeList = {"k", "khk"};
    LookupChanges changes = LookupStep(state, Running(line, column));
    EXPECT_FALSE(changes.Any()) << column;
    EXPECT_EQ(Rows(state), RowList({"k", "khk"})) << column;
    EXPECT_EQ(state.lastHintColumn, column);
    EXPECT_FALSE(LookupWorkLeft(state, Running(line, column))) << column;
  }
}

// The same character again later in the line: the box does not change and nothing is looked up.
TEST(LookupStep, TheSameNextCharacterAgainKeepsTheList) {
  const std::string line = G("中工中");
  LookupState state;
  state.lookupTableText = SmallTable();
  state.liveHint = true;
  state.lastHintColumn = kTestStartColumn;
  RunAll(state, Running(line, 0));
  ASSERT_EQ(Rows(state), RowList({"k", "khk"}));
  state.codeList.push_back("mark");  // would vanish with a new lookup
  LookupChanges changes = LookupStep(state, Running(line, 4));
  EXPECT_FALSE(changes.Any());
  EXPECT_EQ(state.codeList.back(), "mark");
  EXPECT_FALSE(LookupWorkLeft(state, Running(line, 4)));
}

// A new hint drops the codes of the previous character still waiting to be listed.
TEST(LookupStep, ANewHintDropsCodesStillToBeListed) {
  const std::string line = G("工中");
  LookupState state;
  state.lookupTableText = SmallTable();
  state.liveHint = true;
  state.lastHintColumn = kTestStartColumn;
  LookupStep(state, Running(line, 0));
  ASSERT_EQ(Rows(state), RowList({"a"}));
  LookupStep(state, Running(line, 2));
  EXPECT_EQ(Rows(state), RowList({"k"}));
  RunAll(state, Running(line, 2));
  EXPECT_EQ(Rows(state), RowList({"k", "khk"}));
}

struct WhenCase {
  const char* what;
  bool live, running, english;
  int lastHintColumn;
  bool hinted;
};

// When a hint is made: live hints during a test at a new column, or on request (-1) even without
// live hints; the start of a test (21) hints only with live hints on; never for the English text.
TEST(LookupStep, HintsOnlyWhenLiveOrRequested) {
  const WhenCase cases[] = {
      {"live, running, new column", true, true, false, 5, true},
      {"live, running, same column", true, true, false, 0, false},
      {"live, idle", true, false, false, 5, false},
      {"not live", false, true, false, 5, false},
      {"requested", false, true, false, kForceHint, true},
      {"test start, not live", false, true, false, kTestStartColumn, false},
      {"test start, live", true, true, false, kTestStartColumn, true},
      {"English text, requested", false, true, true, kForceHint, false},
      {"English text, live", true, true, true, 5, false},
  };
  const std::string line = G("中工");
  for (const WhenCase& c : cases) {
    LookupState state;
    state.lookupTableText = SmallTable();
    state.liveHint = c.live;
    state.lastHintColumn = c.lastHintColumn;
    TypingView typing = Running(line, 0);
    typing.testRunning = c.running;
    typing.englishTextTicked = c.english;
    LookupStep(state, typing);
    EXPECT_EQ(state.lookupBoxText == G("中"), c.hinted) << c.what;
  }
}

TEST(LookupStep, TheEnglishTextListsNothingForTheBoxEither) {
  LookupState state;
  state.lookupTableText = SmallTable();
  state.lookupBoxText = G("工");
  TypingView english;
  english.englishTextTicked = true;
  EXPECT_FALSE(LookupStep(state, english).Any());
  EXPECT_TRUE(state.codeList.empty());
  EXPECT_FALSE(LookupWorkLeft(state, english));  // the step timer may sleep
  EXPECT_EQ(RunAll(state, TypingView{}), 3);     // and the codes come once the text is Chinese
}

struct DamagedCase {
  const char* what;
  std::string table;
  RowList rows;
};

// A damaged table never makes the step read outside it; an entry without a code-length byte within
// five bytes before its word lists nothing, and later entries of the word still list.
TEST(LookupStep, ADamagedTableListsOnlyWhatItCan) {
  const std::string word = G("工");
  const std::string late = Entry("b", "工");
  const DamagedCase cases[] = {
      {"word at the very start", "\x01" + word, {}},
      {"one letter before it", "a\x01" + word + late, {"b"}},
      {"letters but no length byte", "abcdefg\x01" + word + late, {"b"}},
      {"length byte too far back",
       "\x02"
       "abcdef\x01" +
           word,
       {}},
      {"length byte of zero", std::string("\0ab\x01", 4) + word + late, {"b"}},
      {"no letters before the word", "\x02" + word + "\x01" + word + late, {"b"}},
      {"word cut short at the end",
       "\x01"
       "a\x01" +
           word.substr(0, 1),
       {"没找到"}},
      {"empty table", "", {"没找到"}},
  };
  for (const DamagedCase& c : cases) {
    LookupState state;
    state.lookupTableText = std::make_shared<const std::string>(c.table);
    state.lookupBoxText = word;
    RunAll(state, TypingView{});
    EXPECT_EQ(Rows(state), c.rows) << c.what;
    EXPECT_FALSE(LookupWorkLeft(state, TypingView{})) << c.what;
  }
}

// Without a table file every lookup answers "没找到"; punctuation hints still work.
TEST(LookupStep, WithoutATableOnlyPunctuationIsHinted) {
  LookupState state;
  state.liveHint = true;
  state.lookupBoxText = G("工");
  RunAll(state, TypingView{});
  EXPECT_EQ(Rows(state), RowList({"没找到"}));
  const std::string line = G("工，");
  RunAll(state, Running(line, 2));
  EXPECT_EQ(Rows(state), RowList({" ,"}));
}

struct DockCase {
  const char* what;
  WindowPlace main;
  bool raiseTop;
  DockPlaces beside;    // on opening or ticking
  DockPlaces followed;  // when MainWindow moves
};

TEST(Docking, BesideMainWindowOrAtTheScreenEdge) {
  constexpr int kScreen = 1024, kWidth = 146;
  const DockCase cases[] = {
      {"room on the right", {50, 50, 470}, false, {520, 78, 50}, {520, 78, 50}},
      {"exactly fits", {408, 10, 470}, false, {878, 38, 408}, {878, 38, 408}},
      {"one pixel too far", {409, 10, 470}, false, {878, 38, 408}, {263, 38, 409}},
      {"at the right edge", {600, 100, 470}, false, {878, 128, 408}, {454, 128, 600}},
      {"above the screen", {50, -40, 470}, false, {520, -12, 50}, {520, -12, 50}},
      {"above, raised", {50, -40, 470}, true, {520, 0, 50}, {520, -12, 50}},
  };
  for (const DockCase& c : cases) {
    DockPlaces beside = DockBeside(c.main, kWidth, kScreen, c.raiseTop);
    EXPECT_EQ(beside.lookupLeft, c.beside.lookupLeft) << c.what;
    EXPECT_EQ(beside.lookupTop, c.beside.lookupTop) << c.what;
    EXPECT_EQ(beside.mainLeft, c.beside.mainLeft) << c.what;
    DockPlaces followed = FollowMain(c.main, kWidth, kScreen);
    EXPECT_EQ(followed.lookupLeft, c.followed.lookupLeft) << c.what;
    EXPECT_EQ(followed.lookupTop, c.followed.lookupTop) << c.what;
    EXPECT_EQ(followed.mainLeft, c.followed.mainLeft) << c.what;
  }
}

}  // namespace
