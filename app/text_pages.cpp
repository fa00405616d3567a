#include "app/text_pages.h"

#include <cstdlib>

#include "platform/gbk.h"

namespace {
constexpr const char* kCustomCaption = "\xD7\xD4\xD6\xFA\xB2\xCD";  // 自助餐
}

TestText::TestText(std::string appDir, RandomInt random)
    : appDir_(std::move(appDir)), random_(std::move(random)), customCaption_(kCustomCaption) {}

TestText::~TestText() {
  CloseTestFile();
}

std::string TestText::BuiltInFileName(TextItem item) {
  switch (item) {
    case TextItem::Chinese1:
      return "dj.ktq";
    case TextItem::Chinese2:
      return "yy.ktq";
    default:
      return "english.ktq";
  }
}

std::string TestText::KindOf(TextItem item) {
  switch (item) {
    case TextItem::Chinese1:
      return "\xD6\xD0\xCE\xC4\xD2\xBB";  // 中文一
    case TextItem::Chinese2:
      return "\xD6\xD0\xCE\xC4\xB6\xFE";  // 中文二
    case TextItem::English:
      return "\xD3\xA2\xCE\xC4";  // 英文
    case TextItem::Custom:
      return kCustomCaption;
    case TextItem::Drill:
      return "\xC8\xF5\xD7\xD6";  // 弱字
    case TextItem::Course:
      return "\xBF\xCE\xB3\xCC";  // 课程
    case TextItem::None:
      break;
  }
  return "";
}

std::string TestText::CustomPath() const {
  // Until a file is chosen the caption is the item's own name, which names no file.
  return customCaption_ == kCustomCaption ? std::string() : customCaption_;
}

void TestText::CloseTestFile() {
  files::Close(testFile_);
  testFile_ = 0;
}

std::string TestText::OpenTestText() {
  std::string kind;
  if (Made(ticked_)) {
    if (testFile_ < 1) {
      testFile_ = files::OpenBytes(drillText_);
      kind = KindOf(ticked_);
    }
    return kind;  // the weakest characters, a lesson's first items, come first: no random start
  }
  if (testFile_ < 1) {
    if (ticked_ != TextItem::Custom) {
      TextItem builtIn = ticked_ == TextItem::Chinese1 || ticked_ == TextItem::Chinese2
                             ? ticked_
                             : TextItem::English;
      testFile_ = files::Open(appDir_ + BuiltInFileName(builtIn), files::OpenMode::Read);
      kind = KindOf(builtIn);
    } else {
      OpenCustomFile();
    }
  }
  if (testFile_ == 0) return kind;
  if (ticked_ != TextItem::Custom) PositionAtRandom();
  return kind;
}

void TestText::PositionAtRandom() {
  const std::int64_t length = files::Length(testFile_);
  const std::int64_t r1 = random_(0, 49), r2 = random_(1, 99);
  files::Seek(testFile_, r1 * length / 50 + r2 * length / 50 / 99);
  // A Chinese page begins at a line start; English may begin inside a word.
  if (ticked_ != TextItem::English) files::ReadLine(testFile_);
}

std::string CustomTextToGbk(const std::string& bytes) {
  bool ascii = true;
  for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii || !gbk::IsValidUtf8(bytes)) return bytes;
  return gbk::FromUtf8(bytes);
}

bool TestText::OpenCustomFile() {
  CloseTestFile();
  auto bytes = files::ReadWhole(CustomPath());
  return bytes && OpenCustomBytes(*bytes);
}

bool TestText::OpenCustomBytes(const std::string& bytes) {
  // Read into memory whole anyway to tell UTF-8 from GBK, so the text is kept there.
  AdoptFile(files::OpenBytes(CustomTextToGbk(bytes)));
  return testFile_ != 0;
}

void TestText::AdoptFile(files::Handle file) {
  CloseTestFile();
  testFile_ = file;
}

bool TestText::OpenFileIsBlank() {
  files::Seek(testFile_, 0);
  while (true) {
    std::string block = files::Read(testFile_, 4096);
    if (block.empty()) return true;
    for (char c : block)
      if (c != ' ' && c != '\r' && c != '\n') {
        files::SeekToEnd(testFile_);
        return false;
      }
  }
}

bool TestText::NothingToType() {
  const std::int64_t at = files::Position(testFile_);
  const bool blank = OpenFileIsBlank();
  files::Seek(testFile_, at);
  return blank;
}

std::string TestText::ReadChunk() {
  const std::int64_t start = files::Position(testFile_);
  std::string chunk = files::Read(testFile_, kChunkBytes);
  chunk.resize(gbk::WholeCharPrefix(chunk, kChunkBytes));
  files::Seek(testFile_, start + static_cast<std::int64_t>(chunk.size()));
  chunk = gbk::ReplaceAll(chunk, "\r\n", "");
  chunk = std::string(gbk::TrimRight(chunk));
  chunk = gbk::ReplaceAll(chunk, "\n", "");
  return gbk::ReplaceAll(chunk, "\r", "");
}

bool TestText::TextEnded() const {
  return ticked_ == TextItem::Course && testFile_ > 0 &&
         files::Position(testFile_) >= files::Length(testFile_);
}

PageLines TestText::ReadPage() {
  PageLines lines;
  for (auto& line : lines) {
    // Fewer than 52 bytes left: wrap to the start, so no line begins in the last 51 bytes. A
    // lesson is typed once, to its end.
    if (ticked_ != TextItem::Course &&
        files::Position(testFile_) >
            files::Length(testFile_) - static_cast<std::int64_t>(kChunkBytes))
      files::Seek(testFile_, 0);
    if (Chunked())
      line = ReadChunk();
    else
      line = std::string(gbk::TrimRight(files::ReadLine(testFile_).value_or("")));
  }
  return lines;
}
