#!/usr/bin/env bash
# A folder where the help file should be: F1 is a crash. Each crash appends one complete record to
# the crash log, with the screen as it was, and says so in one line once the program has ended.
source "$(dirname "$0")/lib.sh"

mkdir -p "$work/run/kor_help.dat"
log=$work/run/kor-!!!!.err

# records: the crash log's records line by line as "K row R TEXT" (control codes as dots) and
# "K error TEXT", then "records N"; the bytes are walked by the record's layout, so a snapshot row
# must be 80 bytes whatever it holds. UTF-8 out.
records() {
  od -An -v -tu1 -w1 "$log" | LC_ALL=C awk '
    { b[n++] = $1 }
    function crlf(at) { return b[at] == 13 && b[at + 1] == 10 }
    function bad(why) { printf "BAD %s at byte %d\n", why, p; exit 1 }
    function rule(  i) {
      for (i = 0; i < 80; i++) if (b[p + i] != 254) bad("rule")
      p += 80
      if (!crlf(p)) bad("rule end")
      p += 2
    }
    END {
      while (p < n) {
        k++
        rule()
        if (b[p] != 32 || !crlf(p + 1)) bad("line 2")
        p += 3
        for (r = 1; r <= 25; r++) {
          if (p + 82 > n) bad("short snapshot")
          s = ""
          for (i = 0; i < 80; i++) s = s sprintf("%c", b[p + i] < 32 ? 46 : b[p + i])
          p += 80
          if (!crlf(p)) bad("snapshot row " r " not 80 bytes")
          p += 2
          printf "%d row %d %s\n", k, r, s
        }
        if (!crlf(p)) bad("line 28")
        p += 2
        s = ""
        while (p < n && !crlf(p)) s = s sprintf("%c", b[p++])
        if (p >= n) bad("line 29 unended")
        p += 2
        printf "%d error %s\n", k, s
        rule()
        if (!crlf(p)) bad("line 31")
        p += 2
      }
      printf "records %d\n", k
    }' | iconv -f CP866 -t UTF-8
}

crash_notice() {
  wait_for "[exit 1]"
  screen | grep -qE "^Возникла ошибка N  75  в строке [0-9]+ *$" || fail "no crash notice"
}

# First crash: at the first question.
help_at_hours run
crash_notice
first=$(records) || fail "crash log: $first"
[[ "$(tail -1 <<<"$first")" == "records 1" ]] || fail "one crash: $(tail -1 <<<"$first")"
cp "$log" "$work/first.err"

# Second crash: one question further.
start 80 25 xterm-256color "cd $work/run && $korvela"
wait_for "Когда прочтете, нажмите любую клавишу !"
keys x
still_usable
keys F1
crash_notice
both=$(records) || fail "crash log: $both"
[[ "$(tail -1 <<<"$both")" == "records 2" ]] || fail "two crashes: $(tail -1 <<<"$both")"
cmp -s -n "$(stat -c %s "$work/first.err")" "$work/first.err" "$log" \
  || fail "the first record changed"

# The older first, each with the screen at its crash and the error's line.
grep -q "^1 row 2 .*СИСТЕМА =КОРВЕЛА=" <<<"$both" || fail "record 1 row 2"
grep -q "^1 row 6 .*Введите суммаpную длительность инфузии, в часах?" <<<"$both" \
  || fail "record 1 is not the first crash"
grep -q "^2 row 6 .*Сколько всего капельниц?" <<<"$both" || fail "record 2 is not the second crash"
grep -q "^2 row 25 F1-Help" <<<"$both" || fail "record 2 row 25"
for k in 1 2; do
  grep -qE "^$k error Ошибка N 75 в строке [0-9]+ $" <<<"$both" \
    || fail "record $k line 29: $(grep "^$k error" <<<"$both")"
done
echo ok
