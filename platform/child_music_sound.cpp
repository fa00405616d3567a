#include "platform/child_music_sound.h"

#include <unistd.h>

#include <QProcess>
#include <cstdio>

namespace {

constexpr int kStartWaitMs = 5000;

bool LooksLikeWave(const std::string& bytes) {
  return bytes.size() > 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

// As a tune that cannot play is reported: on standard error, and the program goes on silent.
void ReportNoMusic(const std::string& why) {
  std::fprintf(stderr, "mosuo: cannot play music: %s\n", why.c_str());
  std::fflush(stderr);
}

}  // namespace

ChildMusicSound::ChildMusicSound(Sound& clicks, std::string player)
    : clicks_(clicks), player_(std::move(player)) {}

ChildMusicSound::~ChildMusicSound() {
  EndPlayer();
}

bool ChildMusicSound::Running() {
  // A player that ended meanwhile is reaped and reported now, even before the event loop would.
  if (process_) process_->waitForFinished(0);
  return process_ != nullptr;
}

long long ChildMusicSound::PlayerId() {
  return Running() ? process_->processId() : 0;
}

bool ChildMusicSound::StartPlayer() {
  if (unavailable_) return false;
  clicks_.Stop();  // the player takes the device
  auto* process = new QProcess;
  process->setProgram(QString::fromStdString(player_));
  // The player checks that its parent is still this process once it has tied its life to it.
  process->setArguments({QString::number(::getpid())});
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  QObject::connect(process, &QProcess::finished, [this](int code, QProcess::ExitStatus status) {
    Ended(code, status == QProcess::CrashExit);
  });
  process->start();
  if (!process->waitForStarted(kStartWaitMs)) {
    ReportNoMusic("the music player " + player_ +
                  " does not start: " + process->errorString().toStdString());
    unavailable_ = true;
    process->disconnect();
    process->kill();
    process->waitForFinished(1000);
    delete process;
    return false;
  }
  process_ = process;
  return true;
}

void ChildMusicSound::Ended(int code, bool crashed) {
  QProcess* process = process_;
  process_ = nullptr;
  process->disconnect();
  process->deleteLater();  // it is in the middle of telling this
  if (stopping_) return;
  using music_protocol::PlayerStatus;
  if (crashed) {
    // On this platform the toolkit gives the signal's number as the code of a crash.
    ReportNoMusic("the music player ended by signal " + std::to_string(code));
  } else if (code == static_cast<int>(PlayerStatus::NoMusic)) {
    unavailable_ = true;  // it has said why
  } else if (code != static_cast<int>(PlayerStatus::Ended) &&
             code != static_cast<int>(PlayerStatus::Unplayable) &&
             code != static_cast<int>(PlayerStatus::BadInput)) {
    ReportNoMusic("the music player ended with status " + std::to_string(code));
  }
}

void ChildMusicSound::Send(const music_protocol::Message& message) {
  const std::string bytes = music_protocol::Encode(message);
  process_->write(bytes.data(), static_cast<qint64>(bytes.size()));
  process_->waitForBytesWritten(0);  // on its way now, not at the next turn of the event loop
}

void ChildMusicSound::EndPlayer() {
  if (!process_) return;
  stopping_ = true;
  QProcess* process = process_;
  process->closeWriteChannel();  // the stop
  if (!process->waitForFinished(kStopWaitMs)) {
    ReportNoMusic("the music player did not stop in time and was ended");
    process->kill();
    process->waitForFinished(1000);
  }
  if (process_) {  // still not reaped: the toolkit reaps it when it lets the process go
    process_->disconnect();
    process_->deleteLater();
    process_ = nullptr;
  }
  stopping_ = false;
}

void ChildMusicSound::PlayBytes(const std::string& bytes, bool loop) {
  if (bytes.empty()) return;
  if (LooksLikeWave(bytes)) {
    if (Running())
      Send({music_protocol::Verb::Clip, loop ? 1 : 0, bytes});
    else
      clicks_.PlayBytes(bytes, loop);
    return;
  }
  if (!Running() && !StartPlayer()) return;
  Send({music_protocol::Verb::Tune, loop ? 1 : 0, bytes});  // a tune that plays is replaced
}

void ChildMusicSound::PlayFile(const std::string& path, int repeat) {
  if (!Running() && !StartPlayer()) return;
  Send({music_protocol::Verb::File, repeat, path});
}

void ChildMusicSound::Stop() {
  EndPlayer();
  clicks_.Stop();
}

void ChildMusicSound::Prepare() {
  if (!Running()) clicks_.Prepare();
}

void ChildMusicSound::Rest() {
  // A tune that plays keeps its player; one that played to its end took the player with it.
  if (!Running()) clicks_.Rest();
}
