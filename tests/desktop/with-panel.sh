#!/bin/sh
# Runs one command on a small private desktop: Xvfb of the given size, with a window manager
# (JWM) that frames windows and keeps a panel along the bottom edge; all gone afterwards.
# Usage: with-panel.sh <width>x<height> <program> [arguments...]
set -eu
size=$1
shift
here=$(dirname "$0")
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" 2>/dev/null &
server=$!
manager=""
trap 'kill $manager "$server" 2>/dev/null; rm -f "$fifo"' EXIT
read -r display < "$fifo"
export DISPLAY=":$display"
jwm -f "$here/panel.jwmrc" >/dev/null 2>&1 &
manager=$!
QT_QPA_PLATFORM=xcb XDG_SESSION_TYPE=x11 "$@"
