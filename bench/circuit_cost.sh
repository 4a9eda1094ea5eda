#!/bin/sh
# Builds the circuit benchmark (release), flies it under valgrind's callgrind and prints the
# instructions of every frame of the main loop that took over four times the mean frame so far
# (the first frame, pages of the region, panel redraws): figures that, unlike times on a shared
# machine, repeat from run to run. Takes about five minutes. Needs valgrind.
# Usage: bench/circuit_cost.sh [build folder]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_circuit suite_data >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$out" && valgrind --tool=callgrind --dump-instr=no --callgrind-out-file="$out/cg" \
  "$build/bench/bench_circuit" >"$out/run.log" 2>&1) || { cat "$out/run.log"; exit 1; }
grep -E "frames|BM_Circuit" "$out/run.log" | grep -v "^Run on"
for file in $(ls "$out"/cg.* | sort -t. -k2 -n); do
  label=$(sed -n 's/^desc: Trigger: Client Request: //p' "$file")
  ir=$(sed -n 's/^summary: //p' "$file")
  awk -v label="$label" -v ir="$ir" 'BEGIN { printf "%-60s %7.2f million instructions\n", label, ir / 1e6 }'
done
