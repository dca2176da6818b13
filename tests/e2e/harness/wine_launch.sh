#!/bin/sh
# Runs the Windows build under wine for the end-to-end tests: the
# pseudo-terminal in FT757_PORT becomes COM9 (or COM$FT757_WINE_COM) of the
# wine prefix FT757_WINEPREFIX; wine maps COM1-COM4 itself at start, so not
# those.
# Usage: wine_launch.sh PROGRAM.exe [ARG]...
set -eu
com=COM${FT757_WINE_COM:-9}
ln -sfn "$FT757_PORT" "$FT757_WINEPREFIX/dosdevices/$(echo "$com" | tr 'A-Z' 'a-z')"
FT757_PORT=$com
export FT757_PORT
exec sh "$(dirname "$0")/../../../scripts/wine.sh" run "$@"
