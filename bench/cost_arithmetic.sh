# The running-cost benchmark's arithmetic, apart so that a test can check it.
# Sourced by bench/running_cost.sh.

# The sum of the first column, as a whole number. Printed with %.0f, not
# %d: mawk (Debian's awk) stops %d at 2^31, which is 2.1 s of CPU in
# nanoseconds, and a program past it would read as standing still.
sum_first_column() { awk '{n += $1} END {printf "%.0f\n", n}'; }
