# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands a newcomer needs; CMake does the real work.
BUILD_DIR := build
SANITIZE_DIR := build-sanitize
PACKAGE_DIR := build-package
CONFIGURE := cmake -G Ninja -Wno-dev
JOBS := $(shell nproc)

.PHONY: run test storm bench artwork build package clean

run: build
	cd $(BUILD_DIR) && ./app/denkfalke

# The plain tree is built with Debian's hardening flags, as the package is, so that its test of
# the package finds what a distribution would; the sanitizers' tree goes without them.
test:
	@scripts/install-deps.sh test
	$(CONFIGURE) -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
	  -DDENKFALKE_HARDENING=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	$(CONFIGURE) -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DDENKFALKE_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# A storm of a million random events with a fresh seed; prints the seed and events per second.
# A failing list is shrunk for a bounded time (DENKFALKE_STORM_SHRINK_SECONDS) and printed.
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

# Measures start-up (instructions and time until the first frame, the first window mapped, the
# menu painted and answering), memory and idle CPU of the game against a bare Qt window, in
# Xvfb; then the progress record against bare SQLite, and the progress window on a classroom's
# year of rounds and on a record ten times as large against the same window on none, in the
# build directory, on the disk the game's files lie on; last, a round sent to a school server of
# its own over loopback against a bare libpq insert, and the teacher's window "Klasse" on a class's
# school year there.
bench:
	@scripts/install-deps.sh bench
	$(CONFIGURE) -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDENKFALKE_BENCH=ON
	cmake --build $(BUILD_DIR) -j $(JOBS) --target denkfalke floor_window first_window \
	  first_frame_exit history_bench progress_window_bench round_send_bench class_window_bench
	tools/bench/bench.sh $(BUILD_DIR)/app/denkfalke $(BUILD_DIR)/tools/bench/floor_window \
	  $(BUILD_DIR)/tools/bench/first_window $(BUILD_DIR)/tools/bench/first_frame_exit.so
	$(BUILD_DIR)/history/history_bench $(BUILD_DIR)
	$(BUILD_DIR)/progress/progress_window_bench $(BUILD_DIR)
	$(BUILD_DIR)/server_record/round_send_bench
	$(BUILD_DIR)/progress/class_window_bench

# The Debian package, from an optimised build with debugging symbols and Debian's hardening
# flags, without tests. CPack installs the game only, so nothing else of the tree needs
# building. Its maintainer is the packager, named by DEBFULLNAME and DEBEMAIL; without them it
# stops before building. SCREENSHOT_URL, the web address where docs/ is published, lists its
# pictures as the package's screenshots; HOMEPAGE_URL names the game's home page.
package:
	@packaging/packager.sh >/dev/null
	@scripts/install-deps.sh package
	$(CONFIGURE) -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	  -DDENKFALKE_HARDENING=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
	  -DDENKFALKE_SCREENSHOT_URL="$$SCREENSHOT_URL" -DDENKFALKE_HOMEPAGE_URL="$$HOMEPAGE_URL"
	cmake --build $(PACKAGE_DIR) -j $(JOBS) --target denkfalke_installed
	cd $(PACKAGE_DIR) && cpack
	@ls $(PACKAGE_DIR)/*.deb

# Redraws every picture, pointer and icon under resources/ from tools/artgen.
artwork:
	@scripts/install-deps.sh art
	$(CONFIGURE) -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS) --target artgen
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tools/artgen/artgen resources

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(PACKAGE_DIR)
