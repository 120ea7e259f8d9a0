# La versión para el navegador (emcmake cmake): en sitio/ una página por
# programa con su .js, su .wasm y sus datos, y la página de entrada. El
# anfitrión es la página (plataforma/anfitriones/web/); las esperas de los
# programas ceden el paso al navegador con ASYNCIFY.
set(SITIO ${CMAKE_BINARY_DIR}/sitio)
set(DIR_WEB ${CMAKE_SOURCE_DIR}/plataforma/anfitriones/web)
set(HERSHEY_WEB /usr/share/hershey-fonts CACHE PATH "Carpeta de los tipos de letra de trazos que van en las páginas")
file(MAKE_DIRECTORY ${SITIO})

# Los datos que leen los programas, donde los buscan instalados.
set(DATOS_WEB
  "${CMAKE_SOURCE_DIR}/datos/Ayuda.dat@/usr/share/pintolar/Ayuda.dat"
  "${CMAKE_SOURCE_DIR}/datos/AYUDA.HLP@/usr/share/pintolar/AYUDA.HLP"
  "${HERSHEY_WEB}/futural.jhf@/usr/share/hershey-fonts/futural.jhf"
  "${HERSHEY_WEB}/gothiceng.jhf@/usr/share/hershey-fonts/gothiceng.jhf")

# Lo que lleva cada página además del lienzo.
set(CONTROLES_DESCARGA "<button id=\"descarga-png\" type=\"button\">Descargar la pantalla (PNG)</button>")
set(CONTROLES_dibujo "${CONTROLES_DESCARGA}
      <button id=\"descarga-registro\" type=\"button\">Descargar el registro (fondos.txt)</button>
      <label>Abrir un registro: <input id=\"sube-registro\" type=\"file\" accept=\".txt,text/plain\"></label>")
set(CONTROLES_fondo "<label>Ver un registro: <input id=\"sube-registro\" type=\"file\" accept=\".txt,text/plain\"></label>
      ${CONTROLES_DESCARGA}")
set(CONTROLES_pant "${CONTROLES_DESCARGA}")
set(CONTROLES_pantalla "${CONTROLES_DESCARGA}")
set(TITULO_dibujo "Pintolar")
set(TITULO_pant "pant")
set(TITULO_pantalla "pantalla")
set(TITULO_fondo "fondo")

foreach(programa dibujo pant pantalla fondo)
  if(NOT TARGET ${programa})
    continue()
  endif()
  set(datos "")
  foreach(d ${DATOS_WEB})
    list(APPEND datos "SHELL:--preload-file ${d}")
  endforeach()
  set_target_properties(${programa} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITIO} SUFFIX ".js"
    LINK_DEPENDS ${DIR_WEB}/pintolar.js)
  target_link_options(${programa} PRIVATE
    # Sólo duerme lo que llega por llamadas directas a una espera del
    # anfitrión (consulta_anfitrion y las otras dos, en anfitrion.h).
    -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536
    -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
    "SHELL:--pre-js ${DIR_WEB}/pintolar.js"
    ${datos})
  set(PROGRAMA ${programa})
  set(TITULO ${TITULO_${programa}})
  set(CONTROLES ${CONTROLES_${programa}})
  configure_file(${DIR_WEB}/pagina.html.in ${SITIO}/${programa}.html @ONLY)
endforeach()
configure_file(${DIR_WEB}/index.html.in ${SITIO}/index.html @ONLY)
configure_file(${DIR_WEB}/estilo.css ${SITIO}/estilo.css COPYONLY)
