#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's screenshots of the real window under Xvfb: the start,
# a selected platform over the grid and its Properties, several items and a
# rubber band, a pattern with the spawn display on, a background being painted
# and the paint tools, the graphics edit mode, the tile preview, the glyph
# zoom, the Import Picture dialog, and the main view zoomed in a larger window.
# Usage: tools/screenshots.sh [OUT_DIR]   (needs xvfb, xdotool, imagemagick)
# FUZELON_EDITOR names another build's editor.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p "${1:-docs}"
out=$(realpath "${1:-docs}")
editor=$(realpath "${FUZELON_EDITOR:-build/bin/fuzelon-editor}")
pictures=$(mktemp -d)
# Private settings and data: the shots show the editor as it starts anywhere
# (no recent files, no recovery copy offered), and leave nothing behind.
export XDG_CONFIG_HOME=$pictures/config XDG_DATA_HOME=$pictures/data
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t 10 display <&3
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
"$editor" >/dev/null 2>&1 &
editor_pid=$!
trap 'kill $editor_pid $xvfb 2>/dev/null; rm -rf "$pictures"' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$editor_pid" | tail -n 1)
sleep 1
# The pointer rests on the menu bar's empty end for each shot: over a
# control, its tooltip would cover part of the picture.
shot() {
  xdotool mousemove --window "$window" 440 5
  sleep 0.7
  import -window "$window" "$out/$1"
  echo "wrote $out/$1"
}
click() { xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"; }
# Client coordinates: the menu bar is above the 519 x 556 client area.
menu=$(( $(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, a, "x"); print a[2]}') - 556 ))
shot window.png
# Pattern 1's platform 3 selected by a click, with View > Grid (G) on.
click 181 $((menu + 360))
xdotool key g
shot grid.png
# View > Properties beside the window, showing that platform's values.
click 93 $((menu / 2)); sleep 0.3; xdotool key Down Down Down Return
properties=$(timeout 20 xdotool search --sync --onlyvisible --name "^Properties$" | tail -n 1)
sleep 0.7
import -window "$properties" "$out/properties.png"
echo "wrote $out/properties.png"
xdotool windowunmap "$properties"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key g Escape
# Several items: a band drawn and released over a bomb and a platform, then
# a Shift+band being drawn over more of them.
xdotool mousemove --window "$window" 44 $((menu + 228)) mousedown 1
xdotool mousemove --window "$window" 144 $((menu + 268)) mousemove --window "$window" 244 $((menu + 308)) mouseup 1
xdotool mousemove --window "$window" 364 $((menu + 388)) keydown shift mousedown 1 keyup shift
xdotool mousemove --window "$window" 200 $((menu + 440)) mousemove --window "$window" 44 $((menu + 488))
sleep 0.7
import -window "$window" "$out/several.png"
echo "wrote $out/several.png"
xdotool mouseup 1 key Escape
# Pattern 4 over screen 2, spawn display on, pointer over the view.
click 64 $((menu + 12)); sleep 0.3; xdotool key Down Return; sleep 0.3
click 196 $((menu + 12)); sleep 0.3; xdotool key Down Down Down Return; sleep 0.3
click 222 $((menu + 33))
xdotool mousemove --window "$window" 200 $((menu + 300))
shot spawns.png
# View > Paint Background (Ctrl+B) on screen 2, shot in the middle of a
# pencil stroke; the release asks before blanking screen 3 and the default
# No leaves the game as it was. Then its tools beside the window.
xdotool key ctrl+b
sleep 0.5
xdotool mousemove --window "$window" 40 $((menu + 236)) mousedown 1
for i in $(seq 0 36); do
  xdotool mousemove --window "$window" $((40 + 10 * i)) $((menu + 236 - (i % 6 < 3 ? 12 * (i % 3) : 24 - 12 * (i % 3))))
done
sleep 0.3
import -window "$window" "$out/paint.png"
echo "wrote $out/paint.png"
tools=$(timeout 20 xdotool search --sync --onlyvisible --name "^Paint Background$" | tail -n 1)
import -window "$tools" "$out/paint-tools.png"
echo "wrote $out/paint-tools.png"
xdotool mouseup 1
sleep 0.5
xdotool key Return
sleep 0.3
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key ctrl+b
# The graphics edit mode: a press on the side-panel strip of the main view.
click 480 $((menu + 300))
xdotool mousemove --window "$window" 100 $((menu + 200))
shot graphics-mode.png
# The platform tiles: a stroke along the top line of tile 12 (the middle
# piece of horizontal platforms), then View > Tile Preview beside the window.
for c in 0 1 2 3 4 5 6 7; do click $((212 + 4 * c + 2)) $((menu + 410 + 4 * 18 + 2)); done
click 93 $((menu / 2)); sleep 0.3; xdotool key Down Return
preview=$(timeout 20 xdotool search --sync --onlyvisible --name "Tile Preview" | tail -n 1)
sleep 0.7
import -window "$preview" "$out/tile-preview.png"
echo "wrote $out/tile-preview.png"
# View > Glyph Zoom (Alt+V, Y): the tile just painted, larger, beside the window.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key alt+v; sleep 0.3; xdotool key y
zoom=$(timeout 20 xdotool search --sync --onlyvisible --name "Glyph Zoom" | tail -n 1)
sleep 0.7
import -window "$zoom" "$out/glyph-zoom.png"
echo "wrote $out/glyph-zoom.png"
xdotool windowunmap "$zoom"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
# The same stroke again leaves nothing unsaved, so the editor ends without asking.
for c in 0 1 2 3 4 5 6 7; do click $((212 + 4 * c + 2)) $((menu + 410 + 4 * 18 + 2)); done
# The Import Picture dialog over a fresh editor started in a folder with a
# picture made here: a thumbnail's click, then the picture's name typed
# into the file dialog.
convert -size 640x480 gradient:'#0b1d4a-#f49d37' \
  -fill '#ffd86b' -draw 'circle 430,250 430,300' \
  -fill '#1f3b1a' -draw 'polygon 0,480 0,330 120,300 260,350 400,310 520,360 640,320 640,480' \
  -fill '#3f6a2a' -draw 'polygon 0,480 0,410 160,380 330,430 480,395 640,440 640,480' "$pictures/sunset.png"
kill "$editor_pid"
wait "$editor_pid" 2>/dev/null || true
(cd "$pictures" && exec "$editor") >/dev/null 2>&1 &
editor_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$editor_pid" | tail -n 1)
sleep 1
click 157 $((menu + 94))
timeout 20 xdotool search --sync --onlyvisible --name "Load a new Speccy screen" >/dev/null
sleep 0.7
xdotool type sunset.png
xdotool key Return
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "Import Picture" | tail -n 1)
sleep 1
import -window "$dialog" "$out/import-dialog.png"
echo "wrote $out/import-dialog.png"
xdotool key Escape
# The main view zoomed to 4 x (Ctrl+= twice) in a larger window, scrolled
# to the right-hand side, with the keyboard focus and its frame.
kill "$editor_pid"
wait "$editor_pid" 2>/dev/null || true
"$editor" >/dev/null 2>&1 &
editor_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$editor_pid" | tail -n 1)
sleep 1
xdotool windowmove "$window" 0 0 windowsize "$window" 860 700
sleep 1
xdotool mousemove --window "$window" 300 $((menu + 180)) click 2
xdotool key ctrl+equal ctrl+equal
xdotool mousemove --window "$window" 300 $((menu + 300)) click 5 click 5
shot zoom.png
