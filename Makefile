# Órdenes de uso diario. Cada una instala antes lo que falte.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all dependencias configura run test bench clean

all: configura
	cmake --build $(BUILD) -j $(JOBS)

dependencias:
	@./scripts/dependencias.sh

configura: dependencias
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_ARGS)

run: all
	cd $(BUILD)/bin && ./dibujo

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: configura
	cmake --build $(BUILD) -j $(JOBS) --target rendimiento
	$(BUILD)/bin/rendimiento

clean:
	rm -rf $(BUILD)
