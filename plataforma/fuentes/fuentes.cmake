# Glifos de mapa de bits (8x8 de la biblioteca gráfica, 8x16 de la consola),
# generados al compilar desde las fuentes de consola de Debian.
set(CONSOLA_FUENTES /usr/share/consolefonts CACHE PATH "Carpeta de las fuentes de consola PSF")
set(DIR_GENERADO ${CMAKE_BINARY_DIR}/generado)
file(MAKE_DIRECTORY ${DIR_GENERADO})

set(FUENTES_GENERA_MAPAS
  ${CMAKE_SOURCE_DIR}/plataforma/fuentes/herramientas/genera_mapas.cpp
  ${CMAKE_SOURCE_DIR}/plataforma/fuentes/psf.cpp)
if(EMSCRIPTEN)
  # El generador corre al compilar: se compila para esta máquina, no para wasm.
  find_program(COMPILADOR_ANFITRION NAMES c++ g++ clang++ REQUIRED)
  set(GENERA_MAPAS ${CMAKE_BINARY_DIR}/herramientas/genera_mapas)
  add_custom_command(
    OUTPUT ${GENERA_MAPAS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/herramientas
    COMMAND ${COMPILADOR_ANFITRION} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR} ${FUENTES_GENERA_MAPAS} -o ${GENERA_MAPAS}
    DEPENDS ${FUENTES_GENERA_MAPAS}
    COMMENT "Compilando el generador de glifos para esta máquina"
    VERBATIM)
  add_custom_target(genera_mapas DEPENDS ${GENERA_MAPAS})
else()
  add_executable(genera_mapas ${FUENTES_GENERA_MAPAS})
  target_include_directories(genera_mapas PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(genera_mapas PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/herramientas)
  set(GENERA_MAPAS genera_mapas)
endif()

set(PSF_FUENTES "")
foreach(tipo Uni2-VGA8 Uni2-VGA16)
  if(NOT EXISTS ${CONSOLA_FUENTES}/${tipo}.psf.gz)
    message(FATAL_ERROR "Falta ${CONSOLA_FUENTES}/${tipo}.psf.gz, de donde salen los glifos de mapa de bits: "
                        "instale console-setup-linux (scripts/dependencias.sh).")
  endif()
endforeach()
foreach(tipo Uni2-VGA8 Uni2-VGA16)
  add_custom_command(
    OUTPUT ${DIR_GENERADO}/${tipo}.psf
    COMMAND sh -c "gzip -dc '${CONSOLA_FUENTES}/${tipo}.psf.gz' > '${DIR_GENERADO}/${tipo}.psf'"
    DEPENDS ${CONSOLA_FUENTES}/${tipo}.psf.gz
    COMMENT "Descomprimiendo ${tipo}.psf.gz"
    VERBATIM)
  list(APPEND PSF_FUENTES ${DIR_GENERADO}/${tipo}.psf)
endforeach()

add_custom_command(
  OUTPUT ${DIR_GENERADO}/mapas_de_bits.cpp
  COMMAND ${GENERA_MAPAS} ${PSF_FUENTES} ${DIR_GENERADO}/mapas_de_bits.cpp
  DEPENDS ${GENERA_MAPAS} ${PSF_FUENTES}
  COMMENT "Generando los glifos 8x8 y 8x16 de la página 437"
  VERBATIM)

set(FUENTES_GENERADAS ${DIR_GENERADO}/mapas_de_bits.cpp)
