#!/bin/bash
# Private PulseAudio and CUPS servers for the integration tests.
#
#   tools/test-services.sh start DIR      start both, write DIR/env.sh
#   tools/test-services.sh stop DIR       stop what start started (safe to repeat)
#   tools/test-services.sh run DIR CMD... start, run CMD with DIR/env.sh applied, always stop;
#                                         exits with CMD's status
#
# A server that does not come up makes start and run fail (status 1, before CMD runs), naming
# the server and its log: a test run without its servers would test nothing. A developer who
# really wants to run without them sets FBS_ALLOW_MISSING_SERVICES=1; the tests that need an
# absent server then report themselves as skipped, and run says which server was absent.
#
# Both servers live entirely below DIR/state (runtime folder, sockets, configuration, spool,
# logs; DIR/state links to a folder in /tmp when DIR's path is too long for a socket), so a
# test run on a desktop never reaches the user's own sound server or printers. DIR/env.sh
# points clients at the private sockets even when a server failed to come up: a test then sees
# "connection refused" instead of the user's real volume or printers. FBS_TEST_PULSE=1 and
# FBS_TEST_CUPS=1 are exported only for servers that answered; tests that need one skip without
# it.
#
# Printed PDFs: when root, the queue "PDF" uses the cups-pdf backend, which reads its
# configuration only from /etc/cups/cups-pdf.conf (the path is compiled in), so its output goes
# where that file's "Out" says, on Debian ${HOME}/PDF of the job's owner (root: /root/PDF). A
# non-root cupsd cannot run that backend (it is root-only), so the queue then uses a small
# backend of ours that converts the same PostScript with ghostscript into a folder below DIR.
# Either way FBS_TEST_PDF_DIR names the folder.
set -u

# cupsd and lpadmin live in sbin, which ordinary users rarely have in PATH.
PATH=$PATH:/usr/sbin:/sbin

readonly max_socket_path=100 # sun_path holds 108 bytes

log() { echo "test-services: $*" >&2; }

usage() {
    echo "usage: $0 start DIR | stop DIR | run DIR COMMAND [ARG...]" >&2
    exit 2
}

# The state folder is DIR/state, unless socket paths below it would be too long for a unix
# socket or, for a root cupsd, its filters (run as lp) could not reach the spool there; then it
# is a folder in /tmp that DIR/state links to.
state_needs_tmp() {
    local longest_socket=$DIR/state/run/pulse/native
    [ ${#longest_socket} -gt $max_socket_path ] && return 0
    [ "$(id -u)" -eq 0 ] && ! setpriv --reuid=lp --regid=lp --clear-groups -- test -x "$DIR" &&
        return 0
    return 1
}

remove_state() {
    if [ -L "$DIR/state" ]; then
        local target
        target=$(readlink "$DIR/state")
        case $target in "${TMPDIR:-/tmp}"/fbs-services.*) rm -rf "$target" ;; esac
        rm -f "$DIR/state"
    else
        rm -rf "$DIR/state"
    fi
}

make_state() {
    remove_state
    if state_needs_tmp; then
        ln -s "$(mktemp -d "${TMPDIR:-/tmp}/fbs-services.XXXXXX")" "$DIR/state"
    else
        mkdir "$DIR/state"
    fi
    STATE=$(cd "$DIR/state" && pwd -P)
    chmod 755 "$STATE"
    # XDG_RUNTIME_DIR must be private to its user; it holds both sockets.
    mkdir -m 700 "$STATE/run"
}

# True when PID is alive and was started by us for this DIR (a recycled pid is not).
is_ours() {
    local pid=$1
    # A zombie, or a process that is just exiting, has an empty or vanishing command line.
    tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -qF "$STATE/"
}

wait_until() {
    local pid=$1
    shift
    for _ in $(seq 200); do
        "$@" >/dev/null 2>&1 && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Starts a server in its own session with a scrubbed environment, so it inherits neither the
# terminal nor a desktop session's D-Bus, display or sound server; records its pid.
spawn() {
    local name=$1
    shift
    env -i PATH="$PATH" LANG=C HOME="$STATE/$name/home" TMPDIR="$STATE/$name/tmp" \
        XDG_RUNTIME_DIR="$STATE/run" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$STATE/run/no-session-bus" \
        DBUS_SYSTEM_BUS_ADDRESS="unix:path=$STATE/run/no-system-bus" \
        "$@" </dev/null >>"$STATE/$name/output.log" 2>&1 &
    echo $! >"$DIR/$name.pid"
}

missing_tool() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || {
            echo "$tool"
            return 0
        }
    done
    return 1
}

pulse_client_env() {
    echo "PULSE_SERVER=unix:$STATE/run/pulse/native"
    echo "PULSE_CLIENTCONFIG=$STATE/pulse/client.conf"
    echo "PULSE_RUNTIME_PATH=$STATE/run/pulse"
}

export_line() { printf 'export %s\n' "$(printf '%q' "$1")"; }

start_pulse() {
    local tool
    if tool=$(missing_tool pulseaudio pactl); then
        log "PulseAudio test server not started: $tool not found"
        return 1
    fi
    mkdir -p "$STATE/pulse/home" "$STATE/pulse/tmp" "$STATE/pulse/state" "$STATE/pulse/config"
    mkdir -m 700 "$STATE/run/pulse"
    # Clients never start a server of their own, and keep their cookie here, not in $HOME.
    cat >"$STATE/pulse/client.conf" <<EOF
autospawn = no
cookie-file = $STATE/pulse/cookie
EOF
    spawn pulse setsid env PULSE_RUNTIME_PATH="$STATE/run/pulse" \
        PULSE_STATE_PATH="$STATE/pulse/state" PULSE_CONFIG_PATH="$STATE/pulse/config" \
        pulseaudio --daemonize=no -n --system=no --exit-idle-time=-1 --disallow-exit=yes \
        --realtime=no --high-priority=no --use-pid-file=yes \
        --log-target="file:$STATE/pulse/pulse.log" \
        --load="module-null-sink sink_name=nullsink sink_properties=device.description=NullSink" \
        --load="module-native-protocol-unix auth-anonymous=1 auth-cookie-enabled=0 socket=$STATE/run/pulse/native"
    local pid
    pid=$(cat "$DIR/pulse.pid")
    # shellcheck disable=SC2046
    if ! wait_until "$pid" env $(pulse_client_env) pactl info; then
        log "PulseAudio test server did not come up; its log is $STATE/pulse/pulse.log" \
            "(and $STATE/pulse/output.log):"
        tail -n 5 "$STATE/pulse/pulse.log" "$STATE/pulse/output.log" >&2 2>/dev/null
        return 1
    fi
}

cups_pdf_ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

# Where cups-pdf writes for the current user, read from its system configuration.
cups_pdf_out_dir() {
    local out home
    out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null |
        tail -n 1)
    out=${out:-/var/spool/cups-pdf/\$\{USER\}}
    home=$(getent passwd "$(id -un)" | cut -d: -f6)
    out=${out//\$\{HOME\}/$home}
    echo "${out//\$\{USER\}/$(id -un)}"
}

# A private ServerBin for an unprivileged cupsd: the system's filters and helpers, plus a PDF
# backend that needs no root.
make_private_server_bin() {
    local bin=$STATE/cups/bin sub
    mkdir -p "$bin/backend" "$STATE/cups/pdf"
    for sub in /usr/lib/cups/*; do
        [ "${sub##*/}" = backend ] || ln -s "$sub" "$bin/${sub##*/}"
    done
    cat >"$bin/backend/fbs-pdf" <<EOF
#!/bin/sh
# CUPS backend: job-id user title copies options [file]; PostScript in, PDF out.
[ \$# -eq 0 ] && { echo 'file fbs-pdf "Unknown" "PDF files for tests"'; exit 0; }
name=\$(printf '%s' "\$3" | tr -c 'A-Za-z0-9._-' '_')
tmp="$STATE/cups/pdf/.job-\$1.pdf"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="\$tmp" "\${6:--}" &&
    mv "\$tmp" "$STATE/cups/pdf/\${name:-job}-\$1.pdf"
EOF
    chmod 755 "$bin/backend/fbs-pdf"
}

write_cups_config() {
    local server_bin=$1 conf=$STATE/cups
    mkdir -p "$conf/etc/ppd" "$conf/spool/tmp" "$conf/cache" "$conf/state" "$conf/log" \
        "$conf/ssl" "$conf/home" "$conf/tmp"
    cat >"$conf/cups-files.conf" <<EOF
ServerRoot $conf/etc
ServerBin $server_bin
RequestRoot $conf/spool
TempDir $conf/spool/tmp
CacheDir $conf/cache
StateDir $conf/state
ServerKeychain $conf/ssl
Printcap $conf/printcap
AccessLog $conf/log/access_log
ErrorLog $conf/log/error_log
PageLog $conf/log/page_log
SystemGroup $(id -gn)
FileDevice No
EOF
    # Reachable only through the socket in the private runtime folder, so nobody else can
    # talk to it and no authentication is needed.
    cat >"$conf/cupsd.conf" <<EOF
LogLevel warn
Listen $STATE/run/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
IdleExitTimeout 0
ErrorPolicy abort-job
DefaultAuthType None
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
}

start_cups() {
    local tool device server_bin=/usr/lib/cups
    if tool=$(missing_tool cupsd lpadmin lpstat); then
        log "CUPS test server not started: $tool not found"
        return 1
    fi
    if [ ! -r "$cups_pdf_ppd" ]; then
        log "CUPS test server not started: $cups_pdf_ppd missing (printer-driver-cups-pdf)"
        return 1
    fi
    mkdir -p "$STATE/cups"
    if [ "$(id -u)" -eq 0 ] && [ -x /usr/lib/cups/backend/cups-pdf ]; then
        device=cups-pdf:/
        PDF_DIR=$(cups_pdf_out_dir)
    elif command -v gs >/dev/null; then
        make_private_server_bin
        server_bin=$STATE/cups/bin
        device=fbs-pdf:/
        PDF_DIR=$STATE/cups/pdf
    else
        log "CUPS test server not started: not root and ghostscript (gs) not found"
        return 1
    fi
    write_cups_config "$server_bin"
    spawn cups setsid cupsd -f -c "$STATE/cups/cupsd.conf" -s "$STATE/cups/cups-files.conf"
    local pid
    pid=$(cat "$DIR/cups.pid")
    if ! wait_until "$pid" cups_is_running; then
        log "CUPS test server did not come up; its log is $STATE/cups/log/error_log" \
            "(and $STATE/cups/output.log):"
        tail -n 5 "$STATE/cups/log/error_log" "$STATE/cups/output.log" >&2 2>/dev/null
        return 1
    fi
    # lpadmin warns that PPD files are deprecated; they are still what cups-pdf ships.
    if ! CUPS_SERVER=$STATE/run/cups.sock lpadmin -p PDF -v "$device" -E -P "$cups_pdf_ppd" \
        2>>"$STATE/cups/output.log" || ! CUPS_SERVER=$STATE/run/cups.sock lpadmin -d PDF; then
        log "CUPS test server: could not add the PDF queue; see $STATE/cups/output.log"
        return 1
    fi
}

cups_is_running() { CUPS_SERVER=$STATE/run/cups.sock LC_ALL=C lpstat -r | grep -q 'is running'; }

write_env() {
    local pulse_ok=$1 cups_ok=$2
    {
        echo "# Written by tools/test-services.sh start; removed by stop."
        export_line "XDG_RUNTIME_DIR=$STATE/run"
        local line
        while read -r line; do export_line "$line"; done < <(pulse_client_env)
        export_line "CUPS_SERVER=$STATE/run/cups.sock"
        # A personal default printer would win over the private server's default.
        echo "unset LPDEST PRINTER"
        [ "$pulse_ok" = 1 ] && echo "export FBS_TEST_PULSE=1" || echo "unset FBS_TEST_PULSE"
        if [ "$cups_ok" = 1 ]; then
            echo "export FBS_TEST_CUPS=1"
            export_line "FBS_TEST_PDF_DIR=$PDF_DIR"
        else
            echo "unset FBS_TEST_CUPS FBS_TEST_PDF_DIR"
        fi
    } >"$DIR/env.sh"
}

start() {
    stop
    make_state
    local pulse_ok=0 cups_ok=0
    start_pulse && pulse_ok=1
    start_cups && cups_ok=1
    [ "$pulse_ok" = 1 ] || stop_one pulse
    [ "$cups_ok" = 1 ] || stop_one cups
    write_env "$pulse_ok" "$cups_ok"
    ABSENT=
    [ "$pulse_ok" = 1 ] || ABSENT="PulseAudio"
    [ "$cups_ok" = 1 ] || ABSENT="${ABSENT:+$ABSENT and }CUPS"
    if [ -z "$ABSENT" ]; then
        log "PulseAudio and CUPS running; source $DIR/env.sh"
        return 0
    fi
    if [ "${FBS_ALLOW_MISSING_SERVICES:-}" = 1 ]; then
        log "without $ABSENT (FBS_ALLOW_MISSING_SERVICES=1): the tests that need it skip"
        return 0
    fi
    [ "$pulse_ok" = 1 ] ||
        log "FAILED: the PulseAudio test server did not start; its log is $STATE/pulse/pulse.log"
    [ "$cups_ok" = 1 ] ||
        log "FAILED: the CUPS test server did not start; its log is $STATE/cups/log/error_log"
    log "the tests need their servers; FBS_ALLOW_MISSING_SERVICES=1 runs without them"
    return 1
}

stop_one() {
    local file=$DIR/$1.pid pid
    [ -f "$file" ] || return 0
    pid=$(cat "$file")
    if is_ours "$pid"; then
        kill -TERM "$pid" 2>/dev/null
        for _ in $(seq 100); do
            is_ours "$pid" || break
            sleep 0.05
        done
        is_ours "$pid" && kill -KILL "$pid" 2>/dev/null
    fi
    rm -f "$file"
}

stop() {
    stop_one pulse
    stop_one cups
    rm -f "$DIR/env.sh"
}

run() {
    trap stop EXIT
    trap 'exit 130' INT TERM
    start || exit 1
    local status=0
    (
        # shellcheck disable=SC1091
        . "$DIR/env.sh"
        "$@"
    ) || status=$?
    [ -z "$ABSENT" ] ||
        log "ran without $ABSENT (FBS_ALLOW_MISSING_SERVICES=1): the tests that need it are" \
            "listed above under \"The following tests did not run\""
    return "$status"
}

[ $# -ge 2 ] || usage
command=$1
mkdir -p "$2" || exit 1
DIR=$(cd "$2" && pwd -P)
STATE=$(cd "$DIR/state" 2>/dev/null && pwd -P) || STATE=$DIR/state
PDF_DIR=
ABSENT=
shift 2
case $command in
start | stop)
    [ $# -eq 0 ] || usage
    $command
    ;;
run)
    [ $# -gt 0 ] || usage
    run "$@"
    ;;
*) usage ;;
esac
