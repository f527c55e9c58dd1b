#!/bin/sh
# Prints a runner script that stays a while on every screen of the game, with a `dump` where
# each stretch begins and one where it ends, so that a timer can tell the screens apart:
#   bench/screens.sh 1   the title's splash and three menus over the scrolling scene, the new
#                        game's caption, play on every map (the level tour), the pause menu and
#                        the status window with the level-up banner
#   bench/screens.sh 2   a defeat on map 1 with its fades, back to the title, the gallery and a
#                        picture fading in (the data set's gallery file unlocks them all)
# `tessaveril-sim --timing` prints each screen's cost; tests/web/bench_screens.mjs plays the
# same in the page. HOLD sets the frames spent on each screen (default 1000).
#   bench/screens.sh 1 > screens1.txt
part=${1:-1}
here=$(dirname "$0")
hold=${HOLD:-1000}

# A stretch of HOLD frames between two dumps, then a press of KEY (if any) and a frame without.
stay() {
    printf 'dump\n%s -\ndump\n' "$hold"
    if [ -n "$1" ]; then printf '1 %s\n1 -\n' "$1"; fi
}

if [ "$part" = 1 ]; then
    echo "wait title"
    stay x    # splash
    stay x    # main menu: GAME MODE
    stay x    # slot menu: the first slot
    stay      # difficulty menu
    printf '1 x\ndump\nwait play\n'
    # Each leg of the tour dumps where the heroine has landed on the next map.
    grep -v '^#\|^shot' "$here/../tests/scenarios/levels_tour.sim"
    printf '%s -\ndump\n1 esc\n1 -\n' "$hold"  # the last map, then the pause menu
    stay x    # pause menu: back to play
    printf '30 -\nset heroExp 999999\n1 -\n'
    stay      # status window
else
    "$here/play_script.sh" 0
    cat <<'EOT'
200 -
set heroHp 1
set doro.15.x 2060
set doro.15.y 380
20 -
set doro.15.attackState 2
set doro.15.strikeTimer 34
wait defeat
dump
800 -
dump
1 z
wait play
dump
200 -
1 esc
60 -
1 down
1 -
1 x
wait title
dump
1 x
1 -
1 down
1 -
1 x
1 -
EOT
    stay x    # gallery: the first picture
    stay      # the picture fading in
fi
