/*
 * Checks the byte format that Encode writes and Reader parses back. Bytes go in through Feed in
 * pieces of any size, and Next is called until it returns nothing. That result means either that a
 * message is incomplete or that the input is bad, and Error tells the two apart: it is empty while
 * the reader merely waits.
 */
#include "platform/music_protocol.h"

#include <gtest/gtest.h>

namespace {

using music_protocol::Message;
using music_protocol::Reader;
using music_protocol::Verb;

// Every message comes out as it went in, however the pipe cuts the bytes: here at every place.
TEST(MusicProtocol, MessagesSurviveAnyCutOfTheStream) {
  // The length 10 is given because a plain literal would end at the first NUL, after four bytes.
  const std::vector<Message> messages = {
      {Verb::Tune, 1, std::string("MThd\0\0\0\x06\n\n", 10)},  // NULs and line ends inside
      {Verb::File, -1, "/音乐/曲 1.mid"},
      {Verb::Clip, 0, "RIFF....WAVE"},
      {Verb::File, 3, ""},
  };
  std::string stream;
  for (const Message& m : messages) stream += music_protocol::Encode(m);
  // Both ends count: at 0 and at stream.size() one of the two feeds is empty.
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    Reader reader;
    std::vector<Message> got;
    reader.Feed(std::string_view(stream).substr(0, cut));
    while (auto m = reader.Next()) got.push_back(*m);
    reader.Feed(std::string_view(stream).substr(cut));
    while (auto m = reader.Next()) got.push_back(*m);
    EXPECT_EQ(got, messages);
    EXPECT_EQ(reader.Error(), "");
  }
}

TEST(MusicProtocol, InputThatIsNoMessageIsAnErrorAndNothingMore) {
  struct Case {
    const char* what;
    std::string input;
  };
  // The last field counts payload bytes, 4 for MThd. The oversized length comes without payload,
  // so the header alone must be refused.
  const Case cases[] = {
      {"unknown verb", "play 1 4\nMThd"},
      {"two fields", "tune 4\nMThd"},
      {"number not a number", "tune x 4\nMThd"},
      {"negative length", "tune 1 -4\nMThd"},
      {"length with a tail", "tune 1 4z\nMThd"},
      {"length past the limit", "tune 1 " + std::to_string(music_protocol::kMaxPayload + 1) + "\n"},
      {"header that never ends", std::string(100, 'a')},
      {"empty line", "\ntune 1 4\nMThd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reader reader;
    reader.Feed(c.input);
    EXPECT_EQ(reader.Next(), std::nullopt);
    EXPECT_NE(reader.Error(), "");
    // A well-formed message must not revive a reader that has failed.
    reader.Feed(music_protocol::Encode({Verb::Clip, 0, "RIFF"}));
    EXPECT_EQ(reader.Next(), std::nullopt) << "a reader that lost its place took more";
  }
}

// A long payload that is still on its way is waited for, not cut.
TEST(MusicProtocol, APayloadIsWaitedForUntilWhole) {
  const std::string tune(200000, 'x');
  const std::string stream = music_protocol::Encode({Verb::Tune, 1, tune});
  Reader reader;
  // Holds back one byte, leaving 199,999 of the payload's 200,000.
  reader.Feed(std::string_view(stream).substr(0, stream.size() - 1));
  EXPECT_EQ(reader.Next(), std::nullopt);
  EXPECT_EQ(reader.Error(), "");
  reader.Feed(std::string_view(stream).substr(stream.size() - 1));
  const auto message = reader.Next();
  // Stops here if empty, since the next line dereferences it.
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->payload, tune);
}

}  // namespace
