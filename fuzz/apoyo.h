// Apoyo de los objetivos de libFuzzer: los bytes de la entrada leídos como
// números y trozos, y la comprobación que aborta (libFuzzer guarda la entrada).
#pragma once

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

class Entrada {
public:
    Entrada(const std::uint8_t* datos, std::size_t n) : d_(datos), n_(n) {}
    bool vacia() const { return i_ >= n_; }
    std::uint8_t byte() { return i_ < n_ ? d_[i_++] : 0; }
    std::int32_t entero() {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v = v << 8 | byte();
        return static_cast<std::int32_t>(v);
    }
    // Un entero que casi siempre cae cerca de la pantalla y a veces es extremo.
    int coordenada() {
        const std::uint8_t b = byte();
        if (b < 16) return entero();
        return static_cast<int>(static_cast<std::int16_t>(byte() << 8 | b)) % 900 - 130;
    }
    // Hasta 'maximo' bytes.
    std::string trozo(std::size_t maximo) {
        const std::size_t k = std::min<std::size_t>(byte() % (maximo + 1), n_ - std::min(i_, n_));
        std::string s(reinterpret_cast<const char*>(d_ + std::min(i_, n_)), k);
        i_ += k;
        return s;
    }
    // Lo que queda.
    std::string_view resto() {
        const std::size_t desde = std::min(i_, n_);
        i_ = n_;
        return {reinterpret_cast<const char*>(d_ + desde), n_ - desde};
    }

private:
    const std::uint8_t* d_;
    std::size_t n_;
    std::size_t i_ = 0;
};

// Un invariante roto: se dice cuál y se aborta para que libFuzzer guarde la entrada.
[[noreturn]] inline void roto(const char* que) {
    std::fprintf(stderr, "invariante roto: %s\n", que);
    std::abort();
}

inline void exige(bool condicion, const char* que) {
    if (!condicion) roto(que);
}

// Una carpeta propia para los ficheros de la ejecución, en memoria si se puede
// (las capturas se pasan al disco con fsync). libFuzzer acaba con _Exit, sin
// dar ocasión de borrarla: lleva el número del proceso, y al crearla se
// borran las de procesos que ya no existen.
inline const std::filesystem::path& carpeta_temporal() {
    static const std::filesystem::path c = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        const std::string prefijo = "pintolar-fuzz-";
        for (const auto& e : fs::directory_iterator(base, ec)) {
            const std::string n = e.path().filename().string();
            if (!n.starts_with(prefijo)) continue;
            const long pid = std::strtol(n.c_str() + prefijo.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(e.path(), ec);
        }
        const fs::path propia = base / (prefijo + std::to_string(::getpid()));
        fs::create_directories(propia, ec);
        if (ec) roto("sin carpeta temporal");
        return propia;
    }();
    return c;
}

}  // namespace fuzz
