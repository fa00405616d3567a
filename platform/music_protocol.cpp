/*
 * Turns messages into bytes and cuts them out of a byte stream again. Encode puts header and
 * payload into one string; on the receiving side Feed appends to buffer_ and Next takes at most
 * one message off its front. A caller therefore repeats Next until it gives nothing, then asks
 * Error whether the input was bad or merely incomplete.
 */
#include "platform/music_protocol.h"

#include <charconv>
#include <cstdint>

namespace music_protocol {
namespace {

// In the order of Verb: Encode indexes this by the enumerator, and Next casts the index back.
constexpr std::string_view kVerbs[] = {"tune", "file", "clip"};
// "clip -1 67108864" and a little room: a longer line without a break is no header.
constexpr std::size_t kMaxHeader = 40;

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use and would take "12x" as 12; the check of
  // the end refuses it.
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string Encode(const Message& message) {
  std::string out(kVerbs[static_cast<int>(message.verb)]);
  out += ' ' + std::to_string(message.number) + ' ' + std::to_string(message.payload.size()) + '\n';
  out += message.payload;
  return out;
}

std::optional<Message> Reader::Next() {
  if (!error_.empty()) return std::nullopt;
  const std::size_t lineEnd = buffer_.find('\n');
  if (lineEnd == std::string::npos) {
    if (buffer_.size() > kMaxHeader) error_ = "a header line without an end";
    return std::nullopt;
  }
  const std::string_view header(buffer_.data(), lineEnd);
  const std::size_t first = header.find(' ');
  const std::size_t second = first == std::string_view::npos ? first : header.find(' ', first + 1);
  if (second == std::string_view::npos) {
    error_ = "a header of fewer than three fields";
    return std::nullopt;
  }
  Message message;
  const std::string_view verb = header.substr(0, first);
  std::size_t index = 0;
  while (index < std::size(kVerbs) && kVerbs[index] != verb) ++index;
  // Unsigned, so a minus sign is refused here, while message.number takes the -1 of an endless
  // repeat.
  std::uint64_t length = 0;
  if (index == std::size(kVerbs)) {
    error_ = "an unknown verb \"" + std::string(verb.substr(0, 8)) + "\"";
  } else if (!ParseNumber(header.substr(first + 1, second - first - 1), message.number)) {
    error_ = "a number that is not one";
  } else if (!ParseNumber(header.substr(second + 1), length) || length > kMaxPayload) {
    error_ = "a length that is not one or is too long";
  }
  if (!error_.empty()) return std::nullopt;
  // Nothing is consumed until the payload is whole, and the next call parses the header again:
  // "tune 1 5\n" with three bytes behind it gives 12 - 8 - 1 = 3, less than 5.
  if (buffer_.size() - lineEnd - 1 < length) return std::nullopt;
  message.verb = static_cast<Verb>(index);
  message.payload = buffer_.substr(lineEnd + 1, length);
  buffer_.erase(0, lineEnd + 1 + length);
  return message;
}

}  // namespace music_protocol
