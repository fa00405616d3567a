#pragma once
// The test texts and their pages: which file a test reads, where in it a test begins, and how the
// next page of seven lines is cut from it. Drawing the page is the window's part.

#include <array>
#include <functional>
#include <string>

#include "platform/files.h"

inline constexpr int kPageLines = 7;
inline constexpr std::size_t kChunkBytes = 52;

using PageLines = std::array<std::string, kPageLines>;

// None: the custom item was just unticked to open a newly chosen file. Drill: the weak-character
// drill, Course: a lesson of the course; both texts made for the learner and kept in memory.
enum class TextItem { Chinese1, Chinese2, English, Custom, None, Drill, Course };

// A whole number from lo to hi, both included.
using RandomInt = std::function<int(int lo, int hi)>;

class TestText {
 public:
  TestText(std::string appDir, RandomInt random);
  ~TestText();
  TestText(const TestText&) = delete;
  TestText& operator=(const TestText&) = delete;

  // The ticked item of the "测试文章" menu.
  TextItem Ticked() const { return ticked_; }
  void Tick(TextItem item) {
    if (Made(item) && !Made(ticked_)) beforeDrill_ = ticked_;
    ticked_ = item;
  }
  // The text that was ticked when the drill or the course was chosen.
  TextItem BeforeDrill() const { return beforeDrill_; }
  static bool Made(TextItem item) { return item == TextItem::Drill || item == TextItem::Course; }
  // The drill's or the lesson's text (GBK lines, CR LF after each); read like a built-in Chinese
  // text, from its start.
  void SetDrillText(std::string text) { drillText_ = std::move(text); }
  // A lesson was typed to the end of its text: it ends there instead of starting over.
  bool TextEnded() const;
  // Caption of the "自助餐" item: "自助餐" (GBK) until a file is chosen, then the file's path
  // (UTF-8).
  const std::string& CustomCaption() const { return customCaption_; }
  void SetCustomCaption(std::string caption) { customCaption_ = std::move(caption); }

  files::Handle File() const { return testFile_; }
  bool Chunked() const { return ticked_ == TextItem::English || ticked_ == TextItem::Custom; }

  // Makes sure a file of the ticked text is open and positioned where the test begins. Returns the
  // test kind to set for a newly opened built-in text (GBK), or "" when the kind stays as it is.
  std::string OpenTestText();
  // Opens the custom file in place of any open file; false when it cannot be opened.
  bool OpenCustomFile();
  // The same for a custom text's bytes (UTF-8 or GBK), kept in memory.
  bool OpenCustomBytes(const std::string& bytes);
  // Takes an open handle (a file or bytes) as the ticked text's file, in place of any open file.
  void AdoptFile(files::Handle file);
  // True when the open file holds nothing but spaces and line breaks. Reads to its end.
  bool OpenFileIsBlank();
  // The same, keeping the file's position.
  bool NothingToType();
  void CloseTestFile();

  // The next seven lines.
  PageLines ReadPage();

  static std::string BuiltInFileName(TextItem item);
  static std::string KindOf(TextItem item);  // GBK test kind of a built-in text

 private:
  void PositionAtRandom();
  std::string ReadChunk();
  std::string CustomPath() const;

  std::string appDir_;
  RandomInt random_;
  TextItem ticked_ = TextItem::Chinese1;
  TextItem beforeDrill_ = TextItem::Chinese1;
  std::string drillText_;
  std::string customCaption_;
  files::Handle testFile_ = 0;
};

// A text file chosen by the user may be UTF-8; the program works on GBK. Valid UTF-8 that is not
// plain ASCII is converted, anything else is taken as GBK already.
std::string CustomTextToGbk(const std::string& bytes);
