#!/bin/sh
# Builds the flight benchmark (release) and prints, for each case, the instructions the simulation
# step costs per simulated second, as callgrind counts them: a figure that, unlike times on a shared
# machine, repeats from run to run. Needs valgrind. Usage: bench/flight_cost.sh [build folder]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
frame=0.02  # s of flight per step, as bench/flight.cpp flies it

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_flight suite_data >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# bench/flight.cpp: aircraft 0 the trainer, 2 the twin-jet, 3 the helicopter; start 0 cruise,
# 2 the take-off roll.
for run in "0/0:trainer, cruise" "0/2:trainer, take-off roll" "2/0:twin-jet, cruise" "3/0:helicopter, cruise"; do
  args=${run%%:*}
  name=${run#*:}
  file="$out/callgrind.$(echo "$args" | tr / _)"
  valgrind --tool=callgrind --dump-instr=no --compress-strings=no --compress-pos=no \
    --collect-atstart=no --toggle-collect='*step_frame*' --callgrind-out-file="$file" \
    "$build/bench/bench_flight" --benchmark_filter="BM_FlightCost/$args/" \
    >/dev/null 2>&1
  # Instructions inside the step, over the number of steps taken.
  awk -v name="$name" -v frame="$frame" '
    /^summary:/ { ir = $2 }
    /^totals:/ { ir = $2 }
    /^cfn=.*step_frame/ { want = 1; next }
    want && /^calls=/ { split($1, c, "="); calls += c[2]; want = 0; next }
    { want = 0 }
    END {
      if (calls == 0) { printf "%-28s no steps counted\n", name ": "; exit 1 }
      printf "%-28s %6.2f million instructions per simulated second (%d steps, %.0f per step)\n",
             name ":", ir / (calls * frame) / 1e6, calls, ir / calls
    }' "$file"
done
