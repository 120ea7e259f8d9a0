# El paquete de Debian con CPack (make paquete). Un paquete por componente:
# "programas" es pintolar; "desarrollo", si existe, es pintolar-dev.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pintolar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Los autores de Pintolar")
set(CPACK_PACKAGE_CONTACT "${RESPONSABLE}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/paquete)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RESPONSABLE}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/pintolar/pintolar")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# Con un solo componente CPack hace un paquete sin componentes, con las
# variables generales; con "desarrollo" también, cada uno con las suyas. Las
# de pintolar se dan de las dos formas.
set(RESUMEN_PINTOLAR "paint program and launchers recreating 1990s DOS graphics programs")
set(DESCRIPCION_PINTOLAR
"Pintolar recreates a suite of small DOS graphics programs of the 1990s for
today's Linux desktops: dibujo, a paint program titled Pintolar, to compose
wallpapers with the mouse on a 640x480 screen with 16 colours, recording each
figure as the graphics statement that draws it again; and the launchers pant
and pantalla.
The programs carry their own emulated PC (graphics library, mouse, keyboard,
console and speaker tone) shown in a crisp SDL2 window, and a scripted mode
without a window that writes PNG captures. The texts of the programs are in
Spanish.")
# Los tipos de letra de trazos se leen al usarlos; shlibdeps no los ve.
set(DEPENDENCIAS_PINTOLAR "hershey-fonts-data")

# La primera línea de cada descripción es el resumen. Sin
# CPACK_PACKAGE_DESCRIPTION_SUMMARY, que CPack pondría delante de todas.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${RESUMEN_PINTOLAR}\n${DESCRIPCION_PINTOLAR}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${DEPENDENCIAS_PINTOLAR}")

set(CPACK_DEBIAN_PROGRAMAS_PACKAGE_NAME pintolar)
set(CPACK_DEBIAN_PROGRAMAS_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PROGRAMAS_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PROGRAMAS_PACKAGE_DEPENDS "${DEPENDENCIAS_PINTOLAR}")
set(CPACK_DEBIAN_PROGRAMAS_DESCRIPTION "${RESUMEN_PINTOLAR}\n${DESCRIPCION_PINTOLAR}")

# El paquete de desarrollo: sólo cuenta si alguna regla instala en "desarrollo".
set(CPACK_DEBIAN_DESARROLLO_PACKAGE_NAME pintolar-dev)
set(CPACK_DEBIAN_DESARROLLO_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_DESARROLLO_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DESARROLLO_PACKAGE_DEPENDS "pintolar (= ${PROJECT_VERSION}), libsdl2-dev, libpng-dev, libx11-dev, pkg-config")
set(CPACK_DEBIAN_DESARROLLO_DESCRIPTION
"development files for the Pintolar emulated PC
This package holds the headers, the static library, the pkg-config file and
the CMake package to build programs on the emulated PC of Pintolar: the
640x480 16-colour graphics library, mouse, keyboard, console and the window
and scripted hosts.")

# Debian quiere el copyright y los cambios en la carpeta de cada paquete.
get_cmake_property(COMPONENTES_INSTALADOS COMPONENTS)
if(desarrollo IN_LIST COMPONENTES_INSTALADOS)
  install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pintolar-dev COMPONENT desarrollo)
endif()

include(CPack)
