#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SIGTERM ends an editor that holds unsaved work without asking about it:
# the real window under Xvfb, changed by a click on an enemy picture (its
# title then carries the modified marker), must be gone within 5 seconds,
# leaving a recovery copy of the work for the next start.
# Usage: signal_with_unsaved_work.sh EDITOR   (needs Xvfb and xdotool)
set -uo pipefail
editor=$1
# Private runtime, settings and data folders: the editor leaves nothing of
# this run behind, and reads nothing of the user's.
home=$(mktemp -d)
mkdir -m 700 "$home/runtime"
export XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
"$editor" >/dev/null 2>&1 &
pid=$!
trap 'kill -9 $pid 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$home"' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | tail -n 1)
[ -n "$window" ] || { echo "the window did not show"; exit 1; }
sleep 1
# Image 1 lies at client (270, 4); the menu bar is above the 556-line client area.
menu=$(( $(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, a, "x"); print a[2]}') - 556 ))
xdotool mousemove --window "$window" 285 $((menu + 20)) click 1
sleep 0.5
title=$(xdotool getwindowname "$window")
[[ $title == *"*"* ]] || { echo "the click changed nothing: title \"$title\""; exit 1; }
kill -TERM "$pid"
for _ in $(seq 1 50); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || { echo "exit status $status"; exit 1; }
    copies=("$home"/data/fuzelon/recovery/recovery-"$pid"-*.fzrec)
    [ -s "${copies[0]}" ] || { echo "no recovery copy left: $(ls -A "$home/data/fuzelon/recovery" 2>&1)"; exit 1; }
    echo "ended without a question, its work kept in ${copies[0]##*/}"
    exit 0
  fi
  sleep 0.1
done
echo "still running 5 s after SIGTERM: waiting on a question?"
exit 1
