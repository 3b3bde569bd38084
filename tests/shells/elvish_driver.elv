# Read as the rc file of an interactive elvish, the only place where the edit:
# module exists. Evaluates an elvish completion script, calls the completer
# that it registers for zor with the words of one partial command line (the
# last one, maybe empty, is being completed), keeps the candidates that the
# shell's prefix matcher lets through for that last word, and exits.
#
# Environment: ZOR_TEST_SCRIPT, the script; ZOR_TEST_WORDS, a file with one
# word a line; ZOR_TEST_OUT, where the candidates' texts go, one a line;
# ZOR_TEST_ERROR, where an exception goes instead.

try {
    eval (slurp < $E:ZOR_TEST_SCRIPT)
    var words = [(from-lines < $E:ZOR_TEST_WORDS)]
    var stems = [(each {|c| put $c[stem] } [($edit:completion:arg-completer[zor] $@words)])]
    var matches = [(edit:match-prefix $words[-1] $stems)]
    range (count $stems) | each {|i| if $matches[$i] { put $stems[$i] } } | to-lines > $E:ZOR_TEST_OUT
} catch e {
    echo (to-string $e[reason]) > $E:ZOR_TEST_ERROR
}
exit 0
