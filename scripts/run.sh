#!/usr/bin/env bash
# Builds Pellmora (release preset) and starts it under Wine, on $DISPLAY, or on an Xvfb of its
# own when there is no display, in a session of the Wine harness (scripts/wine-harness.sh) that
# the tests use too. Wine runs in a prefix of its own inside the build tree (build/release/run),
# at 96 ppi: on your display its windows are windows of their own; on the Xvfb, which has no
# window manager to draw frames, they are inside a 1920x1080 virtual desktop, as in the tests.
# Runs until Pellmora is closed or Ctrl+C is pressed; either way everything it started stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/setup-debian.sh
cmake --preset release
cmake --build --preset release --target Pellmora

display=()
if [[ -n ${DISPLAY:-} ]]; then
  display=(--on-display)
else
  echo "run: no DISPLAY set, so Pellmora runs on an Xvfb of its own, the one named below."
  echo "run: look at it with: DISPLAY=:<number> import -window root shot.png; stop it with Ctrl+C."
fi
echo "run: starting build/release/Pellmora.exe"
exec bash scripts/wine-harness.sh session "$root/build/release/run" 96 "${display[@]}" \
  0 "$root/build/release/Pellmora.exe"
