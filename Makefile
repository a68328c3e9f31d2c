# The two commands a newcomer needs; CMake does the real work.
BUILD_DIR := build
SANITIZE_DIR := build-sanitize
CONFIGURE := cmake -G Ninja -Wno-dev
JOBS := $(shell nproc)

.PHONY: run test storm artwork build clean

run: build
	cd $(BUILD_DIR) && ./app/denkfalke

test:
	@scripts/install-deps.sh test
	$(CONFIGURE) -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	$(CONFIGURE) -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DDENKFALKE_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# A storm of a million random events with a fresh seed; prints the seed and events per second.
storm:
	@scripts/install-deps.sh test
	$(CONFIGURE) -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD_DIR) -j $(JOBS) --target storm_test
	DENKFALKE_STORM_SEED=fresh DENKFALKE_STORM_EVENTS=1000000 QT_QPA_PLATFORM=offscreen \
	  $(BUILD_DIR)/tests/stress/storm_test --gtest_filter=Storm.KeepsEveryInvariantThroughARandomStorm

# The game alone: it needs no test package, whatever an earlier `make test` configured.
build:
	@scripts/install-deps.sh run
	$(CONFIGURE) -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target denkfalke

# Redraws every picture, pointer and icon under resources/ from tools/artgen.
artwork:
	@scripts/install-deps.sh art
	$(CONFIGURE) -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS) --target artgen
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tools/artgen/artgen resources

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
