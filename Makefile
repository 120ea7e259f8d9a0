# Órdenes de uso diario. Cada una instala antes lo que falte.
BUILD ?= build
JOBS ?= $(shell nproc)
# Qué instala scripts/dependencias.sh: make run sólo lo de los programas;
# make test y make bench, también lo de las pruebas y las medidas.
CONJUNTO ?= programas

.PHONY: all dependencias configura con_pruebas run test bench paquete clean fuzz fuzz-largo fuzz-cobertura web

all: configura
	cmake --build $(BUILD) -j $(JOBS)

dependencias:
	@./scripts/dependencias.sh $(CONJUNTO)

# La primera configuración no compila pruebas ni medidas; make test y make
# bench las encienden en la misma carpeta, sin recompilar los programas. Una
# configuración que se quedó a medias (la caché, pero sin los ficheros de
# compilación) se termina con lo que ya dice la caché.
configura: dependencias
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF $(CMAKE_ARGS); \
	elif [ ! -f $(BUILD)/Makefile ] && [ ! -f $(BUILD)/build.ninja ]; then cmake -S . -B $(BUILD) $(CMAKE_ARGS); fi

# dibujo como lo abre su entrada de menú: el dibujo queda en fondos.txt de una
# carpeta de trabajo a la vista, y sigue ahí la vez siguiente. ARGS añade
# opciones (make run ARGS=--pantalla-completa).
DIBUJOS ?= $(BUILD)/dibujos
run: all
	$(BUILD)/bin/dibujo --carpeta $(DIBUJOS) --abrir fondos.txt $(ARGS)

con_pruebas: configura
	@grep -q '^BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DBUILD_TESTING=ON

test: CONJUNTO = pruebas
test: con_pruebas
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: CONJUNTO = pruebas
bench: con_pruebas
	cmake --build $(BUILD) -j $(JOBS) --target rendimiento
	$(BUILD)/bin/rendimiento

# pintolar_<versión>_<arquitectura>.deb en esta carpeta.
paquete: CONJUNTO = paquete
paquete: all
	cd $(BUILD) && cpack -G DEB
	cp $(BUILD)/paquete/*.deb .

# La versión para el navegador en build-web/sitio/, con el emscripten de Debian.
WEB ?= build-web
web: CONJUNTO = web
web: dependencias
	JOBS=$(JOBS) ./scripts/web.sh $(WEB)

# Objetivos de libFuzzer (clang) en build-fuzz/; fuzz-largo los corre a la vez
# SEGUNDOS cada uno; fuzz-cobertura mide las líneas que recorre su corpus.
FUZZ ?= build-fuzz
SEGUNDOS ?= 600
fuzz: CONJUNTO = pruebas
fuzz: dependencias
	@test -f $(FUZZ)/CMakeCache.txt || cmake -S . -B $(FUZZ) -DPINTOLAR_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_todos

fuzz-largo: fuzz
	./scripts/fuzz.sh $(FUZZ) $(SEGUNDOS)

# Las líneas de plataforma/ y comun/ que recorre el corpus de build-fuzz/.
fuzz-cobertura: CONJUNTO = pruebas
fuzz-cobertura: dependencias
	./scripts/cobertura_fuzz.sh $(FUZZ)/corpus

clean:
	rm -rf $(BUILD)
