#!/usr/bin/env bash
# Starts each program with the README's first command under a virtual display and checks that its
# window appears and draws and that its close button ends it with status 0; then starts one again,
# which must print nothing. Run on a clean clone by CI after the tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" xvfb xauth python3-xlib
# The virtual display has no sound device; the dummy one stands in for a user's sound card. The
# windows must reach the display, whatever driver a test run chose before.
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
shots=$(mktemp -d)
failed=0
for program in Aviotra Hullsmith Foilsmith Terrasmith Stormsmith; do
  xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/python3 "$top/scripts/try_program.py" "$program" \
    "$shots/$program.png" || failed=1
done
xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/python3 "$top/scripts/try_program.py" --silent Hullsmith || failed=1
[ "$failed" -eq 0 ] && echo "every program started, drew and closed; pictures in $shots"
exit "$failed"
