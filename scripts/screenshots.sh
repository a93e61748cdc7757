#!/usr/bin/env bash
# Draws every window state a member can reach that has a picture script, under
# a virtual X server, into DIR:
#   table-screenshot.png, deck-sheet.png   the table with both card designs
#   start-window.png                       the start window of a first run
#   table-connecting.png                   the table on a first start, connecting
#   login-dialog.png, password-prompt.png  the sign-in dialogs over the table
#   login-dialog-registered.png            the login dialog once registered: its fields locked,
#                                          "Zapamti lozinku" ticked
#   long-start-argument.png                a start argument too long to log in with
#   password-change.png                    the password change over the lobby
#   review-list.png, review-replay.png     the saved-games review: its list, a hand of a saved game
#   review-from-club.png                   the review from the club menu after "Prethodne ruke" at
#                                          a table: the table's menu bar down to " Pomoć ", the
#                                          previous-hands view without a hand until a game is opened
#   table-replay.png                       the previous-hands view at the live table
#   table-replay-not-kept.png              the previous-hands view of a hand lost with an earlier run
#   a table session through the practice server: a seated game in bidding and in play,
#   a spectator waiting and watching, a spectator let in late waiting again for the table
#   (table-spectator-rewatching.png), the table waiting for players who lost the connection
#   table-podsetnik-and-report.png         "Podsetnik" open with each seat's final call, and the
#                                          hand's report lines beside the table
#   table-refe-marks.png, table-refe-marks-and-accounts.png
#                                          the score sheet with the refe marks, then with the
#                                          accounts of the next hand (below zero, as absolute values)
#   table-smileys-forbidden.png            a league game (its lamp lit) with smileys forbidden
#   table-spectator-keys.png               a spectator's table: no side keys, no smileys, the take-back
#                                          button disabled
#   table-start-argument.png               the table of a member started with a start argument: it
#                                          stands in the top band after the title, before the lamps
#   complaint-dialog.png, judge-panel.png  a complaint about a hand, and the judge ruling on it
#   table-play-my-tricks.png, table-question.png, table-game-end.png
#                                          the table in play with "Moji štihovi" open, a question
#                                          on the yes/no panel, and a game at its end
#   lobby-after-game.png                   the lobby after a game for credit: what it changed on the server
#   lobby-empty.png                        the lobby with chat lines
#   lobby-judge.png                        a judge's lobby, with the judging label "S" on its menu bar
#   lobby-flash.png                        the lobby during the club's flash
#   lobby-yes-no.png                       the lobby asking a member's friendship proposal
#   lobby-new-version.png                  the lobby's new-version panel
#   lobby-fireworks.png                    the lobby during the fireworks
#   league-table.png, league-results.png   the lobby with a league table and a member's results
#   friends-table.png                      the lobby with the friends' table of this month, its rows filled
#   statistics-chart-30-days.png, statistics-chart-year.png
#                                          the lobby's statistics charts (30 days; a year with its year box)
#   statistics-card.png                    a member's statistics card in the info pane
#   statistics-club.png, statistics-card-other.png, statistics-last-ten-games.png
#                                          the club's statistics and another member's card in columns,
#                                          the member's last ten games
#   statistics-card-opened.png             another member's card as the session's first report
#   statistics-card-opened-1024x768.png, statistics-card-opened-1600x1000.png
#                                          the same on a small and a large screen (the whole screen)
#   table-menu.png, table-options-menu.png the table's menu and its options menu
#   options-dialog.png, payment-dialog.png the options and payment dialogs (the options' check
#                                          boxes ticked, each showing its tick)
#   options-dialog-row1.png ... -row4.png  the options dialog with each coloured self-rating row chosen
#   payment-dialog-sent.png                the payment dialog with a report sent, its fields locked
#   about-box.png, photo-window.png        the about box (the Android version's picture beside
#                                          its line) and a player's photo
#   lobby-chat.png, table-chat.png         chat panes with coloured lines, smileys and links
#   chat-every-smiley.png                  all 28 smileys in a chat pane, in the order of their numbers
#   table-chat-commands.png                the table chat after a bule proposal typed as a command
#   table-bule-question-again.png          a second bule question on the panel, under its
#                                          proposal's line written again
#   lobby-smiley-palette.png, lobby-sound-palette.png, table-smiley-palette.png, table-sound-palette.png
#                                          the smiley and sound palettes open in the lobby and at the table
#   lobby-lists-partner.png                the members list with a partner chosen for a proposal
#   lobby-lists-game.png                   the tables list with a running game
#   table-seat-menu.png, table-preferans-menu.png, table-help-menu.png
#                                          the table's seat menu, its " Preferans" and " Pomoć " menus
#   table-spectator-menu.png               a spectator's " Preferans" menu: no proposals to the players
#   table-photo-windows.png                the players' photo windows above the table
#   table-server-messages.png              the server-messages window above the table
#   lobby-member-menu.png, lobby-about-box.png, tray-menu.png
#                                          a member's pop-up menu over the lobby, the about box
#                                          opened from the lobby, the notification-area menu
#   table-declare-six-buttons.png          the declarer's choice of game: six call buttons beside
#                                          the tool keys, the status line and the chat
#   table-with-panel-1024x768.png, table-with-panel-1600x1000.png, lobby-1024x768.png,
#   lobby-1600x1000.png, start-window-1024x768.png, start-window-1600x1000.png
#                                          the table with the lobby panel in its skin p4 (over it on the small
#                                          screen, beside it on the large one), the full lobby and
#                                          the start window, placed from places saved on a bigger
#                                          screen (the whole screen)
#   lobby-after-login-WxH.png, lobby-after-table-WxH.png, lobby-dragged-left-WxH.png
#                                          the lobby within reach after the login and after a table
#                                          (" Alati " on the screen), and dragged left until its "_"
#                                          and "X" show (the whole screen, 1024 × 768 and 1600 × 1000)
#   lobby-after-an-end-beside-the-table-WxH.png
#                                          the lobby at the start after the program ended at a
#                                          table with the panel beside it (" Alati " on the screen)
#   table-pressed-with-panel-1024x768.png, table-pressed-with-panel-1600x1000.png
#                                          the same after the member's presses on the table: the
#                                          panel still in front (the whole screen)
#   table-with-panel-1024x724.png, table-dragged-down-with-panel-WxH.png, and the lobby's
#   pictures above at 1024x724             the free area of 1024 × 768 under a task bar of 44: the
#                                          panel right below the table's "_" and "X", running off the
#                                          bottom; the table dragged 20 pixels down with it (the whole
#                                          screen)
#   table-dragged-right-with-panel-on-its-left-WxH.png
#                                          the table dragged right to x = 539, asking "Prekid
#                                          partije:": the panel on its left, ending at its left edge
#                                          (the whole screen)
#   table-dragged-to-x-250-with-panel-WxH.png
#                                          the table dragged right to x = 250, asking "Prekid
#                                          partije:": on 1024 pixels the panel ends at its left edge,
#                                          running off the screen's left edge, clear of the question
#                                          and the call buttons; on 1600 pixels beside it (the whole
#                                          screen)
#   table-record-notice-WxH.png            a hand the disk refused, told on the felt beside the
#                                          docked panel, below the report lines (the whole screen)
#   table-record-notice-previous-hands-WxH.png
#                                          the same notice in the previous-hands view (F8), right of
#                                          its seat rows (the whole screen)
#   end-room-for-kept-records.png, end-kept-records-lost.png
#                                          the program's end with hands and the game's record the
#                                          disk refused: the box asking for room, and the last one
#                                          naming them as lost (the whole screen)
#   first-game-after-registration.png      a new member's first game with the practice partners,
#                                          after the registration message's OK (the whole screen)
#   partners-game-end-WxH.png, partners-game-end-lobby-WxH.png
#                                          a member's game with the practice partners at its end,
#                                          and the club after its last "OK", the partners waiting in
#                                          the members list and the first named "2. igrač:" (the
#                                          whole screen, on a 1024 × 768 and a 1600 × 1000 screen)
#   friends-table-new-friend.png           the friends' table listing a friendship just agreed on
# Usage: scripts/screenshots.sh DIR [build folder]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 DIR [build folder]" >&2
  exit 2
fi
out=$1
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
# The pictures are drawn by the tests and a generator, which the run command
# does not build: build those first, and nothing else (in a tree configured as
# scripts/dev.sh configures it, when it is not yet).
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target test_table test_session test_records test_e2e test_lobby test_chat gen_table
mkdir -p "$out"
out=$(cd "$out" && pwd)
"$here/scripts/table-screenshot.sh" "$build" "$out"
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_session" --gtest_filter='Screenshots.*:SaveAndQuit.TheDesktopsBoxesWaitForTheMembersOk'
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_ASSETS_DIR="$here/assets" \
  KV_RECORDS_SCREENSHOTS="$out" \
  "$build/tests/test_records" --gtest_filter=RecordsWindow.Screenshots
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='TableSessionE2E.*'
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='TableWindowE2E.*'
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='GameEndE2E.AGamePlayedToItsLastHand*:GameEndE2E.AGameEndedEarly*:GameEndE2E.AfterAGame*'
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='ChatTableE2E.*'
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_ASSETS_DIR="$here/assets" \
  KV_SCREENSHOT_DIR="$out" "$build/tests/test_table" --gtest_filter=DisconnectionPanel.*
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_ASSETS_DIR="$here/assets" \
  KV_LOBBY_SCREENSHOTS="$out" \
  "$build/tests/test_lobby" --gtest_filter=F9Window.Screenshots
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='LeaguesE2ETest.*'
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='JudgingE2E.*'
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='StatisticsE2ETest.*'
for screen in 1024x768 1600x1000; do
  xvfb-run -a -s "-screen 0 ${screen}x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
    KV_SCREENSHOT_SCREEN="$screen" "$build/tests/test_e2e" \
    --gtest_filter='StatisticsE2ETest.AnotherMembersCardOpensAtItsFirstLine'
done
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_MENU_SCREENSHOTS="$out" \
  "$build/tests/test_table" --gtest_filter=TablePopupMenus.Screenshot
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_MENU_SCREENSHOTS="$out" \
  "$build/tests/test_lobby" --gtest_filter=MenuDialogsScreens.*
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_MENU_SCREENSHOTS="$out" \
  "$build/tests/test_e2e" --gtest_filter=PhotoWindow.ArrivesInThePhotoSizeAboveTheSeatLabel
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_ASSETS_DIR="$here/assets" \
  KV_CHAT_SCREENSHOT_DIR="$out" "$build/tests/test_chat" --gtest_filter='ChatScreenshot.*:ChatPalettesWindow.Screenshots'
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='LobbyListsE2E.*'
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='TableMenusE2E.*'
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_MENU_SCREENSHOTS="$out" \
  "$build/tests/test_lobby" --gtest_filter=ClientLobbyMenusScreens.*
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_table" --gtest_filter=TableWindowButtons.EveryButtonSetStandsClearOfTheOtherControls
for screen in 1024x768 1024x724 1600x1000; do
  xvfb-run -a -s "-screen 0 ${screen}x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
    "$build/tests/test_e2e" --gtest_filter='ScreensE2E.*'
done
xvfb-run -a -s "-screen 0 1600x1000x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='FirstGameE2E.*'
for screen in 1024x768 1600x1000; do
  xvfb-run -a -s "-screen 0 ${screen}x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
    "$build/tests/test_e2e" --gtest_filter='PartnersGameE2E.*'
done
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb KV_SCREENSHOT_DIR="$out" \
  "$build/tests/test_e2e" --gtest_filter='LobbyControlsE2E.TheFriendsTable*'
echo "wrote the pictures into $out"
