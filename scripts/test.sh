#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers and
# runs every test, the Debian package's last and on its own; then builds the
# core alone with ThreadSanitizer and runs the program that shares one state
# between two threads.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORB_SANITIZE=ON -DORB_BUILD_BENCH=OFF
cmake --build build-tests -j"$(nproc)"
ctest --test-dir build-tests --output-on-failure -j"$(nproc)" -LE paquet
# The Debian package of the test tree, alone: it installs and compresses every
# program, and would only slow the parallel run down.
ctest --test-dir build-tests --output-on-failure -L paquet
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORB_TSAN=ON -DORB_BUILD_TESTS=OFF -DORB_BUILD_BENCH=OFF
cmake --build build-tsan -j"$(nproc)" --target orb_etat_partage
ctest --test-dir build-tsan --output-on-failure
