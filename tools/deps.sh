#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with (skipped when present).
set -euo pipefail
pkgs=(build-essential cmake pkg-config libsdl2-dev libpng-dev libjpeg-dev libogg-dev
      libvorbis-dev libfreetype-dev zlib1g-dev libcairo2-dev libgtest-dev libgmock-dev
      libbenchmark-dev fonts-dejavu-core libxml2-utils xvfb xdotool x11-utils)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
