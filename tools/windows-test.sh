#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Windows build under wine, headless: the model, formats and window
# test programs, the programs' console and resources, the table of tool
# commands against the Linux tool (tests/windows/tool-table.txt), the real
# window on a private X display, and a silent install and uninstall of the
# installer. Builds what it lacks first (tools/windows-build.sh, with its
# cache; the Linux tool for the table). Not part of .ci/run: wine and the Qt
# build are heavy. Ends with one line "N passed, M failed[, K skipped]" and
# fails on any failure. Logs are in build-windows/tests/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

tools/install-deps.sh wine wine64 xvfb xdotool imagemagick icoutils binutils-mingw-w64-x86-64
tools/windows-build.sh

# The Linux programs, the yardstick of the tool table and the window test.
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target fuzelon-tool fuzelon-editor >/dev/null

win=$root/build-windows
logs=$win/tests
rm -rf "$logs" && mkdir -p "$logs"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX=$win/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Preparing the wine prefix..."
  "$wine" wineboot --init >/dev/null 2>&1 || true
  "$wineserver" -w || true
fi
# wine shows the root of the Linux file system as drive Z:.
winpath() { printf 'Z:%s' "$(realpath -m "$1")" | tr / '\\'; }
drive_c=$WINEPREFIX/drive_c

passed=0 failed=0 skipped=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAILED: $*"; }
skip() { skipped=$((skipped + 1)); echo "SKIPPED: $*"; }
# check NAME COMMAND...: one test, passed when the command succeeds.
check() {
  local name=$1; shift
  if "$@" >>"$logs/checks.log" 2>&1; then pass; else fail "$name (see $logs/checks.log)"; fi
}

# ---- The test programs ----
for suite in model formats app; do
  log=$logs/$suite-tests.log
  echo "Running the $suite tests under wine..."
  "$wine" "$win/bin/fuzelon-$suite-tests.exe" --gtest_color=no >"$log.raw" 2>&1 || true
  tr -d '\r' <"$log.raw" >"$log" && rm -f "$log.raw"
  p=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$log")
  f=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below:.*/\1/p' "$log")
  s=$(sed -nE 's/^\[  SKIPPED \] ([0-9]+) tests?, listed below:.*/\1/p' "$log")
  if [ -z "$p" ]; then
    tail -n 20 "$log"
    fail "the $suite tests did not finish; see $log"
    continue
  fi
  passed=$((passed + p)) failed=$((failed + ${f:-0})) skipped=$((skipped + ${s:-0}))
  echo "  $suite: $p passed, ${f:-0} failed, ${s:-0} skipped"
  # Each skip with the reason the test gives, and the cases a test leaves out.
  awk '/: Skipped$/ {getline why; reason = why}
       /^\[  SKIPPED \] [A-Za-z_0-9]+\.[A-Za-z_0-9]+ \(/ {print "  skipped " $4 ": " reason}
       /^\[  SKIPPED \] case / {sub(/^\[  SKIPPED \] /, ""); print "  left out, " $0}' "$log"
  grep -E '^\[  FAILED  \] [A-Za-z_0-9]+\.[A-Za-z_0-9]+ \(' "$log" | sed 's/^/  /' || true
done
# The window tests kept their settings under organisations of their own.
# (The registry reaches its file when the wine server ends.)
"$wineserver" -w || true
check "the tests left no settings in the registry" \
  bash -c "! grep -qi 'fuzelon-test' '$WINEPREFIX/user.reg'"

# ---- The programs themselves ----
version=$(sed -nE 's/^project\(FuzelonEditor VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
editor=$win/bin/fuzelon-editor.exe tool_exe=$win/bin/fuzelon-tool.exe
# --version and --help of the GUI program: to a file, through a pipe and
# from cmd, the console's own shell, as the Linux editor prints them.
build/bin/fuzelon-editor --version >"$logs/version.linux"
build/bin/fuzelon-editor --help >"$logs/help.linux"
"$wine" "$editor" --version >"$logs/version.file" 2>&1 || true
"$wine" "$editor" --help 2>&1 | cat >"$logs/help.pipe" || true
"$wine" cmd /c "$(winpath "$editor") --version" >"$logs/version.cmd" 2>&1 || true
same_text() { cmp -s "$1" <(tr -d '\r' <"$2"); }
check "--version to a file" same_text "$logs/version.linux" "$logs/version.file"
check "--help through a pipe" same_text "$logs/help.linux" "$logs/help.pipe"
check "--version from cmd" same_text "$logs/version.linux" "$logs/version.cmd"
check "the version gives the licence" grep -q '^License GPL-3.0-or-later' "$logs/version.file"
# A GUI program with our icon, version information and manifest, needing
# only the system's DLLs.
# (Outputs are read whole: grep -q ending a pipe early would fail it.)
subsystem_is() { local pe; pe=$(x86_64-w64-mingw32-objdump -p "$1"); grep -qF "($2)" <<<"$pe"; }
no_dll_of_ours() { local pe; pe=$(x86_64-w64-mingw32-objdump -p "$1"); ! grep -iE 'DLL Name: (lib|zlib|Qt6)' <<<"$pe"; }
has_version() {
  local text; text=$(wrestool -x --raw --type=16 "$1" | tr -d '\0' | strings)
  grep -qF "FileVersion$version" <<<"$text" && grep -qF "GPL-3.0-or-later" <<<"$text"
}
has_manifest() {
  local xml; xml=$(wrestool -x --raw --type=24 "$1")
  grep -qF '>PerMonitorV2<' <<<"$xml" && grep -qF '>UTF-8<' <<<"$xml"
}
has_icon() { local list; list=$(wrestool -l --type=14 "$1"); [ -n "$list" ]; }
check "the editor is a GUI program" subsystem_is "$editor" "Windows GUI"
check "the tool is a console program" subsystem_is "$tool_exe" "Windows CUI"
for exe in "$editor" "$tool_exe"; do
  check "$(basename "$exe") needs no DLL of ours" no_dll_of_ours "$exe"
  check "$(basename "$exe") has its version" has_version "$exe"
  check "$(basename "$exe") has its manifest" has_manifest "$exe"
done
check "the editor has our icon" has_icon "$editor"

# ---- The tool table ----
echo "Running the tool table..."
table=$logs/tool-table
mkdir -p "$table/fixtures" "$table/linux" "$table/windows"
build/bin/fuzelon-tool builtin -o "$table/fixtures/game.sna" >/dev/null
build/bin/fuzelon-tool render "$table/fixtures/game.sna" --screen 4 --pattern 5 -o "$table/fixtures/picture.png" >/dev/null
for kind in jpg gif bmp; do convert "$table/fixtures/picture.png" "$table/fixtures/picture.$kind"; done
rm "$table/fixtures/game.sna"
run_table() {
  local folder=$1 n=0 line
  cp "$table/fixtures/"* "$folder/"
  while IFS= read -r line; do
    case $line in ''|'#'*) continue ;; esac
    n=$((n + 1))
    (cd "$folder" && eval "$line" >"stdout.$n" 2>"stderr.$n"; echo $? >"status.$n") || true
  done <tests/windows/tool-table.txt
}
linux_tool=$root/build/bin/fuzelon-tool
tool() { "$linux_tool" "$@"; }
run_table "$table/linux"
tool() { "$wine" "$tool_exe" "$@"; }
run_table "$table/windows"
for f in "$table/windows"/stderr.*; do tr -d '\r' <"$f" >"$f.tmp" && mv "$f.tmp" "$f"; done
rows=$(grep -cvE '^(#|$)' tests/windows/tool-table.txt)
if diff -r "$table/linux" "$table/windows" >"$logs/tool-table.diff"; then
  pass
  echo "  $rows commands, $(find "$table/linux" -type f | wc -l) files: the same bytes"
else
  fail "the tool table differs from Linux: $logs/tool-table.diff"
  head -n 20 "$logs/tool-table.diff"
fi

# ---- The window ----
# The real window on a private X display, for the Windows editor under wine
# and for the Linux one alike: it shows the game; its main view is pixel for
# pixel the tool's render; a bomb dragged with the mouse and a Save through
# the system's own dialog (typed into, as a user would) write a snapshot; the
# two editors must write the same bytes.
echo "Running the window test..."
shots=$logs/window
mkdir -p "$shots"
# Where the first picture lies, whole, inside the second (both PPM): "x y".
cat >"$shots/find.py" <<'PY'
import sys
def ppm(path):
    magic, size, depth, pixels = open(path, 'rb').read().split(b'\n', 3)
    w, h = map(int, size.split())
    return w, h, pixels
rw, rh, r = ppm(sys.argv[1])
sw, sh, s = ppm(sys.argv[2])
for y in range(sh - rh + 1):
    line = s[y * sw * 3:(y + 1) * sw * 3]
    x = line.find(r[:rw * 3])
    while x >= 0:
        if x % 3 == 0 and all(s[((y + j) * sw + x // 3) * 3:((y + j) * sw + x // 3 + rw) * 3] ==
                              r[j * rw * 3:(j + 1) * rw * 3] for j in range(rh)):
            print(x // 3, y)
            sys.exit(0)
        x = line.find(r[:rw * 3], x + 1)
sys.exit(1)
PY
build/bin/fuzelon-tool builtin -o "$shots/game.sna" >/dev/null
build/bin/fuzelon-tool render "$shots/game.sna" --screen 1 --pattern 1 --scale 2 -o "$shots/render.png" >/dev/null
convert "$shots/render.png" "$shots/render.ppm"
# window_run NAME FOLDER PROGRAM...: the steps above; the snapshot saved is
# FOLDER/saved.sna.
window_run() {
  local name=$1 folder=$2; shift 2
  local xvfb display program window view
  mkdir -p "$folder" && cp "$shots/game.sna" "$folder/game.sna" && rm -f "$folder/passed"
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  xvfb=$!
  read -r -t 10 display <&3 || { echo "$name: Xvfb did not start"; return 1; }
  (
    export DISPLAY=":$display"
    # A session of its own: wine ends its whole process group when it is stopped.
    setsid "$@" >"$folder/program.log" 2>&1 &
    program=$!
    trap 'status=$?; kill $program 2>/dev/null; wait $program 2>/dev/null; exit $status' EXIT
    for _ in $(seq 1 60); do
      window=$(xdotool search --name '^Fuzelon Editor - game\.sna$' 2>/dev/null | head -n1 || true)
      [ -n "$window" ] && break
      sleep 0.5
    done
    [ -n "$window" ] || { echo "$name: the window did not appear"; exit 1; }
    sleep 2
    import -window root "$folder/shown.png" && convert "$folder/shown.png" "$folder/shown.ppm"
    view=$(python3 "$shots/find.py" "$shots/render.ppm" "$folder/shown.ppm") ||
      { echo "$name: the main view is not the render (see $folder/shown.png)"; exit 1; }
    echo "$name: the main view is the render, at $view"
    read -r vx vy <<<"$view"
    # Pattern 1's first bomb (column 0, row 2) goes right and down.
    xdotool mousemove $((vx + 12)) $((vy + 104)) sleep 0.3 mousedown 1 sleep 0.3 \
      mousemove $((vx + 60)) $((vy + 124)) sleep 0.3 mousemove $((vx + 112)) $((vy + 144)) sleep 0.3 mouseup 1
    sleep 0.5
    [[ $(xdotool getwindowname "$window") == *'*' ]] || { echo "$name: the drag changed nothing"; exit 1; }
    # Save As: the document has a file, which Save would write in place.
    xdotool windowfocus "$window" key ctrl+shift+s
    local dialog=
    for _ in $(seq 1 20); do
      dialog=$(xdotool search --onlyvisible --name '^Save Fuzelon Snapshot$' 2>/dev/null | tail -n1 || true)
      [ -n "$dialog" ] && break
      sleep 0.5
    done
    [ -n "$dialog" ] || { echo "$name: no save dialog"; exit 1; }
    # The name typed into the dialog's name field, which has the focus; again
    # should the dialog not have been ready for it.
    for _ in 1 2 3; do
      sleep 2
      xdotool windowfocus "$dialog" key ctrl+a type --delay 50 "saved.sna"
      sleep 0.3
      xdotool key Return
      for _ in $(seq 1 10); do [ -s "$folder/saved.sna" ] && break 2; sleep 0.5; done
    done
    [ -s "$folder/saved.sna" ] || { echo "$name: Save wrote nothing"; import -window root "$folder/save.png"; exit 1; }
    sleep 0.5
    echo "$name: saved $(stat -c %s "$folder/saved.sna") bytes"
    touch "$folder/passed"
  ) || true
  # (Stopping wine may take the subshell's own status with it: a mark instead.)
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true
  [ -f "$folder/passed" ]
}
window_test() {
  # The wine session takes its display when its server starts: a new one, here.
  "$wineserver" -w || true
  # Recovery copies in a folder of the test's own, as for the Linux editor.
  mkdir -p "$shots/windows/data"
  XDG_DATA_HOME=$(winpath "$shots/windows/data") \
    window_run windows "$shots/windows" "$wine" "$editor" "$(winpath "$shots/windows/game.sna")" || return 1
  "$wineserver" -w || true
  XDG_CONFIG_HOME=$shots/linux/config XDG_DATA_HOME=$shots/linux/data \
    window_run linux "$shots/linux" build/bin/fuzelon-editor "$shots/linux/game.sna" || return 1
  cmp "$shots/linux/saved.sna" "$shots/windows/saved.sna" || { echo "the two editors saved different bytes"; return 1; }
  ! cmp -s "$shots/game.sna" "$shots/windows/saved.sna" || { echo "the saved game is unchanged"; return 1; }
  echo "both editors saved the same $(stat -c %s "$shots/windows/saved.sna") bytes"
}
if window_test >"$logs/window.log" 2>&1; then
  pass
  sed 's/^/  /' "$logs/window.log"
else
  fail "the window test: $logs/window.log"
  sed 's/^/  /' "$logs/window.log"
fi
"$wine" reg delete 'HKCU\Software\fuzelon' /f >/dev/null 2>&1 || true

# ---- The installer ----
echo "Installing and uninstalling silently..."
setup=$(ls "$win"/fuzelon-editor-*-windows-x64-setup.exe | head -n1)
installed="$drive_c/Program Files/Fuzelon Editor"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu"
# The machine's registry as wine keeps it on disk, written when the server
# ends; a key is named as there, with its backslashes doubled.
reg_values() {
  KEY="[$1]" awk 'index(tolower($0), tolower(ENVIRON["KEY"])) == 1 {on = 1; next} /^\[/ {on = 0} on' \
    "$WINEPREFIX/system.reg"
}
reg_has() { local values; values=$(reg_values "$1"); grep -qiF -- "$2" <<<"$values"; }
reg_lacks() { ! reg_has "$@"; }
no_match() { ! grep -qiE "$1" "$2"; }
lnk_count() { find "$start_menu" -iname "$1" 2>/dev/null | wc -l; }
has_source() { ls "$1" | grep -q 'source-.*\.tar\.gz$'; }
[ -d "$installed" ] && { echo "An earlier install is in the prefix: removing it first."; "$wine" "$installed/Uninstall.exe" /S || true; "$wineserver" -w || true; }
"$wine" "$setup" /S >"$logs/install.log" 2>&1 || true
"$wineserver" -w || true
check "the installer puts the editor in Program Files" test -f "$installed/bin/fuzelon-editor.exe"
check "the installer puts the tool beside it" test -f "$installed/bin/fuzelon-tool.exe"
check "the installer puts the licence and the source there" has_source "$installed/source"
"$wine" "$installed/bin/fuzelon-editor.exe" --version >"$logs/version.installed" 2>&1 || true
check "the installed editor gives its version" same_text "$logs/version.linux" "$logs/version.installed"
check "a Start-menu entry" test "$(lnk_count 'Fuzelon Editor.lnk')" -ge 1
for ext in sna z80 szx; do
  check "Open with for .$ext" reg_has "Software\\\\Classes\\\\.$ext\\\\OpenWithProgids" '"FuzelonEditor.Snapshot"'
  check "Open with lists .$ext for the editor" \
    reg_has 'Software\\Classes\\Applications\\fuzelon-editor.exe\\SupportedTypes' "\".$ext\""
  check "the default program for .$ext is left alone" reg_lacks "Software\\\\Classes\\\\.$ext" '@="FuzelonEditor'
done
check "Open with starts the installed editor" reg_has 'Software\\Classes\\FuzelonEditor.Snapshot\\shell\\open\\command' \
  'Program Files\\Fuzelon Editor\\bin\\fuzelon-editor.exe\" \"%1\"'
check "an uninstaller is registered" reg_has 'Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Fuzelon Editor' \
  'UninstallString'
cp "$WINEPREFIX/system.reg" "$logs/system-installed.reg"
"$wine" "$installed/Uninstall.exe" /S >"$logs/uninstall.log" 2>&1 || true
"$wineserver" -w || true
check "the uninstaller leaves nothing in Program Files" test ! -e "$installed"
check "the uninstaller leaves nothing in the registry" no_match 'FuzelonEditor|fuzelon-editor|Fuzelon Editor' "$WINEPREFIX/system.reg"
check "the uninstaller leaves no Start-menu entry" test "$(lnk_count '*Fuzelon*')" -eq 0

summary="$passed passed, $failed failed"
[ "$skipped" -gt 0 ] && summary+=", $skipped skipped"
echo "$summary"
[ "$failed" -eq 0 ]
