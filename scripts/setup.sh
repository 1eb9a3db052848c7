#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build, the tests and the demo need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

PACOTES=(
  build-essential cmake pkg-config
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils
  firebird3.0-server clang libclang-rt-dev ccache
  qt6-base-dev libqt6printsupport6 libgl-dev fonts-dejavu-core qt6-translations-l10n
  libpugixml-dev libfreexl-dev libcli11-dev
  libgtest-dev libgmock-dev
  time
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${PACOTES[@]}"
