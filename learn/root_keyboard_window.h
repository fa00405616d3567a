#pragma once
// RootKeyboardWindow ("五笔字根"): the Wubi 86 root chart on a keyboard, docked below MainWindow.
// During a Chinese test it lights the keys of the next character when the learner hesitates
// (and a moment after a wrong character); its heat view colours the keys by the learner's errors.
// It hears the typing run as a TypingRecorder. Create it with new, owned by MainWindow; it deletes
// itself when closed.

#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ime/code_table.h"
#include "ime/typing_recorder.h"
#include "learn/key_hint.h"
#include "learn/root_chart.h"

class QComboBox;
class QPushButton;
class RootKeyboardView;

// What the window needs from its owner besides the owner's place on the screen.
class RootKeyboardHost {
 public:
  virtual ~RootKeyboardHost() = default;
  // The next character (GBK) of a running Chinese test; empty when none runs.
  virtual std::string NextChar() const = 0;
  // The GBK text of the test page on show; empty when no Chinese test runs.
  virtual std::string PageText() const = 0;
  virtual const CodeTable& Table() const = 0;
  // The user's per-test detail file, and the record lines of the tests it may hold.
  virtual std::string DetailPath() const = 0;
  virtual std::vector<std::string> RecordLines() const = 0;
};

class RootKeyboardWindow : public QWidget, public TypingRecorder {
  Q_OBJECT
 public:
  static constexpr int kHintOff = -1;
  static constexpr int kDefaultHintDelayMs = 1500;
  // After a wrong character the next one lights this soon (sooner with a shorter delay).
  static constexpr int kWrongHintMs = 100;
  static constexpr const char* kHintDelaySetting = "hint_delay_ms";

  RootKeyboardWindow(std::unique_ptr<RootKeyboardHost> host, learn::RootChart chart,
                     QWidget* owner);
  ~RootKeyboardWindow() override;

  // Shows the window below its owner (now, or when the owner is shown).
  void ShowDocked();
  // The typing position or the test's state may have changed.
  void TypingMoved();
  // The hint delay is over: the next character's keys light.
  void HintDue();
  bool HintTimerActive() const { return hintTimer_.isActive(); }
  int HintTimerIntervalMs() const { return hintTimer_.interval(); }
  // kHintOff, 0 (at once) or a delay in milliseconds; kept in the user's detail file.
  int HintDelayMs() const { return hintDelayMs_; }
  void SetHintDelay(int ms);
  void HeatToggled();
  // Below the owner, or above it where the screen has no room below.
  void Dock();
  // Where Dock() puts the frame's corner, on the screen.
  QPoint DockPlace() const;

  const learn::RootChart& Chart() const { return chart_; }

  // TypingRecorder: the typing run's keys and characters.
  void KeyPressed(int ch) override;
  void CodeCommitted(std::string_view, std::string_view, bool) override {}
  void CharacterTyped(std::string_view typed, std::string_view expected, bool right) override;
  void CharacterRemoved() override {}

  RootKeyboardView* keyboardView;
  QPushButton* heatButton;
  QComboBox* hintDelayBox;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void MakeRoom();
  void LoadHintDelay();
  void Arm();
  void Light();
  void CacheHints();
  void Clear();
  void WriteTrace() const;

  std::unique_ptr<RootKeyboardHost> host_;
  learn::RootChart chart_;
  QTimer hintTimer_;
  int hintDelayMs_ = kDefaultHintDelayMs;
  std::string nextChar_;       // GBK; empty outside a Chinese test
  bool wrongPending_ = false;  // the last character was wrong: the next one lights soon
  bool showWithOwner_ = false;
  QPoint dockAsked_, landedWhenAsked_;  // the last dock place asked, and where the frame stood
  bool docking_ = false;
  std::map<std::string, std::optional<learn::KeyHint>, std::less<>> hints_;  // by character
  QString tracePath_;  // test hook: every change of the lit keys is appended here
};
