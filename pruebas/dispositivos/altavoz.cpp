// El registro del altavoz con el reloj virtual del guion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "comun/dos.h"
#include "plataforma/anfitrion.h"
#include "plataforma/dispositivos/altavoz.h"

namespace {

TEST(Altavoz, UnaLineaPorTonoEnMilisegundosVirtuales) {
    plataforma::pon_anfitrion(nullptr);  // reloj virtual
    const auto ruta = std::filesystem::temp_directory_path() / ("sonido-" + std::to_string(getpid()) + ".txt");
    std::string error;
    ASSERT_TRUE(plataforma::dispositivos::altavoz().abre_registro(ruta, error)) << error;
    sound(440);  // un clic
    delay(5);
    nosound();
    nosound();   // callar en silencio no escribe nada
    sound(0);
    sound(-3);
    sound(300);
    delay(2);
    sound(300);  // la misma frecuencia sigue sonando
    delay(1);
    sound(600);  // otra frecuencia cierra la anterior
    delay(7);
    plataforma::dispositivos::altavoz().termina();  // el final cierra la que suena
    std::ifstream f(ruta);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), "tono 440 5\ntono 300 3\ntono 600 7\n");
    std::filesystem::remove(ruta);
}

}  // namespace
