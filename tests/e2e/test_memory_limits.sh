#!/usr/bin/env bash
# A benchmark under an address-space limit (ulimit -v) from 0.25 to 2 GB,
# with llvmpipe's threads as many as the cores and as two: it finishes
# (status 0), or it ends with status 1 and a line that says "Cannot allocate
# memory" and what was being made; never a signal, and never a good texture
# file called a bad one. From 0.6 GB on, where the driver's threads no longer
# take the limit, it finishes.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup
program="$(sf_private_program)"
sf_write_line_path "$SF_TMP/short.path" 20

# limit in kB | whether the run must finish
cases="
250000|no
400000|no
600000|yes
1000000|yes
1600000|yes
2000000|yes
"
while IFS='|' read -r limit finishes; do
    [ -n "$limit" ] || continue
    for threads in "" 2; do
        what="ulimit -v $limit, LP_NUM_THREADS=${threads:-unset}"
        status=0
        (
            ulimit -v "$limit"
            if [ -n "$threads" ]; then export LP_NUM_THREADS=$threads; else unset LP_NUM_THREADS; fi
            exec timeout 120 "$program" --benchmark "$SF_TMP/short.path" --passes 1 --warmup 0 \
                --size 320x240
        ) >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
        case $status in
        0) ;;
        1) grep -q "^shadowfog: .*Cannot allocate memory" "$SF_TMP/err" ||
            sf_fail "$what: status 1 without the word: $(cat "$SF_TMP/err")" ;;
        *) sf_fail "$what: status $status: $(cat "$SF_TMP/err")" ;;
        esac
        ! grep -q "not a picture the image readers take" "$SF_TMP/err" ||
            sf_fail "$what: memory that ran out told as a bad file: $(cat "$SF_TMP/err")"
        [ "$finishes" = no ] || [ "$status" = 0 ] ||
            sf_fail "$what: did not finish: $(cat "$SF_TMP/err")"
        sf_log "ok: $what: status $status $(tail -n1 "$SF_TMP/err")"
    done
done <<<"$cases"
