#!/usr/bin/env bash
# Regenerates examples/demo: a game of 8 players made by newgame and played
# 10 turns by the automatic players, with fixed seeds. Kept: every archive,
# and player 1's data files and turn reports, so that his history works.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${ORBUTIL_CLI:-build-release/src/cli/orbutil-cli}
if [ ! -x "$cli" ]; then
  scripts/deps.sh
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_BUILD_TESTS=OFF -DORB_BUILD_BENCH=OFF
  cmake --build build-release -j"$(nproc)" --target orbutil-cli
fi
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
"$cli" newgame --name DEMO --players 8 --worlds 96 --final-turn 30 --seed 2024 --dir "$travail/partie" >/dev/null
"$cli" selfplay "$travail/partie" --turns 10 --seed 2024 >/dev/null
rm -rf examples/demo
mkdir -p examples/demo
cp "$travail"/partie/DEMO[0-9][0-9].ork "$travail"/partie/DEMO01[0-9][0-9].ORX \
   "$travail"/partie/DEMR01[0-9][0-9].txt examples/demo/
ls examples/demo
