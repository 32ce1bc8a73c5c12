#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the PNG icons from the SVGs: the program's (apps) and its snapshot
# files' (mimetypes). rsvg-convert: tools/install-deps.sh installs it.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "icons/${size}x${size}"
  for name in fuzelon-editor fuzelon-editor-snapshot; do
    rsvg-convert -w "$size" -h "$size" "$name.svg" -o "icons/${size}x${size}/$name.png"
  done
done
