/*
 * Turns tone changes into a queue of timed stretches that SDL's audio thread plays as a square
 * wave. Each call to tono fixes the length of the stretch still open and may append a new one;
 * rellena consumes them from the front, one sample at a time. Both sides share the queue, so the
 * program's side takes the device lock while the device is running. After a silence the device
 * closes but the SDL driver stays initialised, ready for the next tone.
 */
#include "plataforma/anfitriones/ventana/sonido.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace plataforma {

namespace {
constexpr double VOLUMEN = 0.12 * 32767;
constexpr int RAMPA_MS = 1;
constexpr std::size_t TRAMOS_MAXIMOS = 64;

std::int64_t ahora_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void llamada(void* datos, Uint8* flujo, int bytes) {
    static_cast<SonidoSdl*>(datos)->rellena(reinterpret_cast<std::int16_t*>(flujo), bytes / 2);
}

// Primero los servidores de sonido, que fallan callados cuando no están;
// ALSA, y sndio (que sin su servidor va por ALSA), sólo si hay alguna
// tarjeta, porque sin ella llenan el terminal de errores propios.
constexpr std::array<std::string_view, 5> CONTROLADORES{"pipewire", "pulseaudio", "alsa", "sndio", "dsp"};

bool hay_tarjeta_alsa() {
    // With ec, a missing /dev/snd gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/snd", ec))
        if (e.path().filename().string().starts_with("pcm")) return true;
    return false;
}
}  // namespace

bool SonidoSdl::abre() {
    // Set before trying, so a failed start is not repeated on every tone.
    intentado_ = true;
    const char* pedido = SDL_getenv("SDL_AUDIODRIVER");
    // A driver named in the environment is the only one tried; if it fails there is no fallback.
    if (pedido && *pedido) return abre_con(nullptr);
    std::optional<bool> tarjeta;  // se mira una vez, y sólo si hace falta
    for (const std::string_view c : CONTROLADORES) {
        if (c == "alsa" || c == "sndio") {
            if (!tarjeta) tarjeta = hay_tarjeta_alsa();
            if (!*tarjeta) continue;
        }
        if (abre_con(c.data())) return true;
    }
    return false;
}

bool SonidoSdl::abre_con(const char* controlador) {
    if (controlador) SDL_SetHint(SDL_HINT_AUDIODRIVER, controlador);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (!abre_dispositivo()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    hay_controlador_ = true;
    return true;
}

bool SonidoSdl::abre_dispositivo() {
    SDL_AudioSpec quiero{}, tengo{};
    quiero.freq = 48000;
    quiero.format = AUDIO_S16SYS;
    quiero.channels = 1;
    quiero.samples = 512;
    quiero.callback = llamada;
    quiero.userdata = this;
    // SDL opens the device paused, so the state below can be reset without the lock; the callback
    // starts only with the unpause.
    dispositivo_ = SDL_OpenAudioDevice(nullptr, 0, &quiero, &tengo, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dispositivo_ == 0) return false;
    frecuencia_ = tengo.freq;
    // Lo de la llamada empieza de cero: nada en cola y en silencio.
    cola_.clear();
    tocadas_ = 0;
    fase_ = amplitud_ = 0;
    SDL_PauseAudioDevice(dispositivo_, 0);
    return true;
}

void SonidoSdl::cierra() {
    if (dispositivo_ != 0) SDL_CloseAudioDevice(dispositivo_);
    dispositivo_ = 0;
    if (hay_controlador_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    hay_controlador_ = false;
}

int SonidoSdl::ms_hasta_reposo() const {
    if (dispositivo_ == 0 || sonando_) return -1;
    const std::int64_t falta = callado_ns_ + REPOSO_NS - ahora_ns();
    // Rounded up so the caller does not wake early: 0.4 ms left gives 1, and 0 means it is due
    // now.
    return falta <= 0 ? 0 : static_cast<int>(falta / 1'000'000) + 1;
}

void SonidoSdl::reposa() {
    if (ms_hasta_reposo() != 0) return;
    // Aún puede quedar la cola de un tono largo o su rampa: se espera a ellas.
    SDL_LockAudioDevice(dispositivo_);
    const bool callado = cola_.empty() && amplitud_ == 0;
    SDL_UnlockAudioDevice(dispositivo_);
    if (!callado) return;
    SDL_CloseAudioDevice(dispositivo_);
    dispositivo_ = 0;
}

// A 5 ms click at 48000 Hz is fixed at 240 samples, however late the callback reaches it. The
// minimum of 1 keeps a stretch from having zero length.
void SonidoSdl::tono(int hz) {
    if (!intentado_) abre();
    else if (dispositivo_ == 0 && hay_controlador_ && hz > 0) abre_dispositivo();
    if (dispositivo_ == 0) return;
    const std::int64_t ahora = ahora_ns();
    sonando_ = hz > 0;
    if (!sonando_) callado_ns_ = ahora;
    SDL_LockAudioDevice(dispositivo_);
    if (!cola_.empty() && cola_.back().muestras < 0)
        cola_.back().muestras = std::max<std::int64_t>(1, (ahora - inicio_ns_) * frecuencia_ / 1'000'000'000);
    if (hz > 0) cola_.push_back({hz, -1});
    // Dropping the front stretch also resets tocadas_, which counts samples of that stretch alone.
    while (cola_.size() > TRAMOS_MAXIMOS) {
        cola_.pop_front();
        tocadas_ = 0;
    }
    inicio_ns_ = ahora;
    SDL_UnlockAudioDevice(dispositivo_);
}

void SonidoSdl::rellena(std::int16_t* m, int cuantas) {
    // At 48000 Hz the ramp takes 48 samples from silence to full volume.
    const double paso = VOLUMEN / (frecuencia_ * RAMPA_MS / 1000.0);
    for (int i = 0; i < cuantas; ++i) {
        // A negative length marks the open stretch, which stays in front until tono closes it.
        while (!cola_.empty() && cola_.front().muestras >= 0 && tocadas_ >= cola_.front().muestras) {
            cola_.pop_front();
            tocadas_ = 0;
        }
        const bool suena = !cola_.empty();
        if (suena) {
            // Kept once the queue empties, so the fade-out continues at the last pitch.
            hz_actual_ = cola_.front().hz;
            ++tocadas_;
        }
        const double objetivo = suena ? VOLUMEN : 0;
        amplitud_ = amplitud_ < objetivo ? std::min(objetivo, amplitud_ + paso) : std::max(objetivo, amplitud_ - paso);
        fase_ += static_cast<double>(hz_actual_) / frecuencia_;
        // Removes the whole part, not just 1, since hz may exceed the sample rate: 2.3 becomes
        // 0.3.
        if (fase_ >= 1) fase_ -= static_cast<int>(fase_);
        m[i] = static_cast<std::int16_t>(fase_ < 0.5 ? amplitud_ : -amplitud_);
    }
}

}  // namespace plataforma
