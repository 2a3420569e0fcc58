#!/usr/bin/env bash
# Installs every Debian 12 package that the build, the programs and the tests need.
set -euo pipefail
packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev
    qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libqt6multimedia6 libgl-dev
    libssl-dev libjpeg62-turbo-dev libx11-dev libsmbclient-dev pkg-config samba libbenchmark-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    fonts-liberation2 xvfb xauth openbox x11-utils poppler-utils
    dbus python3-dbusmock
)
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${packages[@]}"
