#!/usr/bin/env bash
# Builds Pellmora (release preset) and starts it under Wine, on $DISPLAY, or on an Xvfb of its
# own when there is no display, through the Wine harness (scripts/wine-harness.sh) that the tests
# use too. Wine runs in a prefix of its own inside the build tree (build/release/run), at 96 ppi:
# on your display its windows are windows of their own; on the Xvfb, which has no window manager
# to draw frames, they are inside a 1920x1080 virtual desktop, as in the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/setup-debian.sh
cmake --preset release
cmake --build --preset release --target Pellmora

harness=$root/scripts/wine-harness.sh
state=$root/build/release/run
readonly dpi=96

stop() {
  bash "$harness" prefix-stop "$state" "$dpi" >/dev/null || true
  bash "$harness" x-stop "$state" || true
}
trap stop EXIT

if [[ -n ${DISPLAY:-} ]]; then
  bash "$harness" x-use "$state"
  desktop=none
else
  bash "$harness" x-start "$state"
  # shellcheck source=/dev/null
  . "$state/x.env"
  echo "run: no DISPLAY set, so Pellmora runs on an Xvfb of its own, $DISPLAY."
  echo "run: look at it with: DISPLAY=$DISPLAY import -window root shot.png; stop it with Ctrl+C."
  desktop=1920x1080
fi
bash "$harness" prefix-start "$state" "$dpi" "$desktop"

echo "run: starting build/release/Pellmora.exe"
bash "$harness" run "$state" "$dpi" 0 "$root/build/release/Pellmora.exe"
