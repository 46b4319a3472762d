# What the benchmark scripts measure alike, from outside the program (sourced).

# median FIELD FILE: the median of FIELD=value over the lines of FILE ("-" when it has none)
median() {
  sed -n "s/.*\b$1=\([-0-9.]*\).*/\1/p" "$2" | sort -g | awk '{a[NR]=$1} END {
    if (NR == 0) { print "-"; exit } m = (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2; print m }'
}

# snapshot PID...: a line "p<pid> <ticks>" for each process (its CPU clock ticks, which keep
# those of its threads that have ended) and "t<tid> <switches>" for each of its threads (context
# switches); a process or thread gone by the time it is read has no line.
snapshot() {
  local p s t n
  for p in "$@"; do
    [ -n "$p" ] && s=$(sed 's/.*) //' "/proc/$p/stat" 2>/dev/null) || continue
    read -r -a f <<<"$s"
    echo "p$p $((f[11] + f[12]))"
    for t in /proc/"$p"/task/*; do
      n=$(awk '/ctxt_switches/ {s += $2} END {print s + 0}' "$t/status" 2>/dev/null) \
        && echo "t${t##*/} $n"
    done
  done
}
# between NAME BEFORE AFTER: CPU ms and wake-ups from one snapshot to the next, of what both
# hold: a process or thread that ended or began in between is left out rather than counted as
# all it ever did (which made sums go below zero).
between() {
  local hz; hz=$(getconf CLK_TCK)
  join <(sort "$2") <(sort "$3") | awk -v name="$1" -v hz="$hz" '
    { d = $3 - $2; if ($1 ~ /^p/) ticks += d; else switches += d }
    END { printf "%s_cpu_ms=%d %s_wakeups=%d\n", name, ticks * 1000 / hz, name, switches }'
}
# measure NAME PID...: CPU ms and wake-ups of the processes together over the idle time
measure() {
  local name=$1 before after
  shift
  before=$(mktemp) after=$(mktemp)
  snapshot "$@" >"$before"
  sleep "$idle"
  snapshot "$@" >"$after"
  between "$name" "$before" "$after"
  rm -f "$before" "$after"
}

# shown_ms START_NS: milliseconds from START_NS (date +%s%N) until a window KORVELA is mapped,
# polled every 5 ms.
shown_ms() {
  until xdotool search --onlyvisible --name '^KORVELA$' >/dev/null 2>&1; do sleep 0.005; done
  echo $((($(date +%s%N) - $1) / 1000000))
}

# The wineserver of this WINEPREFIX (another may be serving another prefix on the machine).
our_wineserver() {
  local p
  for p in $(pgrep -x wineserver64 || true); do
    { tr '\0' '\n' <"/proc/$p/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
      echo "$p"
  done
  return 0
}

# run NAME COMMAND...: one run of the window program started by COMMAND in $rundir: the launch to
# the window shown, then CPU and wake-ups waiting at the title, at the hours question (Space) and
# while the blanker runs (F2), and peak memory, as one line added to $out/NAME. The run named
# wine counts its wineserver too.
run() {
  local name=$1 start pid id line servers
  shift
  start=$(date +%s%N)
  (cd "$rundir" && exec "$@" 2>/dev/null) &
  pid=$!
  line="shown_ms=$(shown_ms "$start")"
  id=$(xdotool search --onlyvisible --name '^KORVELA$' | head -1)
  servers=""
  [ "$name" != wine ] || servers=$(our_wineserver)
  xdotool mousemove --window "$id" 20 20
  sleep 1
  # shellcheck disable=SC2086 # the servers are PIDs, one word each
  line="$line $(measure title "$pid" $servers)"
  xdotool key space
  sleep 1
  line="$line $(measure question "$pid" $servers)"
  xdotool key F2
  sleep 1
  line="$line $(measure blanker "$pid" $servers)"
  line="$line peak_rss_kb=$(awk '/VmHWM/ {print $2}' /proc/"$pid"/status)"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$line" >>"$out/$name"
}
