#!/bin/sh
# Runs the Windows build under wine for the end-to-end tests: the
# pseudo-terminal in FT757_PORT becomes COM9 of the wine prefix
# FT757_WINEPREFIX (wine maps COM1-COM4 itself at start, so not those).
# Usage: wine_launch.sh PROGRAM.exe [ARG]...
set -eu
ln -sfn "$FT757_PORT" "$FT757_WINEPREFIX/dosdevices/com9"
FT757_PORT=COM9
export FT757_PORT
exec sh "$(dirname "$0")/../../scripts/wine.sh" run "$@"
