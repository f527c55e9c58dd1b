#!/usr/bin/env bash
# Measures the game's pacing in a real window: frames per second and processor use at the
# title screen and in play, with the real program on a private X server (Xvfb).
#
#   tools/window_pacing.sh [BUILD_DIR] [DESKTOP] [SECONDS]
#     BUILD_DIR  holds tessaveril and data/ (default: build)
#     DESKTOP    the X screen, WIDTHxHEIGHT (default: 1920x1080)
#     SECONDS    length of each measured stretch (default: 10)
#
# It first times the start: from the program's start to the title screen's first frame. Then
# the game runs in a fresh copy of the data set with TESS_FRAME_STATS=1, which makes the
# window backend print a line of frame statistics every second (docs/performance.md): game
# frames (the game's own 5 ms clock) and shown frames (presented in the window) apart. The
# script waits for the title, measures it, types x four times (splash, GAME MODE, slot 1,
# NORMAL), waits out the "QUEST START" caption, measures play with the heroine standing, then
# holding the right arrow, and ends the game with SIGTERM. Processor use is also read from
# /proc/PID/stat, for the whole process as the system sees it, and for the X server, which
# receives every frame. Fixed waits, not screenshots,
# mark the stretches: on a machine so busy that start-up takes more than 15 s, pass a longer
# wait in START_WAIT.
#
# NICE=-10 (as root) runs the game and the X server ahead of other work, standing in for a
# desktop where the game is the program in front on a machine that is busy with builds.
#
# REALTIME=1 (as root) runs both under the real-time scheduler (chrt -f 10): they run whenever
# they are ready, as on a machine where the game has a core to itself, so the figures show the
# game's own pacing and cost, not the machine's other work. The kernel still leaves 5% of each
# second to other programs.
#
# BUSY_WAIT=1 measures, for comparison, the game's wait as a pure busy-wait: a small preloaded
# library turns the clock's short sleeps (under a millisecond) into immediate returns.
set -euo pipefail

build=${1:-build}
desktop=${2:-1920x1080}
seconds=${3:-10}
start_wait=${START_WAIT:-15}
priority=${NICE:-0}
run_as=""
[ -n "${REALTIME:-}" ] && run_as="chrt -f 10"
game=$(realpath "$build/tessaveril")
data=$(realpath "$build/data")

work=$(mktemp -d /tmp/tess-pacing.XXXXXX)
xvfb=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
[ -n "${KEEP_LOG:-}" ] && trap 'cp "$work/stats.log" "$KEEP_LOG"; cleanup' EXIT

mkdir "$work/run"
ln -s "$data/bmp" "$work/run/bmp"
ln -s "$data/tessabmp" "$work/run/tessabmp"
cp -r "$data/savedata" "$work/run/savedata"

exec 3> "$work/display"
$run_as nice -n "$priority" Xvfb -displayfd 3 -screen 0 "${desktop}x24" -nolisten tcp -noreset 2> "$work/xvfb.log" &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
unset XAUTHORITY WAYLAND_DISPLAY

preload=""
if [ -n "${BUSY_WAIT:-}" ]; then
  cat > "$work/no_short_sleep.c" <<'SHIM'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <time.h>
int nanosleep(const struct timespec* req, struct timespec* rem) {
  static int (*real)(const struct timespec*, struct timespec*);
  if (req && req->tv_sec == 0 && req->tv_nsec < 1000000) return 0;
  if (!real) real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
  return real(req, rem);
}
SHIM
  cc -shared -fPIC -O2 -o "$work/no_short_sleep.so" "$work/no_short_sleep.c" -ldl
  preload="$work/no_short_sleep.so"
fi

cd "$work/run"

# Start-up: from the program's start to the first frame of the title screen, through a replay
# whose script prints a dump there and ends.
printf 'wait title\ndump\n' > "$work/start.txt"
t0=$(date +%s.%N)
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 $run_as nice -n "$priority" "$game" --replay "$work/start.txt" \
  2>/dev/null | while read -r line; do
    case $line in "{"*) printf 'start to the title: %.2f s\n' "$(echo "$(date +%s.%N) - $t0" | bc -l)";; esac
  done
cp -r "$data/savedata/." "$work/run/savedata/"

LD_PRELOAD="$preload" TESS_FRAME_STATS=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 \
  $run_as nice -n "$priority" "$game" 2> "$work/stats.log" &
pid=$!

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# One stretch: the per-second lines printed during it, summed up, and /proc's processor time.
measure() {
  local name=$1
  local from=$(wc -l < "$work/stats.log")
  local cpu0=$(cpu_ticks "$pid") x0=$(cpu_ticks "$xvfb") t0=$(date +%s.%N)
  sleep "$seconds"
  local cpu1=$(cpu_ticks "$pid") x1=$(cpu_ticks "$xvfb") t1=$(date +%s.%N)
  tail -n +"$((from + 1))" "$work/stats.log" | grep '^frame stats second' | awk -v name="$name" \
    -v cpu="$(echo "($cpu1 - $cpu0) / $ticks / ($t1 - $t0) * 100" | bc -l)" \
    -v xcpu="$(echo "($x1 - $x0) / $ticks / ($t1 - $t0) * 100" | bc -l)" '
    BEGIN { n = 0 }
    # frame stats second: 1.00 s, game 200 frames 199.8 fps, gap 4.21/5.00/6.07 ms (shortest/mean/longest),
    #   99.5% within 6 ms; shown 60 frames 60.0 fps, 6.27 ms each; processor 78.3%; output 1920x1080
    { s += $4; f += $7; split($12, g, "/"); if (n == 0 || g[1] + 0 < lo) lo = g[1] + 0;
      if (g[3] + 0 > hi) hi = g[3] + 0; on += $15 * $7; sh += $20; ms += $24 * $20; p += $28 * $4;
      gfps[n] = $7 / $4; sfps[n] = $20 / $4; n++ }
    END { if (f == 0) { print name ": no frames"; exit }
          glo = gfps[0]; ghi = gfps[0]; slo = sfps[0];
          for (i = 1; i < n; i++) { if (gfps[i] < glo) glo = gfps[i]; if (gfps[i] > ghi) ghi = gfps[i]; if (sfps[i] < slo) slo = sfps[i] }
          printf "%-15s game %5.1f fps (each second %.0f to %.0f), gap %.2f to %.2f ms, %.1f%% within 6 ms; shown %4.1f fps (lowest second %.0f), %.2f ms each; processor %.1f%% (stats) %.1f%% (/proc), X server %.1f%%\n",
                 name, f / s, glo, ghi, lo, hi, on / f, sh / s, slo, sh ? ms / sh : 0, p / s, cpu, xcpu }'
}

sleep "$start_wait"
kill -0 "$pid"
measure "title"
for _ in 1 2 3 4; do
  xdotool keydown x sleep 0.2 keyup x sleep 0.4
done
sleep 6
kill -0 "$pid"
measure "play, standing"
xdotool keydown Right
measure "play, walking"
xdotool keyup Right

kill -TERM "$pid"
wait "$pid" || true
pid=""
echo "desktop $desktop: $(grep -m1 '^frame stats:' "$work/stats.log")"
grep '^frame stats run' "$work/stats.log" || true
