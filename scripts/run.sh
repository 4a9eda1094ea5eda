#!/usr/bin/env bash
# Sets up, builds optimised, lays out the program folder and starts a program on the sample world.
# Usage: scripts/run.sh [Aviotra|Hullsmith|Foilsmith|Terrasmith|Stormsmith]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-Aviotra}
case "$program" in
  Aviotra|Hullsmith|Foilsmith|Terrasmith|Stormsmith) ;;
  *) echo "unknown program '$program': choose Aviotra, Hullsmith, Foilsmith, Terrasmith or Stormsmith" >&2; exit 2 ;;
esac
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF
cmake --build "$top/build/release" --target "$program" suite_data
cd "$top/build/release/suite"
exec "./$program"
