// Every window the program builds stands as the program image describes it: the window's title,
// and each control the description names at its place, with its size and caption; an unnamed
// control with a caption must be found by caption at its place. Places nest as in the description
// (a control's place is relative to the control that holds it). A window built later joins the
// table at the bottom.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocumentFragment>
#include <functional>
#include <map>
#include <memory>

#include "accounts/login_window.h"
#include "accounts/profile_editor.h"
#include "accounts/user_edit_window.h"
#include "accounts/user_store.h"
#include "app/main_window.h"
#include "data/image/description.h"
#include "data/image/description_controls.h"
#include "data/image/description_lines.h"
#include "ime/code_lookup_window.h"
#include "ime/punctuation.h"
#include "ime/table_file.h"
#include "platform/files.h"
#include "records/history_window.h"
#include "records/record_file.h"
#include "tests/settings/settings_window_fixture.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/gbk_text.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/silent_sound.h"
#include "tests/support/temp_dir.h"

namespace {

using image::ControlType;

const std::string kFolder = MOSUO_SOURCE_DIR "/data/image/";

// One control of the image with the name its description line gives it.
struct Described {
  std::string name;  // "-" for none
  ControlType type;
  image::Control control;
  QPoint place;  // relative to the window, through the controls that hold it
};

struct DescribedWindow {
  std::string title;
  std::vector<Described> controls;
};

std::string Caption(const image::Control& control) {
  const image::Property* caption = image::FindProperty(control, image::property::kCaption);
  return caption ? gbk::ToUtf8(caption->value) : std::string();
}

// The image built from the shipped description, with the control names read from its lines (the
// image keeps only ids; the lines give the controls in the same order).
std::map<std::string, DescribedWindow> DescribedWindows() {
  const std::string text = files::ReadWhole(kFolder + "program.desc").value_or("");
  const image_description::Sources sources{
      [](const std::string& path) { return files::ReadWhole(kFolder + path); },
      [](std::string_view name) -> std::optional<std::string> {
        if (name == "punctuationTable") return std::string(PunctuationTableText());
        return std::nullopt;
      }};
  auto parsed = image_description::ParseDescription(text, sources);
  EXPECT_TRUE(parsed.Ok()) << parsed.Error().message;
  if (!parsed.Ok()) return {};

  std::map<std::string, std::vector<std::string>> names;  // window → control names in order
  std::string error, window;
  for (const auto& line : image_description::SplitLines(text, error)) {
    const auto& t = line.tokens;
    if (line.indent == 0 && t.size() > 1 && t[0].value == "window") window = t[1].value;
    const bool control = line.indent > 0 && t.size() > 1 && !t[0].quoted &&
                         image_description::ControlKind(t[0].value).has_value();
    if (line.indent == 0 && t[0].value != "window") window.clear();
    if (control && !window.empty()) names[window].push_back(t[1].value);
  }

  std::map<std::string, DescribedWindow> windows;
  for (const image::Window& w : parsed.Value().resources.windows) {
    DescribedWindow& described = windows[w.name];
    std::map<image::ObjectId, QPoint> placeOf;
    const std::vector<std::string>& controlNames = names[w.name];
    for (const image::Element& e : w.elements) {
      if (e.type == ControlType::MenuItem) continue;
      const auto& control = std::get<image::Control>(e.body);
      if (e.type == ControlType::Window) {
        described.title = Caption(control);
        continue;
      }
      const QPoint place =
          placeOf[control.parent] + QPoint(control.left, control.top);  // 0 = the window
      placeOf[e.id] = place;
      const std::size_t index = described.controls.size();
      described.controls.push_back(
          {index < controlNames.size() ? controlNames[index] : "?", e.type, control, place});
    }
    EXPECT_EQ(described.controls.size(), controlNames.size()) << w.name;
  }
  return windows;
}

// What the control shows as its caption: a link's text without its markup, and for a control
// that draws no text of its own (a colour picker) the caption it gives assistive tools.
QString LiveCaption(const QWidget* widget) {
  QString text;
  if (auto* label = qobject_cast<const QLabel*>(widget)) {
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    text = rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
  } else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
    text = button->text();
  else if (auto* edit = qobject_cast<const QLineEdit*>(widget))
    text = edit->text();
  else if (auto* group = qobject_cast<const QGroupBox*>(widget))
    text = group->title();
  return text.isEmpty() ? widget->accessibleName() : text;
}

// Described controls the program keeps as data, not as widgets.
bool KeptAsData(const std::string& window, const std::string& control) {
  return window == "MainWindow" && control == "currentLineBox";  // the line being typed
}

bool IsWidget(ControlType type) {
  return type != ControlType::Timer && type != ControlType::OpenFileDialog;
}

// Every difference between the live window and its description, one a line.
std::vector<std::string> Differences(QWidget& window, const std::string& name,
                                     const DescribedWindow& described) {
  std::vector<std::string> out;
  // A window may add to its caption when it opens (the history window names its user).
  if (!window.windowTitle().toStdString().starts_with(described.title))
    out.push_back("title \"" + window.windowTitle().toStdString() + "\", described \"" +
                  described.title + "\"");
  const QList<QWidget*> all = window.findChildren<QWidget*>();
  for (const Described& d : described.controls) {
    if (!IsWidget(d.type) || KeptAsData(name, d.name)) continue;
    const std::string caption = Caption(d.control);
    const QRect expected(d.place, QSize(d.control.width, d.control.height));
    auto at = [&](const QWidget* w) { return w->mapTo(&window, QPoint(0, 0)); };
    auto where = [&](const QWidget* w) {
      const QPoint p = at(w);
      return std::to_string(p.x()) + "," + std::to_string(p.y()) + " " +
             std::to_string(w->width()) + "x" + std::to_string(w->height());
    };
    const std::string described_place =
        std::to_string(expected.x()) + "," + std::to_string(expected.y()) + " " +
        std::to_string(expected.width()) + "x" + std::to_string(expected.height());
    if (d.name == "-") {
      if (caption.empty()) continue;  // backgrounds and rules: nothing to find them by
      bool found = false;
      for (const QWidget* w : all)
        found = found || (LiveCaption(w).toStdString() == caption && at(w) == expected.topLeft());
      if (!found) out.push_back("no control \"" + caption + "\" at " + described_place);
      continue;
    }
    const QWidget* live = window.findChild<QWidget*>(QString::fromStdString(d.name));
    if (live == nullptr) {
      out.push_back(d.name + ": missing");
      continue;
    }
    // A combo box's described height is that of its open list.
    const bool combo = d.type == ControlType::ComboBox;
    const bool sized = d.control.width != 0 || d.control.height != 0;
    const bool sizeDiffers =
        combo ? live->width() != expected.width() : live->size() != expected.size();
    if (at(live) != expected.topLeft() || (sized && sizeDiffers))
      out.push_back(d.name + ": at " + where(live) + ", described " + described_place);
    if (!caption.empty() && LiveCaption(live).toStdString() != caption)
      out.push_back(d.name + ": caption \"" + LiveCaption(live).toStdString() + "\", described \"" +
                    caption + "\"");
  }
  return out;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

class WindowLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTinyCodeTable(dir_);
    for (const char* text : {"dj.ktq", "yy.ktq", "english.ktq"})
      dir_.Write(text, std::string(400, 'a'));
  }
  void Expect(QWidget& window, const std::string& name) {
    window.show();
    const auto found = described_.find(name);
    ASSERT_NE(found, described_.end()) << name;
    EXPECT_EQ(Lines(Differences(window, name, found->second)), "") << name;
  }

  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  SilentSound sound_;
  std::map<std::string, DescribedWindow> described_ = DescribedWindows();
};

TEST_F(WindowLayoutTest, LoginWindow) {
  accounts::UserStore store;
  accounts::LoginWindow window(store, dialogs_, clock_, accounts::Session{dir_.Slashed(), "", ""},
                               false, [](const accounts::Session&) {});
  Expect(window, "LoginWindow");
}

TEST_F(WindowLayoutTest, MainWindow) {
  MainWindow window(accounts::Session{dir_.Slashed(), G("默认用户"), G("无注册")},
                    MainWindowServices{clock_, dialogs_, sound_, [](int lo, int) { return lo; }});
  window.InitMainWindow();
  Expect(window, "MainWindow");
}

class NoLookupHost : public LookupHost {
 public:
  TypingView Typing() const override { return {}; }
  void FocusInputBox() override {}
};

TEST_F(WindowLayoutTest, CodeLookupWindow) {
  QWidget owner;
  TableFile tableFile;
  auto* window = new CodeLookupWindow(std::make_unique<NoLookupHost>(), dialogs_, &owner);
  window->InitLookupWindow(tableFile, dir_.Slashed() + "ktq.wb");
  Expect(*window, "CodeLookupWindow");
  delete window;
}

TEST_F(WindowLayoutTest, SettingsWindow) {
  std::vector<std::string> log;
  FakeHost host(log);
  RecordingSound sound(log);
  const std::string tune = "MThd";
  Music music(
      sound, [&tune]() -> const std::string& { return tune; }, [](bool) {});
  SettingsWindow window(
      SettingsWindow::Services{host, music, dialogs_, dir_.Slashed(), QPixmap(), QPixmap(),
                               [](Rgb, QWidget*) { return std::nullopt; }},
      0);
  Expect(window, "SettingsWindow");
}

TEST_F(WindowLayoutTest, HistoryWindow) {
  files::Handle recordFile = records::OpenRecordFile(dir_.Slashed(), "amber", dialogs_);
  {
    records::HistoryWindow window(recordFile, "amber", "2026-01-01");
    Expect(window, "HistoryWindow");
  }
  files::Close(recordFile);
}

TEST_F(WindowLayoutTest, UserEditWindow) {
  accounts::UserStore store;
  ASSERT_TRUE(store.Create(dir_.File("yh.ktq")));
  ASSERT_TRUE(store.Open(dir_.File("yh.ktq")));
  std::string user = "amber";
  files::Handle recordFile = 0;
  accounts::ProfileEditor editor(store, dir_.Slashed(), user, recordFile);
  accounts::UserEditWindow window(editor, dialogs_, {[] { return false; }, [](bool) {}, [] {}});
  Expect(window, "UserEditWindow");
}

}  // namespace
