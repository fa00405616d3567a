#include "platform/sdl_sound.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cstdio>

namespace {
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// The mixer and its forty-odd decoder libraries are loaded on the first sound, not at start-up:
// most sessions start long before anything plays, and some never play at all.
struct MixerApi {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_RWFromConstMem) RWFromConstMem;
  decltype(&SDL_GetError) GetError;
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_SetSoundFonts) SetSoundFonts;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_LoadMUS) LoadMUS;
  decltype(&Mix_LoadMUS_RW) LoadMUS_RW;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_PlayingMusic) PlayingMusic;
};

template <typename F>
bool Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// Null when the library or one of its functions is missing: the program then stays silent.
const MixerApi* Mixer() {
  static const MixerApi* api = []() -> const MixerApi* {
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static MixerApi m;
    bool ok =
        Bind(library, "SDL_SetHint", m.SetHint) &&
        Bind(library, "SDL_InitSubSystem", m.InitSubSystem) &&
        Bind(library, "SDL_QuitSubSystem", m.QuitSubSystem) &&
        Bind(library, "SDL_RWFromConstMem", m.RWFromConstMem) &&
        Bind(library, "SDL_GetError", m.GetError) && Bind(library, "Mix_Init", m.Init) &&
        Bind(library, "Mix_Quit", m.Quit) && Bind(library, "Mix_SetSoundFonts", m.SetSoundFonts) &&
        Bind(library, "Mix_OpenAudio", m.OpenAudio) &&
        Bind(library, "Mix_CloseAudio", m.CloseAudio) &&
        Bind(library, "Mix_AllocateChannels", m.AllocateChannels) &&
        Bind(library, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
        Bind(library, "Mix_FreeChunk", m.FreeChunk) &&
        Bind(library, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
        Bind(library, "Mix_HaltChannel", m.HaltChannel) &&
        Bind(library, "Mix_LoadMUS", m.LoadMUS) && Bind(library, "Mix_LoadMUS_RW", m.LoadMUS_RW) &&
        Bind(library, "Mix_FreeMusic", m.FreeMusic) &&
        Bind(library, "Mix_PlayMusic", m.PlayMusic) &&
        Bind(library, "Mix_HaltMusic", m.HaltMusic) &&
        Bind(library, "Mix_PlayingMusic", m.PlayingMusic);
    return ok ? &m : nullptr;
  }();
  return api;
}

// A sound that cannot be decoded stays silent; the reason goes to standard error.
void ReportUnplayable(const MixerApi* mix, const std::string& what) {
  std::fprintf(stderr, "mosuo: cannot play %s: %s\n", what.c_str(), mix->GetError());
}

bool LooksLikeWave(const std::string& bytes) {
  return bytes.size() > 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}
}  // namespace

SdlSound::~SdlSound() {
  const MixerApi* mix = Mixer();
  if (!opened_) return;
  Stop();
  mix->Quit();
  mix->QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::EnsureOpen() {
  if (failed_) return false;
  const MixerApi* mix = Mixer();
  if (!opened_) {
    if (!mix) {
      failed_ = true;
      return false;
    }
    // SDL would otherwise take SIGINT and SIGTERM for itself, and the program would not end on
    // them.
    mix->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (mix->InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failed_ = true;
      return false;
    }
    mix->Init(MIX_INIT_MID | MIX_INIT_MP3);
    mix->SetSoundFonts(kSoundFont);
    opened_ = true;
  }
  if (deviceOpen_) return true;
  if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    ReportUnplayable(mix, "anything: the audio device does not open");
    failed_ = true;
    return false;
  }
  mix->AllocateChannels(8);
  deviceOpen_ = true;
  return true;
}

void SdlSound::CloseDevice() {
  if (!deviceOpen_) return;
  const MixerApi* mix = Mixer();
  mix->HaltChannel(-1);
  // A clip is decoded for the device it was loaded on: the next device gets it anew.
  if (lastClip_) mix->FreeChunk(lastClip_);
  lastClip_ = nullptr;
  lastClipSource_ = nullptr;
  mix->CloseAudio();
  deviceOpen_ = false;
}

void SdlSound::Rest() {
  if (music_ && Mixer()->PlayingMusic()) return;
  Stop();  // what is left is a tune that played to its end, or clicks
}

void SdlSound::FreeMusic() {
  const MixerApi* mix = Mixer();
  if (music_) mix->FreeMusic(music_);
  music_ = nullptr;
}

void SdlSound::PlayBytes(const std::string& bytes, bool loop) {
  const MixerApi* mix = Mixer();
  if (bytes.empty() || !EnsureOpen()) return;
  if (LooksLikeWave(bytes)) {
    // Key clicks arrive with every keystroke: decode a clip once and replay it.
    if (lastClipSource_ != &bytes || !lastClip_) {
      if (lastClip_) {
        mix->HaltChannel(-1);
        mix->FreeChunk(lastClip_);
      }
      lastClip_ =
          mix->LoadWAV_RW(mix->RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
      lastClipSource_ = &bytes;
    }
    if (lastClip_) mix->PlayChannelTimed(-1, lastClip_, loop ? -1 : 0, -1);
    return;
  }
  mix->HaltMusic();
  FreeMusic();
  musicBytes_ = bytes;
  music_ = mix->LoadMUS_RW(
      mix->RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1);
  if (!music_) return ReportUnplayable(mix, "the built-in music");
  mix->PlayMusic(music_, loop ? -1 : 1);
}

void SdlSound::PlayFile(const std::string& path, int repeat) {
  const MixerApi* mix = Mixer();
  if (!EnsureOpen()) return;
  mix->HaltMusic();
  FreeMusic();
  music_ = mix->LoadMUS(path.c_str());
  if (!music_) return ReportUnplayable(mix, path);
  mix->PlayMusic(music_, repeat < 0 ? -1 : repeat);
}

void SdlSound::Stop() {
  const MixerApi* mix = Mixer();
  if (!deviceOpen_) return;
  mix->HaltChannel(-1);
  mix->HaltMusic();
  // A MIDI tune holds a whole synthesiser and its soundfont: nothing is kept for a tune that
  // no longer plays.
  FreeMusic();
  std::string().swap(musicBytes_);
  CloseDevice();
#ifdef __GLIBC__
  malloc_trim(0);  // the synthesiser's many small blocks would otherwise stay with the process
#endif
}
