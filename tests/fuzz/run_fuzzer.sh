#!/usr/bin/env bash
# Runs one fuzz target for a bounded time on its seed corpus; what it finds new goes to a
# scratch corpus, so the seeds in the repository stay as they are.
#   run_fuzzer.sh FUZZER SEEDS SECONDS [libFuzzer options...]
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cd "$work"  # crash files land here and are shown below
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
  "$@" "$work/corpus" "$seeds" || status=$?
for f in crash-* leak-* timeout-* oom-*; do
  [ -e "$f" ] || continue
  echo "finding: $f"
  od -A d -t x1z "$f" | head -40
done
exit "$status"
