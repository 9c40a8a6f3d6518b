#!/bin/sh
# Runs a test program inside the machine in a Wayland session, once with Qt on the compositor and
# once on its X server (XWayland), as the seat's user would: root's override of file permissions
# is dropped, so what a node's permissions deny is denied.
# Usage: in-wayland-session.sh <program> [arguments...]
set -eu
# The X server writes its lock and socket under /tmp, which the machine sees read-only: writes go
# to an overlay in /run, and a checkout under /tmp stays in view.
modprobe overlay
mkdir -p /run/tmp-overlay/upper /run/tmp-overlay/work
mount -t overlay overlay -o lowerdir=/tmp,upperdir=/run/tmp-overlay/upper,workdir=/run/tmp-overlay/work /tmp
export XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-quillmarsh
log="$TMPDIR/weston.log"
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --xwayland --idle-time=0 > "$log" 2>&1 &
compositor=$!
trap 'kill "$compositor" 2>/dev/null' EXIT
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && grep -q "xserver listening on display" "$log" && break
  sleep 0.2
done
display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -n 1)
[ -n "$display" ] || { echo "The compositor did not start:" >&2; cat "$log" >&2; exit 1; }
status=0
for platform in wayland xcb; do
  echo "Qt on $platform"
  DISPLAY="$display" QT_QPA_PLATFORM="$platform" \
    setpriv --bounding-set=-dac_override,-dac_read_search "$@" || status=1
done
exit $status
