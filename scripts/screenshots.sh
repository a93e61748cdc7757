#!/usr/bin/env bash
# Every window state that has a screenshot, under a virtual X server.
# Usage: scripts/screenshots.sh OUTPUT_FOLDER [build folder]
set -euo pipefail
out=${1:?usage: scripts/screenshots.sh OUTPUT_FOLDER [build folder]}
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The table window and the deck sheet.
bash "$here/scripts/table-screenshot.sh" "$build" "$out"

# The chat: the lobby pane and the table pane with colours, smileys and links.
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_ASSETS_DIR="$here/assets" \
  KV_CHAT_SCREENSHOT_DIR="$out" \
  "$build/tests/test_chat" --gtest_filter=ChatScreenshot.LobbyAndTableChat
echo "wrote $out/lobby-chat.png and $out/table-chat.png"
