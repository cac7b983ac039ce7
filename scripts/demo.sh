#!/usr/bin/env bash
# Builds the programs and runs them on the demo game: the desktop program when
# a display is available, otherwise the turn report printed by the command line.
set -euo pipefail
cd "$(dirname "$0")/.."
# Player 1's last turn of the demo game (examples/genere-demo.sh); ORB_DEMO
# names another data file or archive.
DEMO="${ORB_DEMO:-examples/demo/DEMO0110.ORX}"
if [ ! -f "$DEMO" ]; then
  echo "La partie de démonstration $DEMO n'existe pas" >&2
  exit 1
fi
scripts/deps.sh
# Without a display the desktop program is left out of the build, so that
# "cmake --install build-release" installs what was built.
affichage=OFF
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && affichage=ON
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_BUILD_TESTS=OFF -DORB_BUILD_BENCH=OFF \
      -DORB_BUILD_GUI=$affichage
if [ $affichage = ON ]; then
  cmake --build build-release -j"$(nproc)"
  exec build-release/src/gui/orbutil "$DEMO"
fi
cmake --build build-release -j"$(nproc)"
case "${DEMO,,}" in
  *.ork) exec build-release/src/cli/orbutil-cli report "$DEMO" --player 1 ;;
  */demo0110.orx) exec build-release/src/cli/orbutil-cli report "$DEMO" --previous examples/demo/DEMO0109.ORX ;;
  *) exec build-release/src/cli/orbutil-cli report "$DEMO" ;;
esac
