#!/usr/bin/env bash
# Runs a Windows program under Wine as the Windows tests need it: a Wine prefix of our own
# (SIGA_WINEPREFIX, default /tmp/siga-wine-UID), no display, no debug chatter, and Wine's
# exit code passed on. The first use creates the prefix (wineboot, a minute or so); two
# tests starting together wait for one another there.
#   scripts/windows-wine.sh PROGRAM.exe [ARGUMENT ...]
set -euo pipefail
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEPREFIX="${SIGA_WINEPREFIX:-/tmp/siga-wine-$(id -u)}"
# No Mono or Gecko installer prompts: nothing here needs them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/.siga-pronto" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.siga-pronto" ]; then
            wineboot -i >/dev/null 2>&1 || true
            wineserver -w
            [ -f "$WINEPREFIX/system.reg" ] || { echo "windows-wine.sh: wineboot falhou em $WINEPREFIX" >&2; exit 1; }
            touch "$WINEPREFIX/.siga-pronto"
        fi
    ) 9>"$WINEPREFIX.trava"
fi
exec wine "$@"
