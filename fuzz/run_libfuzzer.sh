#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan in a build directory
# of their own and runs each of them as its test (a bounded number of inputs, seed corpus first).
#   run_libfuzzer.sh SOURCE_DIR BUILD_DIR [CLANGXX]
set -euo pipefail
source_dir=$1
build_dir=$2
clangxx=${3:-clang++}
instrumented="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -G Ninja -Wno-dev -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=ON -DDENKFALKE_LIBFUZZER=ON -DCMAKE_CXX_COMPILER="$clangxx" \
  -DCMAKE_CXX_FLAGS="$instrumented" >/dev/null
cmake --build "$build_dir" --target fuzz_targets
ctest --test-dir "$build_dir" -R '^fuzz_' --output-on-failure
