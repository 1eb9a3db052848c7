#!/usr/bin/env bash
# The dependencies of the Windows cross-build that Debian has no MinGW package for, built
# once and kept between runs in the prefix the toolchain file reads
# (cmake/mingw-w64-x86_64.cmake): SIGA_CACHE_WINDOWS, else ~/.cache/siga-windows.
#   pugixml     from Debian's source package, the version Debian ships (apt-get source)
#   GoogleTest  from Debian's googletest package (its sources are in /usr/src/googletest)
#   CLI11, Firebird's C++ interface: header-only, the same headers as the Linux build's
# Each is rebuilt only when Debian's version changes (a stamp file per dependency).
# FreeXL is not built: it needs iconv, which has neither a MinGW package nor a Debian
# source package here; the Windows build reads .csv spreadsheets only.
# Needs the packages scripts/setup.sh installs, and a deb-src entry for apt-get source
# (setup.sh derives it from the machine's own apt sources).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
if [ -n "${SIGA_CACHE_WINDOWS:-}" ]; then cache="$SIGA_CACHE_WINDOWS"
elif [ -n "${XDG_CACHE_HOME:-}" ] && [ "${XDG_CACHE_HOME#/}" != "$XDG_CACHE_HOME" ]; then cache="$XDG_CACHE_HOME/siga-windows"
else cache="$HOME/.cache/siga-windows"
fi
prefixo="$cache/mingw64"
mkdir -p "$prefixo/include" "$cache/fontes"
toolchain="$raiz/cmake/mingw-w64-x86_64.cmake"

versao() { dpkg-query -W -f '${source:Version}' "$1"; }

# Skips a dependency whose stamp already carries this version.
feito() { [ -f "$prefixo/.$1-$2" ]; }
marcar() { rm -f "$prefixo/.$1-"*; touch "$prefixo/.$1-$2"; }

compilarCmake() {  # SOURCE BUILD [CMAKE OPTION ...]
    local fonte="$1" pasta="$2"
    shift 2
    rm -rf "$pasta"
    cmake -S "$fonte" -B "$pasta" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DSIGA_DEPENDENCIAS_WINDOWS="$prefixo" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefixo" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
    cmake --build "$pasta" -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
    cmake --install "$pasta" >/dev/null
}

# pugixml, from the source of the version Debian ships.
v="$(versao libpugixml-dev)"
if ! feito pugixml "$v"; then
    echo "windows-dependencias: pugixml $v (pacote-fonte do Debian)"
    trabalho="$cache/fontes/pugixml-$v"
    rm -rf "$trabalho"
    mkdir -p "$trabalho"
    (cd "$trabalho" && apt-get source "pugixml=$v" >/dev/null)
    fonte="$(find "$trabalho" -mindepth 1 -maxdepth 1 -type d -name 'pugixml-*' | head -1)"
    [ -n "$fonte" ] || { echo "windows-dependencias: apt-get source pugixml=$v não trouxe o código" >&2; exit 1; }
    compilarCmake "$fonte" "$trabalho/build" -DPUGIXML_BUILD_TESTS=OFF
    marcar pugixml "$v"
fi

# GoogleTest, from the sources Debian's googletest package installs.
v="$(versao googletest)"
if ! feito googletest "$v"; then
    echo "windows-dependencias: GoogleTest $v (/usr/src/googletest)"
    compilarCmake /usr/src/googletest "$cache/fontes/googletest-build" -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON
    marcar googletest "$v"
fi

# Header-only: CLI11 (with its CMake package) and Firebird's C++ interface.
v="$(versao libcli11-dev)"
if ! feito cli11 "$v"; then
    rm -rf "$prefixo/include/CLI" "$prefixo/share/cmake/CLI11"
    mkdir -p "$prefixo/share/cmake"
    cp -r /usr/include/CLI "$prefixo/include/"
    cp -r /usr/share/cmake/CLI11 "$prefixo/share/cmake/"
    marcar cli11 "$v"
fi
v="$(versao firebird-dev)"
if ! feito firebird "$v"; then
    rm -rf "$prefixo/include/firebird"
    cp -r /usr/include/firebird "$prefixo/include/"
    cp /usr/include/ibase.h /usr/include/iberror.h "$prefixo/include/"
    marcar firebird "$v"
fi
echo "windows-dependencias: prontas em $prefixo"
