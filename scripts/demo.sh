#!/usr/bin/env bash
# Builds the program and runs it on the demo game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_BUILD_TESTS=OFF -DORB_BUILD_BENCH=OFF
cmake --build build-release -j"$(nproc)" --target orbutil-cli
# The last turn report of player 1 of the demo game (examples/genere-demo.sh).
build-release/src/cli/orbutil-cli report examples/demo/DEMO0110.ORX --previous examples/demo/DEMO0109.ORX
