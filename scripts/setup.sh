#!/usr/bin/env bash
# Installs, from Debian's packages, everything the build, the tests and the demo need,
# and the Windows cross-build's: MinGW-w64, Wine, and the dependencies with no MinGW
# package built from Debian's sources (scripts/windows-dependencias.sh, cached).
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"

PACOTES=(
  build-essential cmake pkg-config
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils
  firebird3.0-server clang libclang-rt-dev ccache
  qt6-base-dev libqt6printsupport6 libgl-dev fonts-dejavu-core qt6-translations-l10n
  libpugixml-dev libfreexl-dev libcli11-dev
  libgtest-dev libgmock-dev
  time
  # Windows: the cross-compiler, Wine to run the tests, GoogleTest's sources, apt-get source
  g++-mingw-w64-x86-64-posix wine64 wine googletest dpkg-dev zip unzip
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# A deb-src entry for every deb entry of the machine's own apt sources, so that apt-get
# source can fetch the source packages of the Windows dependencies. Written only when the
# machine has none; the archives are the machine's own, none is named here.
fontesDeb() {
    local lista=/etc/apt/sources.list.d/siga-deb-src
    if grep -rqsE '^[[:space:]]*(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
        /etc/apt/sources.list.d/*.sources; then
        return 0
    fi
    local f
    {
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] || continue
            # deb822: each stanza whose Types has "deb", again with Types: deb-src.
            awk 'BEGIN { RS = ""; ORS = "\n\n" }
                 /(^|\n)Types:[^\n]*[[:space:]]deb([[:space:]]|$)/ || /(^|\n)Types:[[:space:]]*deb([[:space:]]|\n|$)/ {
                     sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
        done
    } >"/tmp/siga-deb-src.$$.sources"
    if [ -s "/tmp/siga-deb-src.$$.sources" ]; then
        $SUDO install -m 644 "/tmp/siga-deb-src.$$.sources" "$lista.sources"
    fi
    rm -f "/tmp/siga-deb-src.$$.sources"
    # One-line format.
    if ls /etc/apt/sources.list /etc/apt/sources.list.d/*.list >/dev/null 2>&1; then
        grep -hE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null \
            | sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' >"/tmp/siga-deb-src.$$.list" || true
        if [ -s "/tmp/siga-deb-src.$$.list" ]; then
            $SUDO install -m 644 "/tmp/siga-deb-src.$$.list" "$lista.list"
        fi
        rm -f "/tmp/siga-deb-src.$$.list"
    fi
}

export DEBIAN_FRONTEND=noninteractive
fontesDeb
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${PACOTES[@]}"
"$raiz/scripts/windows-dependencias.sh"
