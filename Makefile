# Órdenes de uso diario. Cada una instala antes lo que falte.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all dependencias configura run test bench clean fuzz fuzz-largo fuzz-cobertura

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

# Objetivos de libFuzzer (clang) en build-fuzz/; fuzz-largo los corre a la vez
# SEGUNDOS cada uno; fuzz-cobertura mide las líneas que recorre su corpus.
FUZZ ?= build-fuzz
SEGUNDOS ?= 600
fuzz: dependencias
	@test -f $(FUZZ)/CMakeCache.txt || cmake -S . -B $(FUZZ) -DPINTOLAR_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_todos

fuzz-largo: fuzz
	./scripts/fuzz.sh $(FUZZ) $(SEGUNDOS)

# Las líneas de plataforma/ y comun/ que recorre el corpus de build-fuzz/.
fuzz-cobertura: dependencias
	./scripts/cobertura_fuzz.sh $(FUZZ)/corpus

clean:
	rm -rf $(BUILD)
