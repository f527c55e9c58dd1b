#!/bin/sh
# Prints the runner script of the heaviest scene the benchmarks time: a new game through the
# title and the warps 1 > 2 > 3, then ROUNDS rounds (default 100, about 200,000 frames of
# play) on map 3 with a level-20 heroine (900 MP) walking left, casting holy every 100
# frames and striking in between (2,000 frames a round). Each round starts by dropping her below the map,
# which reloads map 3 with every monster in its place and her back at its thickest part, so
# the scene stays as full as it starts. Up stays held all the while: holy is cast with up and
# the magic key, and only a fresh press of up takes a warp gate.
#   bench/heavy_scene.sh [ROUNDS] > heavy.txt
rounds=${1:-100}

here=$(dirname "$0")

# The title, as in the scripted play: a new game on map 1.
"$here/play_script.sh" 0
cat <<'HEAD'
# Map 1 to map 2, then map 2 to map 3, through their warp gates, each after the entry fade.
200 -
set cameraX 6032
set heroY 296
set heroVy 0
30 -
1 up
1 -
200 -
set cameraX 5968
set heroY 296
set heroVy 0
30 -
1 up
1 -
# A level-20 heroine, coming back to the thickest part of the map (22 monsters, six in view).
set savedX 2240
set savedY 232
set heroLevel 20
set heroMpMax 900
set heroHpMax 9999
HEAD

i=0
while [ "$i" -lt "$rounds" ]; do
    echo "# round $((i + 1))"
    echo "set heroY 2000"
    echo "1 up"
    echo "set heroHp 9999"
    echo "set heroMp 900"
    echo "99 left up"
    j=0
    while [ "$j" -lt 19 ]; do
        echo "1 up c"
        echo "49 left up"
        echo "50 left up z"
        j=$((j + 1))
    done
    i=$((i + 1))
done
