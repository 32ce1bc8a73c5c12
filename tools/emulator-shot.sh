#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes docs/emulator.png: the editor on the built-in game under Xvfb, screen 3
# and pattern 7 chosen, two bombs dragged, a picture imported into screen 3,
# then F5; Fuse (fuse-sdl) runs the snapshot the editor hands it.
# Usage: tools/emulator-shot.sh [OUT.png]   (needs xvfb, xdotool, imagemagick, fuse-emulator-sdl)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/emulator.png}")
editor=$(realpath "${FUZELON_EDITOR:-build/bin/fuzelon-editor}")
tool=$(realpath "${FUZELON_TOOL:-build/bin/fuzelon-tool}")
work=$(mktemp -d)
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t 10 display <&3
export DISPLAY=":$display" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
unset QT_QPA_PLATFORM
# The emulator the editor starts: Fuse on the run snapshot, which is kept.
cat > "$work/emulator" <<SCRIPT
#!/bin/sh
cp "\$1" "$work/run.sna"
exec fuse-sdl --machine 48 --rom-48 /usr/share/spectrum-roms/opense.rom --no-sound "\$1"
SCRIPT
chmod +x "$work/emulator"
export FUZELON_EMULATOR="$work/emulator"
# The picture: the editor's icon, converted as the Import Picture dialog would.
"$tool" convert-picture desktop/icons/256x256/fuzelon-editor.png -o "$work/icon.scr" >/dev/null
"$editor" >/dev/null 2>&1 &
editor_pid=$!
fuse_pid=
trap 'kill $editor_pid $fuse_pid $xvfb 2>/dev/null; rm -rf "$work"' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$editor_pid" | tail -n 1)
sleep 1
menu=$(( $(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, a, "x"); print a[2]}') - 556 ))
click() { xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"; }
# Screen 3, pattern 7.
click 64 $((menu + 12)); sleep 0.3; xdotool key Down Down Return; sleep 0.3
click 196 $((menu + 12)); sleep 0.3; xdotool key Down Down Down Down Down Down Return; sleep 0.3
# Two bombs: column 1, row 1 to column 3, row 7; column 6, row 1 to column 5, row 8.
drag() {
  xdotool mousemove --window "$window" $((4 + 48 * $1 + 16)) $((menu + 148 + 44 * $2 + 16)) mousedown 1
  sleep 0.2
  xdotool mousemove --window "$window" $((4 + 48 * $3 + 16)) $((menu + 148 + 44 * $4 + 16))
  sleep 0.2
  xdotool mouseup 1
  sleep 0.2
}
drag 1 1 3 7
drag 6 1 5 8
# The picture into screen 3: a click on its thumbnail asks for the file.
# With no window manager the dialogs get the keyboard by a click.
dialog() {
  for _ in $(seq 50); do
    d=$(xdotool search --onlyvisible --pid "$editor_pid" 2>/dev/null | grep -v "^$window$" | tail -n 1 || true)
    [ -n "$d" ] && { echo "$d"; return; }
    sleep 0.1
  done
}
click 260 $((menu + 94))
d=$(dialog)
xdotool windowfocus "$d"; sleep 0.5
xdotool type --delay 20 "$work/icon.scr"; xdotool key Return; sleep 1
# Room taken from other screens is asked about: yes.
d=$(dialog)
if [ -n "$d" ]; then xdotool windowfocus "$d"; sleep 0.3; xdotool key y; sleep 0.5; fi
xdotool windowfocus "$window"; sleep 0.3
xdotool key F5
fuse=$(timeout 20 xdotool search --sync --onlyvisible --name "Fuse" | tail -n 1)
fuse_pid=$(xdotool getwindowpid "$fuse" 2>/dev/null || true)
sleep 4
import -window "$fuse" "$out"
echo "wrote $out"
