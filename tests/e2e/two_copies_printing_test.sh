#!/usr/bin/env bash
# Two copies of the program in one folder, each with a plan of its own, press F9 a hundred times
# each at the same moments. Every job a copy hands to the spooler must be its own whole report,
# and the report on disk, whenever a job looks at it, must be one of the two whole reports. (A key
# typed while the waiting box is up is dropped, so each press waits until both copies are back.)
source "$(dirname "$0")/lib.sh"

presses=${KORVELA_PRINT_PRESSES:-100}

# A stand-in lp: each job (the file named, as lp takes it, or else its input) into a file named
# after the copy that ran it, with the report on disk as it was at that moment beside it.
mkdir -p "$work/bin" "$work/jobs"
cat >"$work/bin/lp" <<EOF
#!/bin/sh
job=\$(mktemp "$work/jobs/\$KORVELA_COPY.XXXXXX")
file= prev=
for a do
  case \$prev in -t | -d) ;; *) case \$a in -*) ;; *) file=\$a ;; esac ;; esac
  prev=\$a
done
if [ -n "\$file" ]; then cat "\$file"; else cat; fi >"\$job.part"
cat kor_prn_.tmp >"\$job.disk" 2>/dev/null
mv "\$job.part" "\$job"
EOF
chmod +x "$work/bin/lp"

rule() { printf -- "$1%.0s" $(seq "$2"); }
# report HOURS DRIPS VOLUME H M RATE: the report of DRIPS equal drips, in UTF-8.
report() {
  printf '%s\r\n' "$(rule = 75)" "ОТЧЕТ ПОЛЬЗОВАТЕЛЬСКОЙ УТИЛИТЫ =КОРВЕЛА=" "$(rule - 40)" \
    "$(printf 'Суммаpная длительность инфузии : %2d час.' "$1")" \
    "$(printf 'Всего капельниц                : %2d' "$2")" "$(rule = 75)" \
    "РЕЗУЛЬТАТЫ МОДЕЛИРОВАНИЯ ИНФУЗИЙ" "$(rule - 75)"
  for ((d = 1; d <= $2; d++)); do
    printf '%2d-я капельница:   %6s мл.        %2d час. %2d мин.        %5s кап/мин.\r\n' \
      "$d" "$3" "$4" "$5" "$6"
  done
  printf '%s\r\n' "$(rule = 75)"
}
report 24 4 500.0 6 0 27.8 >"$work/expected.a"
report 12 3 250.0 4 0 20.8 >"$work/expected.b"
for c in a b; do iconv -f UTF-8 -t CP866 "$work/expected.$c" >"$work/expected.$c.866"; done

# Copy a: the typical road, in the session the helpers drive.
start 80 25 xterm-256color "env PATH=$work/bin:/usr/bin:/bin KORVELA_COPY=a $korvela"
typical_road

# Copy b: 12 hours, three drips of 250 mL, in a second session of the same server and folder.
tm new-session -d -s b -x 80 -y 25 -c "$work" \
  "env TERM=xterm-256color LANG=C.UTF-8 PATH=$work/bin:/usr/bin:/bin KORVELA_COPY=b $korvela"
b_wait() {
  local i
  for ((i = 0; i < 200; i++)); do
    tm capture-pane -p -t b | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "copy b waited for: $1 ($(tm capture-pane -p -t b | head -n 14))"
}
b_answer() {
  tm send-keys -t b -l "$1"
  tm send-keys -t b Enter
  b_wait "$2"
}
b_wait "Когда прочтете"
tm send-keys -t b x
b_wait "Введите сумма"
b_answer 12 "Сколько всего капельниц?"
b_answer 3 "Введите объем 1-ой капельницы, в мл?"
b_answer 250 "Введите объем 2-ой капельницы, в мл?"
b_answer 250 "Введите объем 3-ей капельницы, в мл?"
b_answer 250 "20.8 кап/мин."

count() { find "$work/jobs" -name "$1.??????" | wc -l; }
waiting() { tm capture-pane -p -t "$1" | grep -q "Пожалуйста"; }
for ((press = 1; press <= presses; press++)); do
  keys F9
  tm send-keys -t b F9
  for ((i = 0; i < 400; i++)); do
    (($(count a) >= press && $(count b) >= press)) && ! waiting e2e && ! waiting b && break
    sleep 0.01
  done
done
(($(count a) == presses && $(count b) == presses)) \
  || fail "jobs: $(count a) of copy a, $(count b) of copy b, $presses each expected"

wrong=0 torn=0
for job in "$work"/jobs/?.??????; do
  copy=$(basename "$job"); copy=${copy%%.*}
  cmp -s "$job" "$work/expected.$copy" || wrong=$((wrong + 1))
  cmp -s "$job.disk" "$work/expected.a.866" || cmp -s "$job.disk" "$work/expected.b.866" \
    || torn=$((torn + 1))
done
((wrong == 0)) || fail "$wrong of $((2 * presses)) jobs were not their own copy's whole report"
((torn == 0)) || fail "kor_prn_.tmp was seen half-written or emptied $torn times"
# No private file is left beside the report.
[[ "$(cd "$work" && ls -A | grep -c kor_prn_)" == 1 ]] || fail "left in the folder: $(ls -A "$work")"

# Both copies are back on their result screens with their plans.
wait_row 13 "$(table_row 4 6 0 27.8)"
b_wait "20.8 кап/мин."
for session in e2e b; do
  ! tm capture-pane -p -t $session | grep -q "Пожалуйста" || fail "the waiting box stayed in $session"
done
echo ok
