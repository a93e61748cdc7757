#!/usr/bin/env bash
# Every window state a member can reach, drawn under a virtual X server into
# one folder:
#   table-screenshot.png, deck-sheet.png   the table and its card designs
#   lobby-empty.png                        the lobby with chat lines
#   lobby-yes-no.png                       the lobby asking a question
#   lobby-new-version.png                  the lobby's new-version panel
#   lobby-fireworks.png                    the lobby during the fireworks
# Usage: scripts/screenshots.sh [output folder] [build folder]
set -euo pipefail
out=${1:-screenshots}
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
"$here/scripts/table-screenshot.sh" "$build" "$out"
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_ASSETS_DIR="$here/assets" \
  KV_LOBBY_SCREENSHOTS="$out" \
  "$build/tests/test_lobby" --gtest_filter=F9Window.Screenshots
echo "wrote the lobby's states into $out"
