#!/usr/bin/env bash
# Gradescope runs this once, as root, when it builds the image that grades the submissions:
# the autograder's .zip unpacked in /autograder/source. It installs wortel-grade from the .deb
# beside it, or, where there is none (or the system's C library is older than the one it was
# built for: Ubuntu 22.04), builds it from wortel's source beside it (the folder wortel/, with
# its CMakePresets.json); then the compilers and interpreters the learners' programs need, and
# bubblewrap, which confines their runs where the container lets it.
set -euo pipefail
cd "$(dirname "$0")"
export DEBIAN_FRONTEND=noninteractive

# What runs the learners' programs: C and C++ compilers, Python (add octave for .m files).
runs_programs=(gcc g++ libc6-dev python3 bubblewrap)

apt-get update -qq
apt-get install -y -qq --no-install-recommends "${runs_programs[@]}" >/dev/null
shopt -s nullglob
debs=(wortel_*_"$(dpkg --print-architecture)".deb)
if ((${#debs[@]})) && apt-get install -y -qq --no-install-recommends "./${debs[0]}" >/dev/null; then
    echo "setup.sh: installed ${debs[0]}"
elif [[ -f wortel/CMakePresets.json ]]; then
    echo "setup.sh: building wortel-grade from wortel/"
    apt-get install -y -qq --no-install-recommends cmake ninja-build g++ libfast-float-dev >/dev/null
    (cd wortel && cmake --preset program >/dev/null && cmake --build --preset program >/dev/null)
    install -m 755 wortel/build/program/grade/wortel-grade /usr/local/bin/wortel-grade
else
    echo "setup.sh: neither a wortel .deb that installs here nor wortel's source (wortel/) beside me" >&2
    exit 1
fi
wortel-grade --help >/dev/null
echo "setup.sh: $(command -v wortel-grade) is ready"
