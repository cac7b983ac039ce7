#!/usr/bin/env bash
# Builds the programs and runs them on the demo game: the desktop program when
# a display is available, otherwise the turn report printed by the command line.
set -euo pipefail
cd "$(dirname "$0")/.."
# The demo game's file; any data file or archive of examples/demo will do.
DEMO="${ORB_DEMO:-examples/demo/DEMO03.ork}"
# The player whose report an archive prints.
JOUEUR=1
if [ ! -f "$DEMO" ]; then
  DEMO="$(find examples/demo -maxdepth 1 -type f \( -iname '*.orx' -o -iname '*.ork' \) | sort | head -n 1)"
fi
if [ -z "$DEMO" ]; then
  echo "Aucune partie de démonstration dans examples/demo" >&2
  exit 1
fi
scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_BUILD_TESTS=OFF -DORB_BUILD_BENCH=OFF
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cmake --build build-release -j"$(nproc)" --target orbutil
  exec build-release/src/gui/orbutil "$DEMO"
fi
cmake --build build-release -j"$(nproc)" --target orbutil-cli
case "${DEMO,,}" in
  *.ork) build-release/src/cli/orbutil-cli report "$DEMO" --player "$JOUEUR" ;;
  *) build-release/src/cli/orbutil-cli report "$DEMO" ;;
esac
