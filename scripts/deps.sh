#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
paquets=(cmake ninja-build g++ pkg-config ccache libgtest-dev libgmock-dev libbenchmark-dev libpcre2-dev
         qt6-base-dev qtkeychain-qt6-dev python3 openssl curl
         libcpp-httplib-dev libsqlite3-dev libsodium-dev libssl-dev
         xvfb xauth libgl-dev libxkbcommon-dev fonts-dejavu-core shared-mime-info libqt6svg6
         qt6-charts-dev qt6-svg-dev appstream desktop-file-utils man-db dpkg-dev)
if [ "${ORB_FUZZ:-0}" = 1 ]; then paquets+=(clang libclang-rt-dev); fi
# scripts/essai-paquet.sh installs the package in a clean Debian 12 of its own.
if [ "${ORB_PAQUET:-0}" = 1 ]; then paquets+=(debootstrap); fi
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation des paquets manquants : ${manquants[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${manquants[@]}"
fi
