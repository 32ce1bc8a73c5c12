#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the PNG icons from fuzelon-editor.svg (rsvg-convert: tools/install-deps.sh installs it).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" fuzelon-editor.svg -o "icons/${size}x${size}/fuzelon-editor.png"
done
