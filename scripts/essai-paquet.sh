#!/usr/bin/env bash
# Builds the Debian package in Release, installs it with apt in a clean
# Debian 12 (a debootstrap chroot, as root) and runs both programs' --version
# there. Slow (a few minutes of download); not part of scripts/test.sh.
#   scripts/essai-paquet.sh [CHROOT_DIR]   (default: build-paquet/bookworm, kept for the next run)
set -euo pipefail
cd "$(dirname "$0")/.."
ORB_PAQUET=1 scripts/deps.sh
cmake -S . -B build-paquet -G Ninja -DCMAKE_BUILD_TYPE=Release -DORB_BUILD_TESTS=OFF -DORB_BUILD_BENCH=OFF
cmake --build build-paquet -j"$(nproc)" --target orbutil orbutil-cli
(cd build-paquet && cpack -G DEB)
paquet=$(ls build-paquet/orbutil_*.deb)
dpkg-deb --info "$paquet"
racine="${1:-build-paquet/bookworm}"
if [ ! -x "$racine/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$racine" http://deb.debian.org/debian
fi
cp "$paquet" "$racine/tmp/"
mount --bind /proc "$racine/proc"
trap 'umount "$racine/proc"' EXIT
nom=$(basename "$paquet")
chroot "$racine" /bin/sh -ec "
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq /tmp/$nom
  orbutil-cli --version
  orbutil --version
  man -w orbutil-cli
  test -f /usr/share/bash-completion/completions/orbutil-cli
  apt-get remove -y -qq orbutil
"
echo "Paquet installé, lancé et retiré dans $racine"
