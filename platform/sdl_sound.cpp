#include "platform/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

bool LooksLikeWave(const std::string& bytes) {
  return bytes.size() > 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}
}  // namespace

SdlSound::~SdlSound() {
  if (!opened_) return;
  Stop();
  FreeMusic();
  if (lastClip_) Mix_FreeChunk(lastClip_);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::EnsureOpen() {
  if (opened_ || failed_) return opened_;
  // SDL would otherwise take SIGINT and SIGTERM for itself, and the program would not end on them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failed_ = true;
    return false;
  }
  Mix_Init(MIX_INIT_MID | MIX_INIT_MP3);
  Mix_SetSoundFonts(kSoundFont);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    failed_ = true;
    return false;
  }
  Mix_AllocateChannels(8);
  opened_ = true;
  return true;
}

void SdlSound::FreeMusic() {
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
}

void SdlSound::PlayBytes(const std::string& bytes, bool loop) {
  if (bytes.empty() || !EnsureOpen()) return;
  if (LooksLikeWave(bytes)) {
    // Key clicks arrive with every keystroke: decode a clip once and replay it.
    if (lastClipSource_ != &bytes || !lastClip_) {
      if (lastClip_) {
        Mix_HaltChannel(-1);
        Mix_FreeChunk(lastClip_);
      }
      lastClip_ =
          Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
      lastClipSource_ = &bytes;
    }
    if (lastClip_) Mix_PlayChannel(-1, lastClip_, loop ? -1 : 0);
    return;
  }
  Mix_HaltMusic();
  FreeMusic();
  musicBytes_ = bytes;
  music_ = Mix_LoadMUS_RW(
      SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1);
  if (music_) Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlSound::PlayFile(const std::string& path, int repeat) {
  if (!EnsureOpen()) return;
  Mix_HaltMusic();
  FreeMusic();
  music_ = Mix_LoadMUS(path.c_str());
  if (music_) Mix_PlayMusic(music_, repeat < 0 ? -1 : repeat);
}

void SdlSound::Stop() {
  if (!opened_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
}
