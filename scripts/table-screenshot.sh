#!/usr/bin/env bash
# Screenshots of the table's card designs under a virtual X server:
#   1. the table window with a hand of the standard deck, a trick of the
#      Hungarian deck and an open-hand grid of small cards, grabbed from the screen;
#   2. a sheet of both decks, all 33 cells each, read back from assets/.
# Usage: scripts/table-screenshot.sh [build folder] [output folder]
set -euo pipefail
build=${1:-build}
out=${2:-.}
here=$(cd "$(dirname "$0")/.." && pwd)
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_ASSETS_DIR="$here/assets" \
  KV_TABLE_SCREENSHOT="$out/table-screenshot.png" \
  "$build/tests/test_table" --gtest_filter=Form1.ScreenshotOfBothDecks
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
  "$build/tools/assets/gen_table" --deck-sheet "$out/deck-sheet.png" "$here/assets"
echo "wrote $out/table-screenshot.png and $out/deck-sheet.png"
