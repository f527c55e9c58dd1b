#!/bin/sh
# Prints the runner script of the scripted play the benchmarks time: a new game through the
# title screen, then ROUNDS rounds of play (default 60, about 900,000 frames). Each round walks,
# jumps, strikes and casts on every map and goes through the warps 1 > 2 > 3 > 4 > 3 > 5 > 3 >
# 2 > 1, the heroine set down at each warp gate before she takes it.
#   bench/play_script.sh [ROUNDS] > play.txt
rounds=${1:-60}

cat <<'HEAD'
# The title: splash, GAME MODE, the first slot, NORMAL.
wait title
1 x
1 -
1 x
1 -
1 x
1 -
1 x
wait play
HEAD

# Play on the current map: walking both ways, jumps, strikes, crouching and the four skills.
wander() {
    cat <<'WANDER'
300 right
40 right z
15 x
80 right x
40 z
200 right
3 up c
150 right
100 left
40 down
3 right c
60 left
3 left c
3 c
300 left
100 left z
200 right
40 x
WANDER
}

# Stands the heroine on the warp gate at world x $1, gate y $2, and takes it (with her hit
# points topped up, so that no monster's blow sends her back before she gets there).
warp() {
    echo "set heroHp 9999"
    echo "set cameraX $(($1 - 320))"
    echo "set heroY $(($2 - 24))"
    echo "set heroVy 0"
    echo "30 -"
    echo "1 up"
    echo "1 -"
}

i=0
while [ "$i" -lt "$rounds" ]; do
    echo "# round $((i + 1))"
    wander; warp 6352 320  # map 1 to map 2
    wander; warp 6288 320  # map 2 to map 3
    wander; warp 5904 320  # map 3 to map 4
    wander; warp 2032 320  # map 4 to map 3
    wander; warp 2064 320  # map 3 to map 5
    wander; warp 5712 256  # map 5 to map 3
    wander; warp 6352 256  # map 3 to map 2
    wander; warp 1968 288  # map 2 to map 1
    i=$((i + 1))
done
