#!/bin/sh
# Runs the viewer host on a virtual display with its own session bus, where the AT-SPI
# registry starts on demand, and reads it with the Python client (the system Python, which
# has the Debian pyatspi). Everything it starts ends
# with the session.
#
#   atspi-test.sh HOST CLIENT.py
set -eu
host=$1
client=$2
export QT_QPA_PLATFORM=xcb
# Qt speaks to the bus whenever one is there, without waiting for a screen reader to ask.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- sh -c '
    "$1" & host=$!
    status=0
    /usr/bin/python3 "$2" "$(basename "$1")" || status=$?
    kill "$host" 2>/dev/null || true
    wait "$host" 2>/dev/null || true
    exit $status' atspi "$host" "$client"
