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
# Configured once; later builds re-run the configuration themselves when a CMake file changed. The
# build's output is shown only when there was something to build or it failed.
if [ ! -f "$top/build/release/build.ninja" ]; then
  mkdir -p "$top/build"
  cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF \
    > "$top/build/release-configure.log" 2>&1 || { cat "$top/build/release-configure.log" >&2; exit 1; }
fi
if ! built=$(cmake --build "$top/build/release" --target "$program" suite_data 2>&1); then
  echo "$built" >&2
  exit 1
fi
# A build with nothing to do says only that, after the check of the source folders.
if grep -qvE '^(\[[0-9]+/[0-9]+\] Re-checking globbed directories\.\.\.|ninja: no work to do\.)$' <<<"$built"; then
  echo "$built"
fi
cd "$top/build/release/suite"
exec "./$program"
