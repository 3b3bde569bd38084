# Sources a fish completion script and prints what fish offers for one
# partial command line, the cursor at its end: one candidate a line, followed
# by a tab and its description when it has one.
#
# Usage: fish --no-config fish_driver.fish SCRIPT LINE
#
# No completion file is loaded from fish's search path, so only the script's
# own completions for zor take part (fish ships none for zor, but a file of
# that name elsewhere on the path would otherwise join in).

set -g fish_complete_path
source $argv[1]
or exit 3
complete --do-complete=$argv[2]
