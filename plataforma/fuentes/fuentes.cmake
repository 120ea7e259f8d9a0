# Glifos de mapa de bits (8x8 de la biblioteca gráfica, 8x16 de la consola),
# generados al compilar desde las fuentes de consola de Debian.
set(CONSOLA_FUENTES /usr/share/consolefonts CACHE PATH "Carpeta de las fuentes de consola PSF")
set(DIR_GENERADO ${CMAKE_BINARY_DIR}/generado)
file(MAKE_DIRECTORY ${DIR_GENERADO})

add_executable(genera_mapas
  ${CMAKE_SOURCE_DIR}/plataforma/fuentes/herramientas/genera_mapas.cpp
  ${CMAKE_SOURCE_DIR}/plataforma/fuentes/psf.cpp)
target_include_directories(genera_mapas PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(genera_mapas PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/herramientas)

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
  COMMAND genera_mapas ${PSF_FUENTES} ${DIR_GENERADO}/mapas_de_bits.cpp
  DEPENDS genera_mapas ${PSF_FUENTES}
  COMMENT "Generando los glifos 8x8 y 8x16 de la página 437"
  VERBATIM)

set(FUENTES_GENERADAS ${DIR_GENERADO}/mapas_de_bits.cpp)
