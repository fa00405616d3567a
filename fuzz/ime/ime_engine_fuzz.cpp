// A random code table, well-formed or damaged, and a random run of keys through the engine.
// Besides the sanitizers, the engine's own invariants must hold after every key.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ime/wubi_engine.h"

namespace {

// One typed line after another, seven lines a page, like the window.
class FuzzHost : public ImeHost {
 public:
  explicit FuzzHost(std::size_t maxLength) : maxLength_(maxLength) {}

  std::string_view InputText() const override { return box_; }
  std::size_t InputMaxLength() const override { return maxLength_; }
  int TypingColumn() const override { return static_cast<int>(box_.size()); }
  int TypingLine() const override { return line_; }
  void InsertText(std::string_view text) override {
    box_ += text;
    if (box_.size() < maxLength_) return;
    lines_[line_] = box_;
    box_.clear();
    line_ = line_ == 6 ? 0 : line_ + 1;
  }
  void ReopenPreviousLine() override {
    if (line_ == 0) __builtin_trap();  // asked only past the first line
    --line_;
    box_ = lines_[line_];
  }
  void SetInputTail(std::string tail) override {
    if (tail.size() > 2) __builtin_trap();
  }
  bool KeyClickOn() const override { return true; }
  void PlayKeyClick() override {}
  void Beep() override {}
  void StatusChanged() override {}

  void Receive(int ch) {
    if (ch == 8 && !box_.empty()) box_.pop_back();
    if (ch >= 32 && ch < 256) InsertText(std::string(1, static_cast<char>(ch)));
    if (ch >= 256)
      InsertText(std::string{static_cast<char>(ch >> 8), static_cast<char>(ch & 0xFF)});
  }

 private:
  std::size_t maxLength_;
  std::string box_;
  std::string lines_[7];
  int line_ = 0;
};

// Entries in the table's own format, with lengths, letters and cuts that may be wrong.
std::string BuildTable(FuzzedDataProvider& data) {
  std::string table;
  int parts = data.ConsumeIntegralInRange(0, 28);
  for (int part = 0; part < parts; ++part) {
    if (part > 0) table += '#';
    char first = static_cast<char>('a' + part % 26);
    int entries = data.ConsumeIntegralInRange(0, 12);
    for (int e = 0; e < entries; ++e) {
      int codeLength = data.ConsumeIntegralInRange(0, 6);
      table += static_cast<char>(codeLength);
      for (int i = 0; i < codeLength; ++i)
        table += i == 0 ? first : static_cast<char>('a' + data.ConsumeIntegralInRange(0, 3));
      int wordLength = data.ConsumeIntegralInRange(0, 4);
      table += static_cast<char>(wordLength);
      for (int i = 0; i < 2 * wordLength; ++i)
        table += static_cast<char>(data.ConsumeIntegralInRange(0x81, 0xFE));
    }
  }
  if (data.ConsumeBool() && !table.empty())
    table.resize(data.ConsumeIntegralInRange<std::size_t>(0, table.size() - 1));
  return table;
}

void CheckInvariants(const WubiEngine& engine) {
  const ImeState& state = engine.State();
  const ImeStatus& status = engine.Status();
  if (state.codeLength < 0 || state.codeLength > 4) __builtin_trap();
  if (status.codeText.size() != static_cast<std::size_t>(state.codeLength)) __builtin_trap();
  if (state.candidateCount < 0 || state.candidateCount > 5) __builtin_trap();
  if ((state.doubleQuoteToggle | state.singleQuoteToggle) & ~2) __builtin_trap();
  for (const std::string& word : state.candidates)
    if (word.size() % 2 != 0) __builtin_trap();
}

// Key bytes: below 0x80 as they are, 0x80-0xDF letters a-d (to meet the table's codes),
// 0xE0-0xEF single high bytes, 0xF0-0xFC double-byte characters, 0xFD-0xFF the switches.
int NextKey(FuzzedDataProvider& data, WubiEngine& engine) {
  auto b = data.ConsumeIntegral<std::uint8_t>();
  if (b < 0x80) return b;
  if (b < 0xE0) return 'a' + b % 4;
  if (b < 0xF0) return 0x80 + (b & 0x0F) * 8;
  if (b < 0xFD) return 0xB0A1 + (b & 0x0F);
  if (b == 0xFD) engine.ShowStatusBar();
  if (b == 0xFE) engine.TogglePunctuationMode();
  if (b == 0xFF) engine.ToggleInputMode();
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  std::size_t maxLength = data.ConsumeIntegralInRange<std::size_t>(0, 60);
  std::string table = data.ConsumeBool() ? BuildTable(data) : data.ConsumeRandomLengthString(4096);
  FuzzHost host(maxLength);
  WubiEngine engine(host);
  engine.LoadCodeTable(CodeTable::FromBytes(table));
  while (data.remaining_bytes() > 0) {
    int ch = NextKey(data, engine);
    if (ch < 0) continue;
    if (engine.HandleInputChar(ch) != KeyAnswer::Consume) host.Receive(ch);
    CheckInvariants(engine);
  }
  return 0;
}
