#!/usr/bin/env bash
# install-deps.sh [--tests]: installs the Debian 12 packages that building and running the
# programs need; with --tests, also those that only the checks, tests, fuzz harnesses and
# benchmarks need. Packages already installed are left alone, and the package lists are fetched
# only when one is missing, so a machine that has them all is ready at once, even off line.
set -euo pipefail
# Building with g++ and running: Qt and the libraries the programs link; Qt's own Spanish texts,
# its X11 platform plugin and GStreamer's plugins, which Qt Multimedia plays the console's cues
# and runs the webcam through; ALSA's player for the station client's cues; the system bus, which
# the power commands and the shutdown's inhibitor reach logind over; xdg-open, which opens the
# folders and web pages; the fonts that stand in for the Windows ones. Printing goes through the
# PC's own CUPS set-up, reached through Qt's library.
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libqt6multimedia6 libgl-dev
    qt6-translations-l10n
    libssl-dev libjpeg62-turbo-dev libx11-dev libsmbclient-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good alsa-utils dbus xdg-utils
    fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
)
# Only for the checks and tests: the clang build with its sanitizers, fuzzer and linker, the
# format and tidy checks, the benchmarks, and the real parts the tests start: a Samba server, X
# servers with a window manager and their tools, a print system and a PDF reader, and a fake
# logind on a bus of its own.
test_packages=(
    clang lld clang-format clang-tidy libclang-rt-14-dev libbenchmark-dev
    samba xvfb xauth openbox x11-utils xdotool cups-daemon cups-client poppler-utils
    python3-dbusmock
)
case "${1:-}" in
    --tests) packages+=("${test_packages[@]}") ;;
    "") ;;
    *) echo "Usage: $0 [--tests]" >&2; exit 2 ;;
esac
missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    if [ "$status" != "install ok installed" ]; then missing+=("$package"); fi
done
if [ "${#missing[@]}" -eq 0 ]; then exit 0; fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
