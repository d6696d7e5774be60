#!/bin/sh
# Usage: isolated.sh NM OBJECT...
#
# Each object of the vector lanes is compiled for its own instruction set and may show the
# rest of the program one piece of code: its entry function, which runs only where the
# processor has the set. Any other code it defines for all to see (a weak copy of an inline
# function, which unoptimised builds emit) is code the linker may keep for the whole
# program, and that copy would then run, and fault, on a processor without the set. Shared
# data (the sanitizers' type records, say) holds no instructions and may be shared.
nm=$1
shift
status=0
for object in "$@"; do
    # Code: T (a global function), W (a weak one), i (an indirect one).
    # Not __x86.get_pc_thunk.*, which 32-bit x86 compilers emit into every object that needs
    # the program counter: the same two plain instructions everywhere.
    symbols=$("$nm" --defined-only --extern-only --demangle "$object" |
        grep -E '^[0-9a-f]* [TWi] ' | grep -v ' __x86\.get_pc_thunk\.')
    [ -n "$symbols" ] || { echo "$object: no code found"; exit 2; }
    entries=$(printf '%s\n' "$symbols" | grep -c ' T wortel::verify::run_')
    others=$(printf '%s\n' "$symbols" | grep -v -e ' T wortel::verify::run_' -e '^$')
    if [ "$entries" -ne 1 ] || [ -n "$others" ]; then
        echo "$object: shows more than its entry function:"
        printf '%s\n' "$symbols"
        status=1
    fi
done
[ $status -eq 0 ] && echo "$# objects of vector lanes show only their entry functions"
exit $status
