#!/usr/bin/env bash
# Installs what the suite needs to build and run on a Debian machine (sudo when not root), and any
# further packages named on the command line.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config clang libclang-rt-dev
          libsdl2-dev libsdl2-ttf-dev libespeak-ng-dev fonts-dejavu-core
          libgtest-dev libbenchmark-dev "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# Another install may hold the package manager's lock (a desktop's automatic updates often do): wait
# for it rather than fail. apt-get waits for dpkg's lock by itself when given a timeout, but not for
# the lock of its package lists, which `update` takes: a run that fails on a lock is tried again.
lock_wait=${QUORVANE_APT_LOCK_WAIT:-600}  # seconds
deadline=$((SECONDS + lock_wait))
told=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

apt_get() {
  local status
  while :; do
    status=0
    local left=$((deadline - SECONDS))
    [ "$left" -gt 0 ] || left=0
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$left" "$@" 2>"$errors" ||
      status=$?
    if [ "$status" -ne 0 ] && [ "$SECONDS" -lt "$deadline" ] && grep -q "Could not get lock" "$errors"; then
      if [ "$told" -eq 0 ]; then
        echo "Another program is installing packages ($(grep -o -m1 'held by process [0-9]* ([^)]*)' "$errors" ||
          echo 'the package manager is locked')): waiting for it, up to $((lock_wait / 60)) minutes..." >&2
        told=1
      fi
      sleep 5
      continue
    fi
    cat "$errors" >&2
    return "$status"
  done
}

apt_get update
apt_get install -y "${missing[@]}"
