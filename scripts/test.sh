#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test;
# then builds the readers' fuzz targets with clang and runs each briefly.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$top/scripts/setup.sh"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S "$top" -B "$top/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON
cmake --build "$top/build/test" -j "$jobs"
(cd "$top/build/test" && ctest --output-on-failure -j "$jobs" -LE 'fuzz|sweep')

if compgen -G "$top/fuzz/fuzz_*.cpp" > /dev/null; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$top/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSUITE_FUZZ=ON -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF
  targets=$(cd "$top/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
  # shellcheck disable=SC2086
  cmake --build "$top/build/fuzz" -j "$jobs" --target $targets
  (cd "$top/build/fuzz" && ctest --output-on-failure -j "$jobs" -L fuzz)
fi
