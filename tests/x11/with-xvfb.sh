#!/bin/sh
# Runs one command against a private X server: Xvfb on the first free display, gone afterwards.
# Usage: with-xvfb.sh <program> [arguments...]
set -eu
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$fifo"' EXIT
read -r display < "$fifo"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_SESSION_TYPE=x11 "$@"
