#!/usr/bin/env bash
# Draws every window state that has a picture so far, under a virtual X
# server, into one folder:
#   the table's card designs (scripts/table-screenshot.sh),
#   the saved-games review: its list, a hand of a saved game,
#   the previous-hands view at the live table with the complaint key.
# Usage: scripts/screenshots.sh OUTPUT-FOLDER [build folder]
set -euo pipefail
out=${1:?usage: scripts/screenshots.sh OUTPUT-FOLDER [build folder]}
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
"$here/scripts/table-screenshot.sh" "$build" "$out"
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_ASSETS_DIR="$here/assets" \
  KV_RECORDS_SCREENSHOTS="$out" \
  "$build/tests/test_records" --gtest_filter=RecordsWindow.Screenshots
echo "wrote $out/review-list.png, $out/review-replay.png and $out/table-replay.png"
