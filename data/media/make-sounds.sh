#!/bin/sh
# Regenerates the program's sound effects with sox: short mono 22.05 kHz tones, our own.
#   data/media/make-sounds.sh
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Notes plucked one after another, mixed down to one channel.
strum() { # file seconds spacing note...
    file=$1 seconds=$2 spacing=$3
    shift 3
    generators= delays= at=0
    for note in "$@"; do
        generators="$generators pluck $note"
        delays="$delays $at"
        at=$(awk "BEGIN { print $at + $spacing }")
    done
    # shellcheck disable=SC2086
    sox -n -r 22050 -b 16 -c $# "$tmp/strum.wav" synth "$seconds" $generators delay $delays
    sox "$tmp/strum.wav" -c 1 "$file" remix - fade q 0.002 "$seconds" 0.35 gain -n -4
}

# A chord added to the list: up.  A chord removed: down.
strum "Utopia Restore Up.WAV" 0.7 0.07 C5 E5 G5
strum "Utopia Open.WAV" 0.6 0.07 G5 E5 C5

# A document saved: a two-tone chime.
sox -n -r 22050 -b 16 -c 2 "$tmp/chime.wav" synth 0.8 sine G5 sine C6 delay 0 0.12
sox "$tmp/chime.wav" -c 1 "Utopia Close.WAV" remix - fade q 0.005 0.8 0.6 gain -n -6

# The diagnostics' test sound: a C major chord that swells and dies away.
sox -n -r 22050 -b 16 -c 4 "$tmp/swell.wav" synth 1.0 sine C4 sine E4 sine G4 sine C5
sox "$tmp/swell.wav" -c 1 "The Microsoft Sound.WAV" remix - fade q 0.2 1.0 0.6 reverb 30 gain -n -6
