#!/usr/bin/env bash
# Builds the editor in Release, makes its program folder and starts it there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-packages.sh"
build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHARKMOOR_TESTS=OFF >/dev/null
cmake --build "$build" ${HARKMOOR_JOBS:+-j "$HARKMOOR_JOBS"}
program_folder="$build/program"
if [ ! -x "$build/harkmoor-editor" ]; then
    echo "The editor program is not built yet; the build above made the libraries only."
    exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
    echo "No display is available. Start the editor under a virtual display, for example:"
    echo "    xvfb-run -a -s '-screen 0 1280x1024x24' ./run.sh"
    exit 1
fi
cd "$program_folder"
exec "$build/harkmoor-editor" "$@"
