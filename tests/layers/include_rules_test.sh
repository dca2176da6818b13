#!/bin/sh
# Layers only look down: every #include "..." under src/ is checked against
# the table below, and each one a layer may not make is named with its file
# and line. Usage: include_rules_test.sh SOURCE_DIR
set -eu

# A row names a folder under src/ (or one file: the programs' entry points)
# and the layers its files may include. A file takes the row of the longest
# name that holds it; an included header belongs to the longest folder that
# holds it. Only the backends and the entry points see below the seam; the
# protocol needs nothing but itself; net and sim know no screen.
rules='
platform               platform
platform/backend       platform platform/backend
platform/posix         platform platform/backend platform/posix
platform/win32         platform platform/backend platform/win32 platform/win32/tables
platform/win32/tables  platform platform/backend platform/win32/tables
protocol               protocol
windows                platform protocol windows
menus                  platform protocol windows menus
cat                    platform protocol windows menus cat
net                    platform protocol net
sim                    platform protocol sim
frame                  platform protocol windows menus cat net sim frame
frame/main.cpp         platform protocol windows menus cat net sim frame platform/backend platform/posix
frame/main_win32.cpp   platform protocol windows menus cat net sim frame platform/backend platform/win32 platform/win32/tables
sim/main.cpp           platform protocol sim platform/backend platform/posix
'

cd "$1/src"
grep -rn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' --include='*.in' . |
  awk -v rules="$rules" '
    BEGIN {
      n = split(rules, lines, "\n")
      for (i = 1; i <= n; i++) {
        if (split(lines[i], words, " ") == 0) continue
        row[words[1]] = " "
        for (k = 2; k in words; k++) row[words[1]] = row[words[1]] words[k] " "
        delete words
      }
    }
    # The longest row that holds `path`; folders only, when `folders` is set.
    function owner(path, folders,    best, name) {
      best = ""
      for (name in row) {
        if (folders && name ~ /\./) continue
        if ((path == name || index(path, name "/") == 1) && length(name) > length(best)) best = name
      }
      return best
    }
    # ./cat/port_fault.cpp:7:#include "platform/cp437.h"
    {
      seen++
      file = substr($0, 3); sub(/:.*/, "", file)
      number = substr($0, length(file) + 4); sub(/:.*/, "", number)
      header = $0; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
      who = owner(file, 0)
      layer = owner(header, 1)
      if (who == "") {
        printf "src/%s:%s: src/%s belongs to no layer of the table\n", file, number, file
        bad++
      } else if (layer == "" || index(row[who], " " layer " ") == 0) {
        printf "src/%s:%s: %s includes \"%s\" (%s); %s may include only: %s\n", file, number, who, header,
               layer == "" ? "in no layer" : layer, who, substr(row[who], 2, length(row[who]) - 2)
        bad++
      }
    }
    END {
      if (!seen) { print "no includes found under src/"; exit 1 }
      if (bad) { printf "%d include(s) against the layers\n", bad; exit 1 }
    }'
