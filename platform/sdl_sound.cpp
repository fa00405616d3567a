#include "platform/sdl_sound.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr const char* kPatchLibrary = "libinstpatch-1.0.so.2";
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kDeviceSamples = 1024;

// SDL itself: loaded on the first sound and kept, as it is small beside the mixer.
struct SdlApi {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_RWFromConstMem) RWFromConstMem;
  decltype(&SDL_GetError) GetError;
  decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
  decltype(&SDL_FreeWAV) FreeWAV;
  decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
  decltype(&SDL_ConvertAudio) ConvertAudio;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&SDL_LockAudioDevice) LockAudioDevice;
  decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
  decltype(&SDL_MixAudioFormat) MixAudioFormat;
};

template <typename F>
bool Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// Null when the library or one of its functions is missing: the program then stays silent.
const SdlApi* Sdl() {
  static const SdlApi* api = []() -> const SdlApi* {
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static SdlApi s;
    const bool ok = Bind(library, "SDL_SetHint", s.SetHint) &&
                    Bind(library, "SDL_InitSubSystem", s.InitSubSystem) &&
                    Bind(library, "SDL_QuitSubSystem", s.QuitSubSystem) &&
                    Bind(library, "SDL_RWFromConstMem", s.RWFromConstMem) &&
                    Bind(library, "SDL_GetError", s.GetError) &&
                    Bind(library, "SDL_LoadWAV_RW", s.LoadWAV_RW) &&
                    Bind(library, "SDL_FreeWAV", s.FreeWAV) &&
                    Bind(library, "SDL_BuildAudioCVT", s.BuildAudioCVT) &&
                    Bind(library, "SDL_ConvertAudio", s.ConvertAudio) &&
                    Bind(library, "SDL_OpenAudioDevice", s.OpenAudioDevice) &&
                    Bind(library, "SDL_CloseAudioDevice", s.CloseAudioDevice) &&
                    Bind(library, "SDL_PauseAudioDevice", s.PauseAudioDevice) &&
                    Bind(library, "SDL_LockAudioDevice", s.LockAudioDevice) &&
                    Bind(library, "SDL_UnlockAudioDevice", s.UnlockAudioDevice) &&
                    Bind(library, "SDL_MixAudioFormat", s.MixAudioFormat);
    return ok ? &s : nullptr;
  }();
  return api;
}

bool LooksLikeWave(const std::string& bytes) {
  return bytes.size() > 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

// A sound that cannot be decoded stays silent; the reason goes to standard error.
void ReportUnplayable(const std::string& what) {
  std::fprintf(stderr, "mosuo: cannot play %s: %s\n", what.c_str(), Sdl()->GetError());
}
}  // namespace

// The mixer and its forty-odd decoder and synthesiser libraries, loaded for music only.
struct SdlSound::Mixer {
  void* library = nullptr;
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

  bool BindAll() {
    return Bind(library, "Mix_Init", Init) && Bind(library, "Mix_Quit", Quit) &&
           Bind(library, "Mix_SetSoundFonts", SetSoundFonts) &&
           Bind(library, "Mix_OpenAudio", OpenAudio) &&
           Bind(library, "Mix_CloseAudio", CloseAudio) &&
           Bind(library, "Mix_AllocateChannels", AllocateChannels) &&
           Bind(library, "Mix_LoadWAV_RW", LoadWAV_RW) &&
           Bind(library, "Mix_FreeChunk", FreeChunk) &&
           Bind(library, "Mix_PlayChannelTimed", PlayChannelTimed) &&
           Bind(library, "Mix_HaltChannel", HaltChannel) && Bind(library, "Mix_LoadMUS", LoadMUS) &&
           Bind(library, "Mix_LoadMUS_RW", LoadMUS_RW) &&
           Bind(library, "Mix_FreeMusic", FreeMusic) && Bind(library, "Mix_PlayMusic", PlayMusic) &&
           Bind(library, "Mix_HaltMusic", HaltMusic) &&
           Bind(library, "Mix_PlayingMusic", PlayingMusic);
  }
};

SdlSound::~SdlSound() {
  Stop();
  if (audioInit_) Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::InitAudio() {
  if (failed_) return false;
  if (audioInit_) return true;
  const SdlApi* sdl = Sdl();
  if (!sdl) {
    failed_ = true;
    return false;
  }
  // SDL would otherwise take SIGINT and SIGTERM for itself, and the program would not end on them.
  sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failed_ = true;
    return false;
  }
  audioInit_ = true;
  return true;
}

void SdlSound::ReportUnopened() {
  ReportUnplayable("anything: the audio device does not open");
  failed_ = true;
}

void SdlSound::AddSamples(std::uint8_t* stream, const std::uint8_t* clip, std::uint32_t bytes) {
  std::uint32_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= bytes; i += 16) {  // eight samples at a time, held to the range by the adding
    const __m128i sum =
        _mm_adds_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(stream + i)),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(clip + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(stream + i), sum);
  }
#endif
  for (; i + 1 < bytes; i += 2) {
    std::int16_t a;
    std::int16_t b;
    std::memcpy(&a, stream + i, 2);
    std::memcpy(&b, clip + i, 2);
    const auto sum = static_cast<std::int16_t>(std::clamp(a + b, -32768, 32767));
    std::memcpy(stream + i, &sum, 2);
  }
}

// Runs on SDL's audio thread, with the device locked.
void SdlSound::MixVoices(void* self, std::uint8_t* stream, int length) {
  auto* sound = static_cast<SdlSound*>(self);
  std::memset(stream, sound->deviceSilence_, static_cast<std::size_t>(length));
  const auto size = static_cast<std::uint32_t>(sound->clip_.size());
  for (Voice& voice : sound->voices_) {
    std::uint32_t filled = 0;
    while (voice.playing && filled < static_cast<std::uint32_t>(length)) {
      const std::uint32_t count =
          std::min(static_cast<std::uint32_t>(length) - filled, size - voice.at);
      if (sound->deviceFormat_ == AUDIO_S16SYS)  // always, as the device is opened
        AddSamples(stream + filled, sound->clip_.data() + voice.at, count);
      else
        Sdl()->MixAudioFormat(stream + filled, sound->clip_.data() + voice.at, sound->deviceFormat_,
                              count, SDL_MIX_MAXVOLUME);
      filled += count;
      voice.at += count;
      if (voice.at >= size) {
        voice.at = 0;
        voice.playing = voice.loop && size > 0;
      }
    }
  }
}

bool SdlSound::OpenClickDevice() {
  if (clickDevice_ != 0) return true;
  if (!InitAudio()) return false;
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kDeviceSamples;
  want.callback = &SdlSound::MixVoices;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to what the hardware takes, and the clip is decoded once
  // for this format.
  clickDevice_ = Sdl()->OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (clickDevice_ == 0) {
    ReportUnopened();
    return false;
  }
  deviceFormat_ = have.format;
  deviceSilence_ = have.silence;
  voices_ = {};
  Sdl()->PauseAudioDevice(clickDevice_, 0);
  return true;
}

void SdlSound::CloseClickDevice() {
  if (clickDevice_ == 0) return;
  Sdl()->CloseAudioDevice(clickDevice_);  // waits for the callback to finish
  clickDevice_ = 0;
  voices_ = {};
}

// The clip in the device's format; the last one is kept, as the same click comes at every key.
bool SdlSound::DecodeClip(const std::string& bytes) {
  if (clipSource_ == &bytes && !clip_.empty()) return true;
  const SdlApi* sdl = Sdl();
  SDL_AudioSpec spec{};
  Uint8* pcm = nullptr;
  Uint32 length = 0;
  if (!sdl->LoadWAV_RW(sdl->RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec,
                       &pcm, &length)) {
    ReportUnplayable("a sound clip");
    return false;
  }
  SDL_AudioCVT cvt{};
  const int needed = sdl->BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, deviceFormat_,
                                        kChannels, kRate);
  std::vector<std::uint8_t> converted;
  if (needed >= 0) {
    converted.resize(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(converted.data(), pcm, length);
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(length);
    if (needed == 0 || sdl->ConvertAudio(&cvt) == 0)
      converted.resize(needed == 0 ? length : static_cast<std::size_t>(cvt.len_cvt));
    else
      converted.clear();
  }
  sdl->FreeWAV(pcm);
  if (converted.empty()) {
    ReportUnplayable("a sound clip");
    return false;
  }
  sdl->LockAudioDevice(clickDevice_);
  voices_ = {};  // they point into the old clip
  clip_ = std::move(converted);
  clipSource_ = &bytes;
  sdl->UnlockAudioDevice(clickDevice_);
  return true;
}

void SdlSound::PlayClip(const std::string& bytes, bool loop) {
  if (mixer_) {
    // The mixer has the device: the clip goes on one of its channels beside the music.
    if (mixerClipSource_ != &bytes || !mixerClip_) {
      if (mixerClip_) {
        mixer_->HaltChannel(-1);
        mixer_->FreeChunk(mixerClip_);
      }
      mixerClip_ = mixer_->LoadWAV_RW(
          Sdl()->RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
      mixerClipSource_ = &bytes;
    }
    if (mixerClip_) mixer_->PlayChannelTimed(-1, mixerClip_, loop ? -1 : 0, -1);
    return;
  }
  if (!OpenClickDevice() || !DecodeClip(bytes)) return;
  Sdl()->LockAudioDevice(clickDevice_);
  const auto idle = std::find_if(voices_.begin(), voices_.end(),
                                 [](const Voice& voice) { return !voice.playing; });
  if (idle != voices_.end()) *idle = Voice{0, true, loop};
  Sdl()->UnlockAudioDevice(clickDevice_);
}

bool SdlSound::EnsureMixer() {
  if (mixer_) return true;
  if (mixerFailed_ || !InitAudio()) return false;
  auto* mixer = new Mixer;
  mixer->library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!mixer->library || !mixer->BindAll()) {
    if (mixer->library) dlclose(mixer->library);
    delete mixer;
    mixerFailed_ = true;
    std::fprintf(stderr, "mosuo: cannot play music: SDL2_mixer is not available\n");
    return false;
  }
  mixer_ = mixer;
  mixer_->Init(MIX_INIT_MID | MIX_INIT_MP3);
  // The synthesiser's patch library registers its types with GLib, which cannot forget them: it
  // would register them again after a reload and fail. It stays in the process once loaded.
  if (void* patches = dlopen(kPatchLibrary, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
    dlclose(patches);
  mixer_->SetSoundFonts(kSoundFont);
  return true;
}

bool SdlSound::OpenMixerDevice() {
  if (mixerDeviceOpen_) return true;
  CloseClickDevice();  // one device at a time: some hardware takes no second stream
  if (mixer_->OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kDeviceSamples) != 0) {
    ReportUnopened();
    return false;
  }
  mixer_->AllocateChannels(kVoices);
  mixerDeviceOpen_ = true;
  return true;
}

void SdlSound::FreeMusic() {
  if (music_) mixer_->FreeMusic(music_);
  music_ = nullptr;
  std::string().swap(musicBytes_);
}

// A tune that no longer plays takes nothing with it: not the synthesiser and its soundfont, not
// the libraries.
void SdlSound::ReleaseMixer() {
  if (!mixer_) return;
  if (mixerDeviceOpen_) {
    mixer_->HaltChannel(-1);
    mixer_->HaltMusic();
  }
  FreeMusic();
  if (mixerClip_) mixer_->FreeChunk(mixerClip_);
  mixerClip_ = nullptr;
  mixerClipSource_ = nullptr;
  if (mixerDeviceOpen_) mixer_->CloseAudio();
  mixerDeviceOpen_ = false;
  mixer_->Quit();
  dlclose(mixer_->library);
  delete mixer_;
  mixer_ = nullptr;
}

bool SdlSound::MusicPlaying() const {
  return music_ && mixerDeviceOpen_ && mixer_->PlayingMusic();
}

void SdlSound::Prepare() {
  if (failed_) return;
  if (mixer_) {
    OpenMixerDevice();
    return;
  }
  OpenClickDevice();
}

void SdlSound::Rest() {
  if (MusicPlaying()) return;
  Stop();  // what is left is a tune that played to its end, or clicks
}

void SdlSound::PlayBytes(const std::string& bytes, bool loop) {
  if (bytes.empty() || failed_) return;
  if (LooksLikeWave(bytes)) return PlayClip(bytes, loop);
  if (!EnsureMixer() || !OpenMixerDevice()) return;
  mixer_->HaltMusic();
  FreeMusic();
  musicBytes_ = bytes;
  music_ = mixer_->LoadMUS_RW(
      Sdl()->RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1);
  if (!music_) return ReportUnplayable("the built-in music");
  mixer_->PlayMusic(music_, loop ? -1 : 1);
}

void SdlSound::PlayFile(const std::string& path, int repeat) {
  if (failed_ || !EnsureMixer() || !OpenMixerDevice()) return;
  mixer_->HaltMusic();
  FreeMusic();
  music_ = mixer_->LoadMUS(path.c_str());
  if (!music_) return ReportUnplayable(path);
  mixer_->PlayMusic(music_, repeat < 0 ? -1 : repeat);
}

void SdlSound::Stop() {
  if (!DeviceOpen() && !mixer_) return;
  CloseClickDevice();
  ReleaseMixer();
#ifdef __GLIBC__
  malloc_trim(0);  // the synthesiser's many small blocks would otherwise stay with the process
#endif
}
