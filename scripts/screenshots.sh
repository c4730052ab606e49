#!/usr/bin/env bash
# Takes the README's pictures of Pellmora again:
#   docs/main-window.png          the main window, a few windows listed and one of them selected
#   docs/numbers-only-dialog.png  the message for an x that is not a number
#
# Builds Pellmora and the program that sets the scene (scripts/screenshots/screenshot_scene.cpp)
# into build/screenshots, and runs them under Wine on an Xvfb of its own, in a prefix at 96 ppi
# with a 1920x1080 virtual desktop: the test harness's (scripts/wine-harness.sh), with its
# state in build/screenshots/wine. The scene program says where each window is once it is
# drawn; the picture is cropped to that window's frame. Everything started here is stopped at
# the end, whether the pictures were taken or not.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

say() { printf 'screenshots: %s\n' "$*"; }
die() { printf 'screenshots: error: %s\n' "$*" >&2; exit 1; }

scripts/setup-debian.sh imagemagick  # import takes the pictures

build=$root/build/screenshots
cmake --no-warn-unused-cli -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DPELLMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target Pellmora screenshot_scene -j "$(nproc)"

harness=$root/scripts/wine-harness.sh
state=$build/wine
scene=$build/scene # where the scene program and this script tell each other how far they are
readonly dpi=96
scene_pid=''

stop() {
  local status=$?
  if [[ -n $scene_pid ]]; then
    kill "$scene_pid" 2>/dev/null || true
  fi
  # Ends every Wine process of the prefix (the scene program and Pellmora among them).
  bash "$harness" prefix-stop "$state" "$dpi" >/dev/null 2>&1 || true
  if [[ -n $scene_pid ]]; then
    wait "$scene_pid" 2>/dev/null || true
  fi
  bash "$harness" x-stop "$state" >/dev/null 2>&1 || true
  exit "$status"
}
trap stop EXIT

bash "$harness" x-start "$state"
bash "$harness" prefix-start "$state" "$dpi"
# shellcheck source=/dev/null
. "$state/x.env"
export DISPLAY

rm -rf "$scene"
mkdir -p "$scene" docs
bash "$harness" run "$state" "$dpi" 600 "$build/scripts/screenshots/screenshot_scene.exe" \
  --program="$build/Pellmora.exe" --state="$scene" &
scene_pid=$!

# Waits until the scene program has written $scene/NAME.rect, captures that rectangle of the
# screen into FILE, and tells the scene program to go on. Wine's virtual desktop fills the Xvfb
# screen from its top-left corner, so the Windows screen and the X screen share coordinates.
# Drawing reaches the X server a moment after the window is painted: the picture is taken
# again until two in a row are the same.
capture() {
  local name=$1 file=$2 tries
  for ((tries = 0; ; tries++)); do
    [[ -f $scene/$name.rect ]] && break
    kill -0 "$scene_pid" 2>/dev/null || die "the scene program ended before showing $name"
    ((tries < 3000)) || die "the scene program did not show $name in 5 minutes"
    sleep 0.1
  done
  local left top right bottom
  read -r left top right bottom < <(tr -d '\r' <"$scene/$name.rect")
  [[ "$left $top $right $bottom" =~ ^-?[0-9]+\ -?[0-9]+\ [0-9]+\ [0-9]+$ ]] ||
    die "$scene/$name.rect does not hold a rectangle"
  local geometry="$((right - left))x$((bottom - top))+$left+$top"
  local shot=$scene/$name.png previous='' current=''
  for ((tries = 0; ; tries++)); do
    import -window root -crop "$geometry" +repage -strip -define png:exclude-chunks=date,time \
      "$shot"
    current=$(md5sum <"$shot")
    [[ $current == "$previous" ]] && break
    ((tries < 50)) || die "$name kept changing on the screen"
    previous=$current
    sleep 0.2
  done
  cp "$shot" "$file"
  touch "$scene/$name.done"
  say "wrote $file ($geometry)"
}

capture main docs/main-window.png
capture dialog docs/numbers-only-dialog.png
status=0
wait "$scene_pid" || status=$?
scene_pid=''
((status == 0)) || die "the scene program failed (exit code $status)"
rm -rf "$scene"
