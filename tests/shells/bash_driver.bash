# Sources a bash completion script and asks it for the candidates of one
# partial command line the way bash's programmable completion does: the words
# of the line in COMP_WORDS, the index of the word being completed in
# COMP_CWORD, the line in COMP_LINE with the cursor at its end, and the
# function called with the command, the current word and the previous word.
# Prints COMPREPLY, one candidate a line.
#
# Usage: bash bash_driver.bash SCRIPT WORD...
# The last word is the one being completed; it may be empty.

script=$1
shift
# shellcheck source=/dev/null
source "$script" || exit 3

registered=$(complete -p zor 2>/dev/null)
if [[ " $registered " != *" -F _zor "* ]]; then
    echo "the script does not register _zor for zor: ${registered:-nothing}" >&2
    exit 4
fi

COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
COMP_TYPE=9
COMP_KEY=9
COMPREPLY=()

_zor zor "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"

if ((${#COMPREPLY[@]})); then
    printf '%s\n' "${COMPREPLY[@]}"
fi
