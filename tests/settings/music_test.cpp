/*
 * Checks which player a music choice goes to and how the on/off switch starts and stops playback.
 * Each test gives Music a RecordingSound that writes to a local log, so calls are compared as
 * text. Choices go in as GBK, while the log holds UTF-8. The tune comes from a callback, so the
 * second test can count how often it is asked for.
 */
#include "settings/music.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "tests/support/gbk_text.h"
#include "tests/support/recording_sound.h"

namespace {

TEST(Music, EachChoiceGoesToItsPlayer) {
  struct Case {
    const char* choice;
    Music::Route route;
    const char* played;
  };
  // Only the exact text "默认" means the built-in tune; "默认.mid" is a path like the others. An empty
  // choice goes to the sound player with an empty path, hence the two spaces in "play  -1".
  const Case cases[] = {
      {"默认", Music::Route::DefaultTune, "play tune loop"},
      {"/音乐/歌.MP3", Music::Route::Mp3Player, "play /音乐/歌.MP3 -1"},
      {"/音乐/歌.mp3", Music::Route::Mp3Player, "play /音乐/歌.mp3 -1"},
      {"/a/track3", Music::Route::Mp3Player, "play /a/track3 -1"},  // the last character decides
      {"/音乐/曲.Mid", Music::Route::SoundPlayer, "play /音乐/曲.Mid -1"},
      {"/音乐/曲.Wav", Music::Route::SoundPlayer, "play /音乐/曲.Wav -1"},
      {"默认.mid", Music::Route::SoundPlayer, "play 默认.mid -1"},
      {"", Music::Route::SoundPlayer, "play  -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    std::vector<std::string> log;
    RecordingSound sound(log);
    const std::string tune = "MThd";
    Music music(sound, [&]() -> const std::string& { return tune; });
    EXPECT_EQ(Music::RouteOf(G(c.choice)), c.route);
    music.Play(G(c.choice));  // GBK inside, a UTF-8 path for the player
    EXPECT_EQ(log, std::vector<std::string>{c.played});
  }
}

TEST(Music, ToggleSwitchesAndPlaysOrStops) {
  std::vector<std::string> log;
  RecordingSound sound(log);
  int tuneAsked = 0;
  const std::string tune = "MThd";
  std::vector<bool> marks;
  Music music(
      sound,
      [&]() -> const std::string& {
        ++tuneAsked;
        return tune;
      },
      [&](bool on) { marks.push_back(on); });
  // Choosing a file neither plays it nor turns the switch on.
  music.SetFile(G("/m/a.Mid"));
  EXPECT_FALSE(music.On());
  music.Toggle();  // on: plays, nothing stopped first
  music.Toggle();  // off: stops
  music.SetFile(G("默认"));
  EXPECT_EQ(tuneAsked, 0);  // the tune is read only when it plays
  music.Toggle();
  EXPECT_EQ(tuneAsked, 1);
  EXPECT_TRUE(music.On());
  EXPECT_EQ(log, (std::vector<std::string>{"play /m/a.Mid -1", "stop", "play tune loop"}));
  EXPECT_EQ(marks, (std::vector<bool>{true, false, true}));
  music.Stop();  // stops the sound; the switch stays on
  EXPECT_TRUE(music.On());
  EXPECT_EQ(log.back(), "stop");
}

}  // namespace
