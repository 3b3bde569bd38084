# Sourced from the .zshrc of an interactive zsh on a pseudo-terminal. Starts
# the completion system, sources a zsh completion script, and as soon as the
# line editor starts, puts one partial command line in its buffer, runs the
# completion widget on it with the cursor at its end, writes down every word
# that the completion functions added, and exits.
#
# Environment: ZOR_TEST_SCRIPT, the script; ZOR_TEST_LINE, the partial
# command line; ZOR_TEST_OUT, where the words go, one a line;
# ZOR_TEST_ERRORS, where everything written to standard error goes.

exec 2>>$ZOR_TEST_ERRORS

autoload -Uz compinit
compinit -u -D

source $ZOR_TEST_SCRIPT

typeset -ga zor_test_words

# Stands in for the builtin for the completion functions: asks the builtin
# which of the words of a call match the word on the line, keeps those, then
# lets the call add them as usual. Calls that only query arrays (-O, -A) or
# filter one (-D) add nothing and pass through unrecorded.
compadd() {
    local arg
    for arg in "$@"; do
        case $arg in
        (-|--) break ;;
        (-[OAD]*) builtin compadd "$@"; return ;;
        esac
    done
    local -a matched
    builtin compadd -O matched "$@"
    zor_test_words+=("${matched[@]}")
    builtin compadd "$@"
}

# Neither lists nor inserts anything, so that no completion waits for a key.
zor_test_quiet() {
    compstate[list]=''
    compstate[insert]=''
}

zor_test_complete() {
    BUFFER=$ZOR_TEST_LINE
    CURSOR=$#BUFFER
    comppostfuncs=(zor_test_quiet)
    zle complete-word
    print -rl -- "${zor_test_words[@]}" >|$ZOR_TEST_OUT
    exit 0
}
zle -N zle-line-init zor_test_complete
