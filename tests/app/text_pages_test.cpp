/*
 * Checks how a practice text is opened, where reading starts and how it is cut into pages of seven
 * lines. The tests tick an item, open its text and read pages from the open handle, whose position
 * is the state that carries over from one page to the next. Built-in texts come from files written
 * to a temporary directory, a lesson from a string handed over beforehand, and custom text from a
 * file or directly from bytes. The random source is passed in, so start offsets can be predicted.
 */
#include "app/text_pages.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "tests/support/gbk_text.h"
#include "tests/support/temp_dir.h"

namespace {

// Random choices fixed by the test: the lowest offsets.
int Lowest(int lo, int) {
  return lo;
}

std::string Lines(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\r\n";
  return text;
}

// Opens the bytes as the item's built-in file and returns the first page. Opening may leave the
// handle at a random offset, so it is set back to 0 before reading; otherwise the expected lines
// would depend on the file's length.
PageLines PageOf(TempDir& dir, TextItem item, const std::string& bytes) {
  dir.Write(TestText::BuiltInFileName(item), bytes);
  TestText text(dir.Slashed(), Lowest);
  text.Tick(item);
  text.OpenTestText();
  EXPECT_NE(text.File(), 0);
  files::Seek(text.File(), 0);
  return text.ReadPage();
}

TEST(TestText, ChunksOfTheEnglishText) {
  const std::string a52(52, 'a'), b52(52, 'b');
  struct Case {
    const char* name;
    std::string file;
    std::string line1, line2;
  } cases[] = {
      {"two whole chunks", a52 + b52 + std::string(60, 'c'), a52, b52},
      {"a 52nd byte that is a lead byte", std::string(51, 'x') + G("中") + std::string(60, 'y'),
       std::string(51, 'x'), G("中") + std::string(50, 'y')},
      {"CR LF inside a chunk joins the parts", "ab\r\ncd" + std::string(100, 'e'),
       "abcd" + std::string(46, 'e'), std::string(52, 'e')},
      {"spaces before a line break are kept inside the chunk", "ab  \r\ncd" + std::string(100, 'e'),
       "ab  cd" + std::string(44, 'e'), std::string(52, 'e')},
      {"a file shorter than 52 bytes repeats from its start", "short text\r\n", "short text",
       "short text"},
      // Spaces go before the lone CR and LF are removed, so a line may end in a space (a fuzz
      // finding: the four bytes "6J " CR).
      {"a lone CR after spaces leaves the spaces", std::string("6J \r"), "6J ", "6J "},
      {"a lone LF after spaces leaves the spaces", "ab \n" + std::string(100, 'e'),
       "ab " + std::string(48, 'e'), std::string(52, 'e')},
      {"only spaces and line breaks give an empty line",
       "  \r\n  \r\n  \r\n  \r\n  \r\n  \r\n  \r\n  \r\n  \r\n  \r\n  \r\n  \r\n  \r\n" +
           std::string(100, 'z'),
       "", std::string(52, 'z')},
  };
  // A chunk is 52 bytes of the file, counted before the line breaks are taken out, so a line can
  // be shorter than 52. "ab", CR LF, "cd" use 6 bytes, which leaves room for 46 of the e's, and
  // the line has 50 characters. A two-byte character is not split: when its lead byte would be the
  // 52nd, the line stops at 51 and the next one starts with the whole character.
  for (const auto& c : cases) {
    TempDir dir;
    PageLines page = PageOf(dir, TextItem::English, c.file);
    EXPECT_EQ(page[0], c.line1) << c.name;
    EXPECT_EQ(page[1], c.line2) << c.name;
  }
}

TEST(TestText, TheTextWrapsBeforeTheLast51Bytes) {
  TempDir dir;
  // 3 chunks and 40 bytes: the fourth line starts again at the beginning.
  std::string file =
      std::string(52, 'a') + std::string(52, 'b') + std::string(52, 'c') + std::string(40, 'd');
  PageLines page = PageOf(dir, TextItem::English, file);
  EXPECT_EQ(page[2], std::string(52, 'c'));
  // After three chunks, 156 of the 196 bytes are used; the 40 left cannot fill a chunk, so they
  // are skipped.
  EXPECT_EQ(page[3], std::string(52, 'a'));
}

// A lesson is read once, from its start, to its end; short last lines do not send it back.
TEST(TestText, ALessonEndsAtItsEndInsteadOfStartingOver) {
  TempDir dir;
  TestText text(dir.Slashed(), Lowest);
  text.Tick(TextItem::Course);
  const std::string short1 = G("工人"), short2 = G("我");
  // Fourteen lines make exactly two pages: short1 is the last line of the first and short2 the
  // first line of the second, so a short line falls on each side of the page break.
  text.SetDrillText(Lines(G("的一"), 6) + short1 + "\r\n" + short2 + "\r\n" + Lines(G("是"), 6));
  EXPECT_EQ(text.OpenTestText(), G("课程"));
  EXPECT_FALSE(text.TextEnded());
  PageLines first = text.ReadPage();
  EXPECT_EQ(first[0], G("的一"));
  EXPECT_EQ(first[6], short1);
  EXPECT_FALSE(text.TextEnded());
  PageLines second = text.ReadPage();
  EXPECT_EQ(second[0], short2);
  EXPECT_EQ(second[6], G("是"));
  EXPECT_TRUE(text.TextEnded());
  text.Tick(TextItem::Chinese1);
  EXPECT_FALSE(text.TextEnded()) << "only a lesson ends at its text's end";
}

// The made texts (the drill, the lessons) never become the text the settings keep: the one ticked
// before them is.
TEST(TestText, TheTextBeforeTheMadeOnesIsKept) {
  // The last tick that is not a made text wins, however many made ones follow or come before it.
  struct Case {
    std::vector<TextItem> ticks;
    TextItem before;
  } cases[] = {
      {{TextItem::Chinese2, TextItem::Course}, TextItem::Chinese2},
      {{TextItem::English, TextItem::Drill, TextItem::Course}, TextItem::English},
      {{TextItem::Custom, TextItem::Course, TextItem::Drill, TextItem::Course}, TextItem::Custom},
      {{TextItem::Course, TextItem::Chinese2, TextItem::Drill}, TextItem::Chinese2},
  };
  TempDir dir;
  for (const Case& c : cases) {
    TestText text(dir.Slashed(), Lowest);
    for (TextItem item : c.ticks) text.Tick(item);
    EXPECT_EQ(text.BeforeDrill(), c.before) << static_cast<int>(c.ticks.front());
  }
}

TEST(TestText, ChineseLinesAreFileLinesWithoutTrailingSpaces) {
  TempDir dir;
  std::string file;
  for (int i = 0; i < 9; ++i) file += G("第") + std::to_string(i) + G("行文字") + "  \r\n";
  file += std::string(60, ' ');  // enough after the last line that no line wraps early
  PageLines page = PageOf(dir, TextItem::Chinese1, file);
  EXPECT_EQ(page[0], G("第") + "0" + G("行文字"));
  EXPECT_EQ(page[6], G("第") + "6" + G("行文字"));
}

TEST(TestText, AChineseTestStartsAtALineStartAndEnglishAnywhere) {
  TempDir dir;
  std::string chinese, english;
  for (int i = 0; i < 200; ++i)
    chinese += G("一二三四五六七八九十") + std::to_string(i % 10) + "\r\n";
  for (int i = 0; i < 200; ++i) english += "word" + std::to_string(i % 10) + " ";
  dir.Write("dj.ktq", chinese);
  dir.Write("english.ktq", english);
  for (int r1 : {0, 7, 49}) {
    for (int r2 : {1, 50, 99}) {
      // The two draws are told apart by their lower bound: the one from 0 gives r1, the other r2.
      auto random = [&](int lo, int) { return lo == 0 ? r1 : r2; };
      TestText c(dir.Slashed(), random);
      c.Tick(TextItem::Chinese1);
      EXPECT_EQ(c.OpenTestText(), G("中文一"));
      std::int64_t pos = files::Position(c.File());
      // The offset drawn can fall in the middle of a line or of a two-byte character, so a Chinese
      // start has to be the file's beginning or the byte after a line feed.
      EXPECT_TRUE(pos == 0 || chinese[pos - 1] == '\n') << r1 << "/" << r2;
      TestText e(dir.Slashed(), random);
      e.Tick(TextItem::English);
      EXPECT_EQ(e.OpenTestText(), G("英文"));
      std::int64_t length = english.size();
      // r1 picks a fiftieth of the file and r2 a ninety-ninth part within it, in integer division.
      // With 1200 bytes, r1 = 7 and r2 = 50 give 168 + 12 = 180.
      EXPECT_EQ(files::Position(e.File()), r1 * length / 50 + r2 * length / 50 / 99);
    }
  }
}

TEST(TestText, AnOpenFileGoesOnFromWhereItStood) {
  TempDir dir;
  dir.Write("english.ktq", std::string(52, 'a') + std::string(52, 'b') + std::string(200, 'c'));
  TestText text(dir.Slashed(), Lowest);
  text.Tick(TextItem::English);
  text.OpenTestText();
  files::Handle first = text.File();
  EXPECT_EQ(text.OpenTestText(), "");  // kept: the kind stays as it is
  EXPECT_EQ(text.File(), first);
}

TEST(TestText, MissingFilesLeaveNoFile) {
  TempDir dir;
  TestText text(dir.Slashed(), Lowest);
  // Nothing is ticked yet, so this covers the item a new object starts with; its file is not in
  // the empty directory.
  text.OpenTestText();
  EXPECT_EQ(text.File(), 0);
  text.Tick(TextItem::Custom);
  text.SetCustomCaption(dir.Slashed() + "missing.txt");
  text.OpenTestText();
  EXPECT_EQ(text.File(), 0);
}

TEST(TestText, CustomUtf8TextIsReadAsGbk) {
  TempDir dir;
  std::string path = dir.Write("mine.txt", "你好，世界\nhello\n");
  TestText text(dir.Slashed(), Lowest);
  text.SetCustomCaption(path);
  ASSERT_TRUE(text.OpenCustomFile());
  text.Tick(TextItem::Custom);
  EXPECT_FALSE(text.OpenFileIsBlank());
  files::Seek(text.File(), 0);
  // Custom text is cut by bytes like the English text, not by file lines, so the line feed drops
  // out and "hello" joins the first line.
  EXPECT_EQ(text.ReadPage()[0], G("你好，世界") + "hello");
  // A GBK file is taken as it is.
  EXPECT_EQ(CustomTextToGbk(G("你好")), G("你好"));
}

TEST(TestText, CustomBytesAreReadWithoutAFile) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string line1;
  } cases[] = {
      {"UTF-8 becomes GBK", "你好\r\nab", G("你好") + "ab"},
      {"GBK stays as it is", G("中文") + " x", G("中文") + " x"},
      {"not UTF-8 and not GBK is taken as bytes", "\xFF\xFFq", "\xFF\xFFq"},
  };
  for (const auto& c : cases) {
    // The directory does not exist, so the text can come from nowhere but the bytes given.
    TestText text("/nonexistent/", Lowest);
    text.Tick(TextItem::Custom);
    ASSERT_TRUE(text.OpenCustomBytes(c.bytes)) << c.name;
    EXPECT_EQ(text.ReadPage()[0], c.line1) << c.name;
  }
}

TEST(TestText, BlankCustomFileIsRecognised) {
  TempDir dir;
  TestText text(dir.Slashed(), Lowest);
  text.SetCustomCaption(dir.Write("blank.txt", "  \r\n \r\n"));
  // Opening a blank file succeeds; blankness is a separate question the caller has to ask.
  ASSERT_TRUE(text.OpenCustomFile());
  EXPECT_TRUE(text.OpenFileIsBlank());
}

}  // namespace
