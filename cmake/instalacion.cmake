# Reglas de instalación con GNUInstallDirs. Todo va al componente "programas"
# (el paquete pintolar). Los programas encuentran sus datos desde su propia
# ruta (bin/../share/pintolar), así que el árbol vale bajo cualquier prefijo.

set(DIR_ESCRITORIO ${CMAKE_SOURCE_DIR}/datos/escritorio)

# La fecha de la versión sale de la primera entrada de CHANGELOG.md, que debe
# ser la versión del proyecto.
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG.md ENTRADA_CAMBIOS REGEX "^## [0-9]" LIMIT_COUNT 1)
if(NOT ENTRADA_CAMBIOS MATCHES "^## ([0-9.]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)")
  message(FATAL_ERROR "CHANGELOG.md: falta la entrada «## VERSIÓN (AAAA-MM-DD)»")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md empieza por la versión ${CMAKE_MATCH_1}, y el proyecto es la ${PROJECT_VERSION}")
endif()
set(PINTOLAR_FECHA ${CMAKE_MATCH_2})

install(TARGETS dibujo pant pantalla fondo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programas)

install(FILES ${DATOS} DESTINATION ${CMAKE_INSTALL_DATADIR}/pintolar COMPONENT programas)

# El icono, dibujado al compilar con la biblioteca gráfica del proyecto. Queda
# en build/share, al lado de build/bin como en la instalación, y así la
# ventana lo encuentra también sin instalar.
add_executable(dibuja_icono ${DIR_ESCRITORIO}/icono.cpp)
target_link_libraries(dibuja_icono PRIVATE plataforma)
set_target_properties(dibuja_icono PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/herramientas)
cmake_path(ABSOLUTE_PATH PINTOLAR_COMPARTIDA_DESDE_BIN BASE_DIRECTORY ${CMAKE_BINARY_DIR}/bin NORMALIZE
           OUTPUT_VARIABLE DIR_COMPARTIDA_CONSTRUCCION)
set(DIR_ICONOS ${DIR_COMPARTIDA_CONSTRUCCION}/icons/hicolor)
set(ICONOS "")
foreach(n 16 32 48 64 128 256)
  list(APPEND ICONOS ${DIR_ICONOS}/${n}x${n}/apps/${ID_ESCRITORIO}.png)
endforeach()
add_custom_command(
  OUTPUT ${ICONOS}
  COMMAND dibuja_icono ${DIR_ICONOS} ${ID_ESCRITORIO}
  DEPENDS dibuja_icono
  COMMENT "Dibujando el icono de Pintolar"
  VERBATIM)
add_custom_target(iconos ALL DEPENDS ${ICONOS})
install(DIRECTORY ${DIR_ICONOS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor COMPONENT programas)

file(GLOB ENTRADAS_MENU CONFIGURE_DEPENDS ${DIR_ESCRITORIO}/*.desktop)
install(FILES ${ENTRADAS_MENU} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programas)
configure_file(${DIR_ESCRITORIO}/${ID_ESCRITORIO}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/escritorio/${ID_ESCRITORIO}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/escritorio/${ID_ESCRITORIO}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT programas)

# Páginas de manual: toda docs/man/*.1 y *.5, comprimidas como quiere Debian
# (gzip -n: sin fecha ni nombre, el paquete sale igual cada vez).
file(GLOB PAGINAS_MANUAL CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.[0-9])
set(PAGINAS_COMPRIMIDAS "")
foreach(pagina ${PAGINAS_MANUAL})
  get_filename_component(nombre ${pagina} NAME)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" seccion ${nombre})
  set(comprimida ${CMAKE_BINARY_DIR}/man/man${seccion}/${nombre}.gz)
  add_custom_command(
    OUTPUT ${comprimida}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man/man${seccion}
    COMMAND sh -c "gzip -9nc '${pagina}' > '${comprimida}'"
    DEPENDS ${pagina}
    VERBATIM)
  list(APPEND PAGINAS_COMPRIMIDAS ${comprimida})
  install(FILES ${comprimida} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${seccion} COMPONENT programas)
endforeach()
add_custom_target(manuales ALL DEPENDS ${PAGINAS_COMPRIMIDAS})

# Documentos, y el copyright y el registro de cambios con la forma de Debian.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE LICENCIA)
string(REGEX REPLACE "^MIT License\n\n" "" LICENCIA "${LICENCIA}")
string(STRIP "${LICENCIA}" LICENCIA)
string(REPLACE "\n\n" "\n.\n" LICENCIA "${LICENCIA}")
string(REPLACE "\n" "\n " LICENCIA "${LICENCIA}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/doc/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Pintolar

Files: *
Copyright: 2026 Los autores de Pintolar
License: Expat
 @LICENCIA@
")
execute_process(COMMAND env LC_ALL=C date -u -R -d "${PINTOLAR_FECHA} 12:00"
                OUTPUT_VARIABLE FECHA_DEBIAN OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(RESPONSABLE "Los autores de Pintolar <pintolar@example.org>")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog @ONLY CONTENT
"pintolar (@PROJECT_VERSION@) unstable; urgency=medium

  * Versión @PROJECT_VERSION@; el detalle está en CHANGELOG.md.

 -- @RESPONSABLE@  @FECHA_DEBIAN@
")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND sh -c "gzip -9nc '${CMAKE_BINARY_DIR}/doc/changelog' > '${CMAKE_BINARY_DIR}/doc/changelog.gz'"
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(registro_cambios ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CHANGELOG.md
              ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programas)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME pintolar COMPONENT programas)
