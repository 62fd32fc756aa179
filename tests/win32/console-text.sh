#!/usr/bin/env bash
# Text for a person follows one rule on both streams: UTF-8 into a file or a pipe, the text
# itself in a console (a pseudo-terminal, which Wine gives the program as its console); bytes
# for a program go out unchanged.
#   console-text.sh WINE_RUN PREFIX COLVANE_GEN_EXE WORK
set -euo pipefail
wine_run=$1 prefix=$2 gen=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
fail() { echo "$*" >&2; exit 1; }
name=$'\xEC\x84\xA4\xEC\xA0\x95'  # 설정, as the file system spells it
missing=$'\xEC\x97\x86\xEC\x9D\x8C'  # 없음, a folder that is not there
printf 'No,Section,Key,Type,Dim1,Dim2,Default,Explain,\n1,S,K,Int,1,0,1,c,\n' >"$name.csv"
printf '[S]\r\nK=\xBC\xB3\r\n' >Bytes.ini  # a CP949 value

# Redirected: UTF-8 on both streams.
"$wine_run" "$prefix" "$gen" --check "$name.csv" >check.out 2>check.err || true
grep -q "^$name.csv:2: warning: " check.out || fail "--check on standard output is not UTF-8: $(od -c check.out | head -2)"
"$wine_run" "$prefix" "$gen" "$name.csv" "$missing/$name" >gen.out 2>gen.err && fail "a missing folder was written into"
grep -q "$missing" gen.err || fail "the message on standard error is not UTF-8: $(od -c gen.err | head -2)"

# In a console: the same text, shown as the terminal's UTF-8.
script -qec "'$wine_run' '$prefix' '$gen' --check '$name.csv'; '$wine_run' '$prefix' '$gen' '$name.csv' '$missing/$name'" \
    /dev/null </dev/null >console.out 2>&1 || true
grep -q "$name.csv:2: warning: " console.out || fail "--check in a console shows: $(od -c console.out | head -3)"
grep -q "$missing" console.out || fail "the message in a console shows: $(od -c console.out | head -3)"

# Bytes for a program: the definition --from-ini infers keeps its CP949 bytes.
"$wine_run" "$prefix" "$gen" --from-ini Bytes.ini >inferred.csv
grep -q $'\xBC\xB3' inferred.csv || fail "--from-ini changed the definition's bytes: $(od -c inferred.csv | head -3)"
echo "UTF-8 into files and pipes, the text itself in a console, bytes for programs unchanged"
