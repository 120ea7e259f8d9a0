# Órdenes de uso diario. Cada una instala antes lo que falte.
BUILD ?= build
JOBS ?= $(shell nproc)
# Qué instala scripts/dependencias.sh: make run sólo lo de los programas;
# make test y make bench, también lo de las pruebas y las medidas.
CONJUNTO ?= programas

.PHONY: all dependencias configura con_pruebas run test bench paquete clean

all: configura
	cmake --build $(BUILD) -j $(JOBS)

dependencias:
	@./scripts/dependencias.sh $(CONJUNTO)

# La primera configuración no compila pruebas ni medidas; make test y make
# bench las encienden en la misma carpeta, sin recompilar los programas.
configura: dependencias
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF $(CMAKE_ARGS)

run: all
	cd $(BUILD)/bin && ./dibujo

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

clean:
	rm -rf $(BUILD)
