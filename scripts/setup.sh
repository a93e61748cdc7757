#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the client
# need. Safe to run again: it installs only what is missing. Prints the names
# of the packages it installed, on one line (nothing when none was missing):
# dev.sh configures its build folder again then, for CMake to look again for
# what it did not find.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev
  qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth openbox libxcb1-dev
  fonts-dejavu-core fonts-liberation
  libqt6multimedia6 gstreamer1.0-plugins-base
  python3 procps
)
# One question to dpkg for all of them (one per package takes seconds): it
# answers for each package it knows, and a package it does not know (never
# installed) is missing too.
declare -A installed=()
while IFS=$'\t' read -r name status; do
  if [[ "$status" == "install ok installed" ]]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package}\t${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -n "${installed[$p]:-}" ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq >&2
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  echo "${missing[*]}"
fi
