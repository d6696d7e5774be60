#!/usr/bin/env bash
# Checks a Windows exe as a file: its format (PE32 or PE32+), the console subsystem, that it
# needs no DLL beyond Windows' own, and its version record.
#
#   check_exe.sh EXE OBJDUMP FORMAT MAJOR MINOR     FORMAT: pei-i386 or pei-x86-64
set -euo pipefail
exe=$1 objdump=$2 format=$3 major=$4 minor=$5
fail() { echo "FAIL: $exe: $*" >&2; exit 1; }

headers=$("$objdump" -p "$exe")
grep -q "file format $format\$" <<<"$headers" || fail "not $format"
grep -q 'Subsystem.*(Windows CUI)' <<<"$headers" || fail "not a console program"
while read -r dll; do
    case ${dll,,} in
        kernel32.dll | msvcrt.dll) ;;
        *) fail "needs $dll: the run time must be linked in" ;;
    esac
done < <(sed -n 's/^.*DLL Name: //p' <<<"$headers")

# The fixed version record: signature 0xFEEF04BD, structure version 1.0, then the file
# and product versions as major.minor.0.0, little-endian.
hex() { printf '%02x%02x%02x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24)); }
version=$(hex $((major << 16 | minor)))$(hex 0)
od -An -v -tx1 "$exe" | tr -d ' \n' | grep -q "bd04effe00000100${version}${version}" ||
    fail "no version record for $major.$minor"

# The version strings, in UTF-16.
strings=$(strings -n 3 -el "$exe")
for field in FileVersion ProductVersion; do
    [[ $(grep -A1 -x "$field" <<<"$strings" | sed -n 2p) == "$major.$minor" ]] ||
        fail "$field is not $major.$minor"
done
[[ $(grep -A1 -x ProductName <<<"$strings" | sed -n 2p) == wortel ]] || fail "no product name"
grep -q -x 'wortel: square root by bisection' <<<"$strings" || fail "no title"
echo "$exe: $format, console, version $major.$minor"
