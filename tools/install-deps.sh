#!/bin/sh
# Installs the Debian packages that building (build), building and running (run) or building
# and testing (test) needs, but only those that are missing, so a second run costs one dpkg
# query.
#
#   tools/install-deps.sh [build|run|test]     (default: build)
set -eu

# make is only a recommendation of cmake, and installs here skip recommendations.
build_packages="qt6-base-dev qt6-svg-dev cmake make g++ pkg-config fonts-dejavu-core
    libfluidsynth-dev timgm6mb-soundfont libasound2-dev libpulse-dev libsndfile1-dev
    libaubio-dev libfftw3-dev pulseaudio"

# tools/test-services.sh drives cupsd, lpadmin/lpstat and pactl directly, and its
# unprivileged PDF printer converts with ghostscript; name them rather than rely on
# what the bigger packages happen to pull in. A full test run also builds the benchmarks
# (Google Benchmark) and the fuzz targets (clang with its libFuzzer runtime). chordii renders
# the ChordPro songs the program writes; xmllint checks its SVG diagrams.
test_packages="$build_packages libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
    pulseaudio-utils cups cups-daemon cups-client printer-driver-cups-pdf ghostscript
    xvfb xauth x11-apps imagemagick poppler-utils sox time
    desktop-file-utils appstream xdg-utils libfile-mimeinfo-perl libxml2-utils chordii"
# The package test makes the .deb with cpack, which needs dpkg-shlibdeps (dpkg-dev) and file,
# and judges it with lintian.
test_packages="$test_packages dpkg-dev file lintian"
# The layout of the sources is checked with clang-format.
test_packages="$test_packages clang-format"
# The hearing tests render their strums with FluidR3's steel-string guitar.
test_packages="$test_packages fluid-soundfont-gm"
# The accessibility test reads the program through the desktop's accessibility bus, as a
# screen reader does: a session bus, the AT-SPI registry and its Python client.
test_packages="$test_packages dbus at-spi2-core python3-pyatspi"

# Running the program also wants the desktop volume control its Tools menu starts.
run_packages="$build_packages pavucontrol"

kind=${1:-build}
case "$kind" in
build) wanted=$build_packages ;;
run) wanted=$run_packages ;;
test) wanted=$test_packages ;;
*)
    echo "usage: $0 [build|run|test]" >&2
    exit 2
    ;;
esac

# dpkg-query prints nothing for packages it has never heard of, so anything not
# reported as installed ("ii") counts as missing.
# shellcheck disable=SC2086
installed=$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' $wanted 2>/dev/null |
    awk '$2 == "ii" { print $1 }') || true
missing=
for pkg in $wanted; do
    if ! printf '%s\n' "$installed" | grep -qxF "$pkg"; then
        missing="$missing $pkg"
    fi
done

if [ -z "$missing" ]; then
    echo "install-deps: all $kind packages are installed."
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=
elif command -v sudo >/dev/null 2>&1; then
    as_root=sudo
else
    echo "install-deps: missing packages:$missing" >&2
    echo "install-deps: not root and sudo is not available; install them as root." >&2
    exit 1
fi

echo "install-deps: installing:$missing"
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
echo "install-deps: done."
