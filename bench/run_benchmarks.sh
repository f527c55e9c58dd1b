#!/bin/sh
# Runs every benchmark and prints the figures of docs/performance.md. Started by the `bench`
# target, which passes the programs and folders in the environment:
#   BENCH, SIM, DATAGEN (programs), DATA (the data set), LEVELS (the generator's level
#   sources), BUILD_TYPE.
# TESS_BENCH_REPS (default 5) sets the repetitions whose median is reported; TESS_BENCH_ROUNDS
# (default 60) the length of the scripted play without drawing, TESS_BENCH_DRAW_ROUNDS
# (default 4) the length of the one with drawing, TESS_BENCH_HEAVY_ROUNDS (default 100) the
# length of the heaviest scene.
set -eu
: "${BENCH:?}" "${SIM:?}" "${DATAGEN:?}" "${DATA:?}" "${LEVELS:?}"
reps=${TESS_BENCH_REPS:-5}
rounds=${TESS_BENCH_ROUNDS:-60}
drawRounds=${TESS_BENCH_DRAW_ROUNDS:-4}
heavyRounds=${TESS_BENCH_HEAVY_ROUNDS:-100}
here=$(cd "$(dirname "$0")" && pwd)

case "${BUILD_TYPE:-}" in
    Release | RelWithDebInfo | MinSizeRel) ;;
    *) echo "warning: build type '${BUILD_TYPE:-}' is not optimised: the figures mean little" ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/tess-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# A working directory holding the data set with a fresh save folder, as the game's own.
fresh() {
    rm -rf "$work/run"
    mkdir -p "$work/run"
    ln -s "$DATA/bmp" "$work/run/bmp"
    ln -s "$DATA/tessabmp" "$work/run/tessabmp"
    cp -r "$DATA/savedata" "$work/run/savedata"
}

# The median of the numbers on standard input, one a line.
median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "== Machine"
echo "processors: $(nproc), $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

echo "== Frames, map loads and start-up (Google Benchmark, median of $reps)"
TESS_DATA_DIR="$DATA" "$BENCH" --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=true --benchmark_display_aggregates_only=true 2>&1 |
    grep -v -e '_mean' -e '_stddev' -e '_cv'
echo

"$here/play_script.sh" "$rounds" > "$work/play.txt"
"$here/play_script.sh" "$drawRounds" > "$work/play-draw.txt"
"$here/heavy_scene.sh" "$heavyRounds" > "$work/heavy.txt"

# Runs a script with drawing off $reps times, each in a fresh save folder, and prints the
# median frames per second of play.
timeLogic() {
    : > "$work/fps"
    : > "$work/cpufps"
    i=0
    while [ "$i" -lt "$reps" ]; do
        fresh
        line=$(cd "$work/run" && "$SIM" --null-draw --timing "$1" | grep '^play frames')
        echo "$line"
        echo "$line" | sed 's/.* \([0-9.]*\) frames per second; .*/\1/' >> "$work/fps"
        echo "$line" | sed 's/.* \([0-9.]*\) frames per second$/\1/' >> "$work/cpufps"
        i=$((i + 1))
    done
    echo "median: $(median < "$work/fps") frames per second elapsed, $(median < "$work/cpufps") by processor time"
    echo
}

echo "== Scripted play, logic only (--null-draw), $reps runs"
timeLogic "$work/play.txt"

echo "== Heaviest scene (map 3, level 20, holy and strikes), logic only (--null-draw), $reps runs"
timeLogic "$work/heavy.txt"

echo "== Scripted play with drawing ($drawRounds rounds): time per frame and peak memory"
fresh
if [ -x /usr/bin/time ]; then
    (cd "$work/run" && /usr/bin/time -f "peak memory (maximum resident set): %M KB" \
        "$SIM" --timing "$work/play-draw.txt" | grep '^play frames') 2>&1
else
    (cd "$work/run" && "$SIM" --timing "$work/play-draw.txt" | grep '^play frames')
    echo "(no /usr/bin/time: peak memory not measured)"
fi
echo

[ -x /usr/bin/time ] || { echo "(no /usr/bin/time: data set generation not timed)"; exit 0; }
echo "== Data set generation, $reps runs (elapsed and processor time)"
: > "$work/gen"
i=0
while [ "$i" -lt "$reps" ]; do
    rm -rf "$work/data"
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$DATAGEN" --levels "$LEVELS" --out "$work/data" > /dev/null
    read -r elapsed user sys < "$work/time"
    echo "elapsed $elapsed s, user $user s, system $sys s"
    echo "$elapsed" >> "$work/gen"
    i=$((i + 1))
done
echo "median elapsed: $(median < "$work/gen") s"
