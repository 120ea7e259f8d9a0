# La biblioteca de desarrollo: la biblioteca gráfica, el PC emulado y los
# módulos de los programas (arranque, consola, ratón) en una sola biblioteca
# estática, con sus cabeceras en include/pintolar/, pintolar.pc y el paquete
# de CMake Pintolar (Pintolar::pintolar). Todo va en el componente desarrollo.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Las cabeceras que ve el usuario: no incluyen nada que no se instale.
set(CABECERAS_PINTOLAR arranque.h consola.h dos.h graficos.h mgrafico.h mouse.h)
set(DIR_CABECERAS ${CMAKE_BINARY_DIR}/include/pintolar)
foreach(cabecera ${CABECERAS_PINTOLAR})
  configure_file(${CMAKE_SOURCE_DIR}/comun/${cabecera} ${DIR_CABECERAS}/${cabecera} COPYONLY)
endforeach()

add_library(pintolar STATIC $<TARGET_OBJECTS:comun> $<TARGET_OBJECTS:plataforma>
  $<TARGET_OBJECTS:plataforma_ventana>)
target_include_directories(pintolar PUBLIC
  $<BUILD_INTERFACE:${CMAKE_BINARY_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_link_libraries(pintolar PUBLIC PkgConfig::SDL2 PkgConfig::PNG PkgConfig::X11 m)
# Las cabeceras usan std::span.
target_compile_features(pintolar INTERFACE cxx_std_20)
add_library(Pintolar::pintolar ALIAS pintolar)

# El ejemplo del README se compila como lo compilaría un usuario.
add_executable(mi_fondo ejemplos/mi_fondo.cpp)
target_link_libraries(mi_fondo PRIVATE Pintolar::pintolar)

install(TARGETS pintolar EXPORT PintolarObjetivos
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT desarrollo
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
list(TRANSFORM CABECERAS_PINTOLAR PREPEND ${DIR_CABECERAS}/)
install(FILES ${CABECERAS_PINTOLAR} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pintolar COMPONENT desarrollo)

set(DIR_PAQUETE_CMAKE ${CMAKE_INSTALL_LIBDIR}/cmake/Pintolar)
install(EXPORT PintolarObjetivos NAMESPACE Pintolar:: DESTINATION ${DIR_PAQUETE_CMAKE} COMPONENT desarrollo)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/PintolarConfig.cmake.in
  ${CMAKE_BINARY_DIR}/PintolarConfig.cmake INSTALL_DESTINATION ${DIR_PAQUETE_CMAKE})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/PintolarConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/PintolarConfig.cmake ${CMAKE_BINARY_DIR}/PintolarConfigVersion.cmake
  DESTINATION ${DIR_PAQUETE_CMAKE} COMPONENT desarrollo)

# pintolar.pc: rutas relativas a su propia carpeta, así vale en cualquier prefijo.
file(RELATIVE_PATH PC_A_PREFIJO /raiz/${CMAKE_INSTALL_LIBDIR}/pkgconfig /raiz)
configure_file(${CMAKE_SOURCE_DIR}/cmake/pintolar.pc.in ${CMAKE_BINARY_DIR}/pintolar.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/pintolar.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT desarrollo)
