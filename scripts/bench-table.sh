#!/usr/bin/env bash
# Reads sortsteps-bench's JSON lines on standard input and prints them as one short table: steps
# per second of each sort in each kind of run, then a line for each sortsteps-render timing and
# one for the web page's size and time to first picture.
# Used by test.sh; the JSON lines stay the benchmark's own output (docs/performance.md).
set -euo pipefail
awk '
function field(name,    m) {
    if (match($0, "\"" name "\":(\"[^\"]*\"|[^,}]*)")) {
        m = substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 3)
        gsub(/"/, "", m)
        return m
    }
    return ""
}
# Thousands separated by commas, no decimals.
function grouped(x,    s, out) {
    s = sprintf("%.0f", x)
    out = ""
    while (length(s) > 3) {
        out = "," substr(s, length(s) - 2) out
        s = substr(s, 1, length(s) - 3)
    }
    return s out
}
field("render") != "" {
    renders[++nrender] = sprintf("  sortsteps-render %s at %s bars: %s frames in %s s, %s frames/s",
                                 field("render"), field("n"), field("frames"), field("seconds"),
                                 grouped(field("frames_per_s")))
    next
}
field("web") != "" {
    web = sprintf("  web page: %s bytes, %s compressed (gzip -9), first picture %s ms after loading began",
                  grouped(field("bytes")), grouped(field("gzip_bytes")), field("first_picture_ms"))
    next
}
field("sort") != "" {
    kind = field("n") " bars, " (field("show_steps") == "true" ? "shown" : "hidden")
    if (!(kind in seen)) { seen[kind] = 1; kinds[++nkind] = kind }
    sort = field("sort")
    if (!(sort in known)) { known[sort] = 1; sorts[++nsort] = sort }
    rate[sort, kind] = grouped(field("steps_per_s"))
    next
}
{ print "bench-table: not a benchmark line: " $0 > "/dev/stderr"; bad = 1 }
END {
    if (nkind > 0) {
        line = sprintf("  %-12s", "Steps/s")
        for (k = 1; k <= nkind; k++) line = line sprintf("  %16s", kinds[k])
        print line
        for (s = 1; s <= nsort; s++) {
            line = sprintf("  %-12s", sorts[s])
            for (k = 1; k <= nkind; k++) {
                v = ((sorts[s], kinds[k]) in rate) ? rate[sorts[s], kinds[k]] : "-"
                line = line sprintf("  %16s", v)
            }
            print line
        }
    }
    for (r = 1; r <= nrender; r++) print renders[r]
    if (web != "") print web
    exit bad
}'
