#!/usr/bin/env bash
# Installs the packages that building and running the programs need (none of the tests' tools),
# builds the programs with KRONEL_JOBS jobs at once (the machine's cores by default), brings them
# into the shop's program folder (KRONEL_FOLDER, ~/Kronel by default) and starts the console there.
#
# The program folder holds the shop's data, so it lives outside the clone: a pull, a new clone or
# `git clean` never reaches it. An update replaces the programs only; the sounds, icons and
# avatars already there may be the operator's own and are kept, as is every data file.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
if [ "${KRONEL_SKIP_DEPS:-0}" != 1 ]; then bash scripts/install-deps.sh; fi
# Warnings stay warnings here: a newer compiler than CI's may warn where ours does not, and that
# must not stop the programs from building on the user's machine.
bash scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DKRONEL_WERROR=OFF \
    -DKRONEL_TESTS=OFF -DKRONEL_BENCH=OFF
stage="$top/build-release/ready"
rm -rf "$stage"
cmake --install build-release --prefix "$stage" >/dev/null

folder=${KRONEL_FOLDER:-$HOME/Kronel}
# Earlier set-ups kept the program folder inside the clone: it moves out once, data and all.
if [ ! -e "$folder" ] && [ -d "$top/programa/Recursos" ]; then
    echo "La carpeta del programa pasa de $top/programa a $folder." >&2
    mkdir -p "$(dirname "$folder")"
    mv "$top/programa" "$folder"
fi
mkdir -p "$folder"
cd "$stage"
# The console refuses to work through a link below its folder; nothing is written through one.
while IFS= read -r -d '' entry; do
    if [ -L "$folder/$entry" ]; then
        echo "\"$folder/$entry\" es un enlace: la carpeta del programa debe tener carpetas y archivos propios." >&2
        exit 1
    fi
done < <(find . -mindepth 1 -printf '%P\0')
while IFS= read -r -d '' file; do
    if [ -x "$file" ]; then
        install -D -m 0755 "$file" "$folder/$file"
    elif [ ! -e "$folder/$file" ]; then
        install -D -m 0644 "$file" "$folder/$file"
    fi
done < <(find . -type f -printf '%P\0')
cd "$folder"
exec ./Kronel
