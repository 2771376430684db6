# The two commands of the README:
#   make run   installs what is missing, builds, sets up the data folder on first run and starts TavilStore
#   make test  installs what is missing, builds and runs every test with CTest
BUILD_DIR ?= build
DATA_DIR ?= $(CURDIR)/data
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then cmake -S . -B $(BUILD_DIR) -G Ninja; fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 900

run: build
	$(BUILD_DIR)/bin/tavil-setup "$(DATA_DIR)"
	TAVIL_DIR="$(DATA_DIR)" $(BUILD_DIR)/bin/tavilstore

clean:
	rm -rf $(BUILD_DIR)
