#!/usr/bin/env bash
# Installs every Debian 12 package that the build, the programs and the tests need. Packages
# already installed are left alone, and the package lists are fetched only when one is missing,
# so a machine that has them all is ready at once, even off line.
set -euo pipefail
packages=(
    cmake ninja-build g++ clang lld clang-format clang-tidy libclang-rt-14-dev
    qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libqt6multimedia6 libgl-dev
    qt6-translations-l10n
    libssl-dev libjpeg62-turbo-dev libx11-dev alsa-utils libsmbclient-dev pkg-config samba libbenchmark-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    fonts-liberation2 xvfb xauth openbox x11-utils xdotool poppler-utils cups-daemon cups-client
    dbus python3-dbusmock
    fonts-dejavu-core fonts-dejavu-extra
)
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
