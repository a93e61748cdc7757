#!/usr/bin/env bash
# Every window state a member can reach, drawn under a virtual X server into
# one folder: the table's card designs, a table session played through the
# practice server (a seated game in bidding and in play, a spectator waiting
# and watching) and the table waiting for players who lost the connection.
# Usage: scripts/screenshots.sh DIR [build folder]
set -euo pipefail
out=${1:?usage: scripts/screenshots.sh DIR [build folder]}
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
"$here/scripts/table-screenshot.sh" "$build" "$out"
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='TableSessionE2E.*'
# The table waiting for players who lost the connection.
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_ASSETS_DIR="$here/assets" \
  KV_SCREENSHOT_DIR="$out" "$build/tests/test_table" --gtest_filter=DisconnectionPanel.*
echo "wrote the screenshots into $out"
