#!/usr/bin/env bash
# Takes the README's pictures while the scene program (screenshot_scene.cpp) shows them: run by
# scripts/screenshots.sh beside it, on its display, from the top of the repository.
#
# Usage: take-pictures.sh SCENE   (the folder where the scene program and this script tell each
#                                  other how far they are)
set -euo pipefail
scene=$1

say() { printf 'screenshots: %s\n' "$*"; }
die() { printf 'screenshots: error: %s\n' "$*" >&2; exit 1; }

# Waits until the scene program has written $scene/NAME.rect, captures that rectangle of the
# screen into FILE, and tells the scene program to go on. Wine's virtual desktop fills the Xvfb
# screen from its top-left corner, so the Windows screen and the X screen share coordinates.
# Drawing reaches the X server a moment after the window is painted: the picture is taken
# again until two in a row are the same.
capture() {
  local name=$1 file=$2 tries
  for ((tries = 0; ; tries++)); do
    [[ -f $scene/$name.rect ]] && break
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
