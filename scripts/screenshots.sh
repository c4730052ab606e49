#!/usr/bin/env bash
# Takes the README's pictures of Pellmora again:
#   docs/main-window.png          the main window, a few windows listed and one of them selected
#   docs/numbers-only-dialog.png  the message for an x that is not a number
#
# Builds Pellmora and the program that sets the scene (scripts/screenshots/screenshot_scene.cpp)
# with the preset screenshots, into build/screenshots, and runs the scene in a session of the
# test harness (scripts/wine-harness.sh): an Xvfb of its own, a prefix at 96 ppi with a
# 1920x1080 virtual desktop, its state in build/screenshots/wine. The scene program says where
# each window is once it is drawn; scripts/screenshots/take-pictures.sh, run beside it, crops
# the picture to that window's frame. Everything started here is stopped at the end, whether
# the pictures were taken or not.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/setup-debian.sh imagemagick # import takes the pictures
cmake --preset screenshots >/dev/null
cmake --build --preset screenshots

build=$root/build/screenshots
scene=$build/scene # where the scene program and take-pictures.sh tell each other how far they are
rm -rf "$scene"
mkdir -p "$scene" docs
bash scripts/wine-harness.sh session "$build/wine" 96 \
  --beside "$(printf '%q ' bash scripts/screenshots/take-pictures.sh "$scene")" \
  600 "$build/scripts/screenshots/screenshot_scene.exe" --program="$build/Pellmora.exe" \
  --state="$scene"
rm -rf "$scene"
