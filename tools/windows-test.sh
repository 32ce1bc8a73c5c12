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
subsystem_is() { x86_64-w64-mingw32-objdump -p "$1" | grep -q "Subsystem.*($2)"; }
no_dll_of_ours() { ! x86_64-w64-mingw32-objdump -p "$1" | grep -iE 'DLL Name: (lib|zlib|Qt6)'; }
has_version() { wrestool -x --type=16 "$1" | iconv -f UTF-16LE -t UTF-8 -c | tr -d '\0' | grep -q "$version"; }
has_manifest() { wrestool -x --type=24 "$1" >"$logs/manifest.xml" && grep -q PerMonitorV2 "$logs/manifest.xml" &&
                 grep -q '>UTF-8<' "$logs/manifest.xml"; }
has_icon() { wrestool -l --type=14 "$1" | grep -q .; }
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
if [ -x tools/windows-window-test.sh ]; then
  if tools/windows-window-test.sh "$logs/window" >"$logs/window.log" 2>&1; then
    pass
    tail -n 3 "$logs/window.log" | sed 's/^/  /'
  else
    fail "the window under wine: $logs/window.log"
    tail -n 10 "$logs/window.log"
  fi
fi

# ---- The installer ----
echo "Installing and uninstalling silently..."
setup=$(ls "$win"/fuzelon-editor-*-windows-x64-setup.exe | head -n1)
installed="$drive_c/Program Files/Fuzelon Editor"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu"
# The machine's registry as wine keeps it on disk, written when the server
# ends; a key is named as there, with its backslashes doubled.
reg_values() {
  awk -v key="[$1]" 'index(tolower($0), tolower(key)) == 1 {on = 1; next} /^\[/ {on = 0} on' "$WINEPREFIX/system.reg"
}
reg_has() { reg_values "$1" | grep -qiF -- "$2"; }
reg_lacks() { ! reg_values "$1" | grep -qiF -- "$2"; }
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
