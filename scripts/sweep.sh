#!/usr/bin/env bash
# The flight sweep: sets up, builds it in a Release build (build/sweep) and flies it on every core.
# Every sample through its ordinary work, the sample scenery's slopes, the waves and the wind, at
# every step, each cell judged against the bound physics sets. The table goes to
# build/sweep/sweep_table.tsv; every cell outside its bound is printed, and the run fails when one is
# not on the list of known cells (tests/sweep/known_cells.txt).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${SWEEP_JOBS:-$(nproc)}  # every core, unless SWEEP_JOBS says how many
"$top/scripts/setup.sh"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
build="$top/build/sweep"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_SWEEP=ON -DSUITE_BENCH=OFF
cmake --build "$build" -j "$jobs" --target flight_sweep

rm -rf "$build/sweep_cells"
started=$(date +%s)
set +e
(cd "$build" && ctest -j "$jobs" -L sweep --timeout 900 > "$build/sweep_ctest.log" 2>&1; echo "$?" > "$build/sweep_ctest.rc"; times > "$build/sweep_times.txt")
set -e
ended=$(date +%s)
ctest_rc=$(cat "$build/sweep_ctest.rc")

table="$build/sweep_table.tsv"
{
  printf 'cell\tstep\tverdict\tfigure measured\tbound\n'
  cat "$build"/sweep_cells/*.tsv 2>/dev/null | sort
} > "$table"
cells=$(($(wc -l < "$table") - 1))
outside=$(awk -F'\t' '$3 == "OUTSIDE"' "$table" | wc -l)
known=$(awk -F'\t' '$3 == "known"' "$table" | wc -l)
mended=$(awk -F'\t' '$3 == "within-known"' "$table" | wc -l)

awk -F'\t' '$3 == "known" { print "known:   " $1 ": " $4 }' "$table"
awk -F'\t' '$3 == "within-known" { print "within now, take it off the known list: " $1 ": " $4 }' "$table"
awk -F'\t' '$3 == "OUTSIDE" { print "OUTSIDE: " $1 ": " $4 "   (bound: " $5 ")" }' "$table"
grep -E "tests passed|Failed|Not Run|Timeout|\*\*\*" "$build/sweep_ctest.log" || true
# CPU time of the sweep's processes: the second line of `times` (user, system).
cpu=$(sed -n 2p "$build/sweep_times.txt")
echo "flight sweep: $cells cells, $outside outside their bounds and not known, $known known, $mended known now within;" \
     "$((ended - started)) s on $jobs cores, CPU $cpu; table: $table"
if [ "$outside" -ne 0 ] || [ "$ctest_rc" -ne 0 ]; then
  echo "flight sweep FAILED"
  exit 1
fi
