// Opens a filled history window on the current display, to look at the layout by eye:
//   records_history_preview [milliseconds before quitting]
#include <QApplication>
#include <QTimer>

#include <filesystem>

#include "platform/gbk.h"
#include "records/history_window.h"
#include "records/record_file.h"
#include "records/record_line.h"

namespace {

// Answers Cancel to whatever OpenRecordFile may ask, so the preview starts without a dialog in the
// way.
class NoQuestions : public Dialogs {
 public:
  Answer Message(const std::string&, int, const std::string&) override { return Answer::Cancel; }
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void Beep() override {}
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::string appDir = (std::filesystem::temp_directory_path() / "records-preview").string();
  // Clears what an earlier run left behind if it ended before the removal at the bottom; its old
  // lines would otherwise mix into the list.
  std::filesystem::remove_all(appDir);
  std::filesystem::create_directories(appDir);
  NoQuestions dialogs;
  std::string user = gbk::FromUtf8("默认用户");
  files::Handle recordFile = records::OpenRecordFile(appDir, user, dialogs);
  const char* kinds[] = {"中文一", "中文二", "英文", "自助餐"};
  // Varies each field with i so that the columns show short and long values: i = 13 gives 中文二,
  // 2分03秒, speed 121, count 452 and accuracy 93.
  for (int i = 0; i < 20; ++i) {
    std::string kind = gbk::FromUtf8(kinds[i % 4]);
    std::string time =
        std::to_string(1 + i % 12) + gbk::FromUtf8("分0" + std::to_string(i % 10) + "秒");
    records::AppendRecord(recordFile, records::FormatRecordLine({2001 + i, 8, 21, 14, 5, 9}, kind,
                                                                time, std::to_string(30 + 7 * i),
                                                                std::to_string(49 + 31 * i),
                                                                std::to_string(80 + i % 21)));
  }
  records::HistoryWindow window(recordFile, user, gbk::FromUtf8("无注册"));
  window.show();
  // Without an argument the window stays until it is closed by hand. Text that is no number reads
  // as 0 and quits as soon as the event loop runs.
  if (argc > 1) QTimer::singleShot(std::atoi(argv[1]), &app, &QApplication::quit);
  int result = app.exec();
  files::Close(recordFile);
  std::filesystem::remove_all(appDir);
  return result;
}
