#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the client
# need. Safe to run again: it installs only what is missing. Prints the names
# of the packages it installed, on one line (nothing when none was missing):
# dev.sh configures its build folder again then, for CMake to look again for
# what it did not find. A member who is not root installs through sudo; where
# he cannot, the setup fails, telling him what root runs for him.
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
  export DEBIAN_FRONTEND=noninteractive
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq >&2
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    # A member who is not root installs them through sudo, and is told first
    # what it is asked for. Where there is no sudo, or it refuses (or the
    # installer fails under it), the setup ends with its status, telling
    # him what root runs for him; every word goes to stderr, as stdout is
    # what the setup installed.
    echo "setup.sh: these packages are missing: ${missing[*]}; they are installed as root, through sudo" >&2
    status=0
    if ! command -v sudo >/dev/null; then
      echo "setup.sh: sudo is not installed, so they cannot be installed as this user" >&2
      status=127
    else
      sudo apt-get update -qq >&2 &&
        sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || status=$?
    fi
    if ((status != 0)); then
      echo "setup.sh: the missing packages were not installed (status $status). Root installs them with this command:" >&2
      echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
      echo "setup.sh: and then you run your command again." >&2
      exit "$status"
    fi
  fi
  echo "${missing[*]}"
fi
