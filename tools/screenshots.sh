#!/usr/bin/env bash
# Takes the README's screenshots of the real window under Xvfb: the start,
# a pattern with the spawn display on, and the graphics edit mode.
# Usage: tools/screenshots.sh [OUT_DIR]   (needs xvfb, xdotool, imagemagick)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
editor=$PWD/build/bin/fuzelon-editor
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t 10 display <&3
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
"$editor" >/dev/null 2>&1 &
editor_pid=$!
trap 'kill $editor_pid $xvfb 2>/dev/null' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$editor_pid" | tail -n 1)
sleep 1
shot() { sleep 0.7; import -window "$window" "$out/$1"; echo "wrote $out/$1"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"; }
# Client coordinates: the menu bar is above the 519 x 556 client area.
menu=$(( $(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, a, "x"); print a[2]}') - 556 ))
shot window.png
# Pattern 4 over screen 2, spawn display on, pointer over the view.
click 64 $((menu + 12)); sleep 0.3; xdotool key Down Return; sleep 0.3
click 196 $((menu + 12)); sleep 0.3; xdotool key Down Down Down Return; sleep 0.3
click 222 $((menu + 33))
xdotool mousemove --window "$window" 200 $((menu + 300))
shot spawns.png
# The graphics edit mode: a press on the side-panel strip of the main view.
click 480 $((menu + 300))
xdotool mousemove --window "$window" 100 $((menu + 200))
shot graphics-mode.png
