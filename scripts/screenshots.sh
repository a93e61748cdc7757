#!/usr/bin/env bash
# Draws every window state a member can reach that has a picture script, under
# a virtual X server, into DIR:
#   table-screenshot.png, deck-sheet.png   the table with both card designs
#   table-connecting.png                   the table on a first start, connecting
#   login-dialog.png, password-prompt.png  the sign-in dialogs over the table
#   long-start-argument.png                a start argument too long to log in with
#   password-change.png                    the password change over the lobby
#   review-list.png, review-replay.png     the saved-games review: its list, a hand of a saved game
#   table-replay.png                       the previous-hands view at the live table
#   a table session through the practice server: a seated game in bidding and in play,
#   a spectator waiting and watching, the table waiting for players who lost the connection
#   table-play-my-tricks.png, table-question.png, table-game-end.png
#                                          the table in play with "Moji štihovi" open, a question
#                                          on the yes/no panel, and a game at its end
#   lobby-empty.png                        the lobby with chat lines
#   lobby-yes-no.png                       the lobby asking a question
#   lobby-new-version.png                  the lobby's new-version panel
#   lobby-fireworks.png                    the lobby during the fireworks
# Usage: scripts/screenshots.sh DIR [build folder]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 DIR [build folder]" >&2
  exit 2
fi
out=$1
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
"$here/scripts/table-screenshot.sh" "$build" "$out"
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_session" --gtest_filter='Screenshots.*'
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_ASSETS_DIR="$here/assets" \
  KV_RECORDS_SCREENSHOTS="$out" \
  "$build/tests/test_records" --gtest_filter=RecordsWindow.Screenshots
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='TableSessionE2E.*'
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='GameEndE2E.AGamePlayedToItsLastHand*:GameEndE2E.AGameEndedEarly*'
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_ASSETS_DIR="$here/assets" \
  KV_SCREENSHOT_DIR="$out" "$build/tests/test_table" --gtest_filter=DisconnectionPanel.*
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_ASSETS_DIR="$here/assets" \
  KV_LOBBY_SCREENSHOTS="$out" \
  "$build/tests/test_lobby" --gtest_filter=F9Window.Screenshots
echo "wrote the pictures into $out"
