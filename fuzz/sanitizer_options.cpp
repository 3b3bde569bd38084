// Linked into every program of a sanitizer build. The tests run zor with an
// empty environment, so the options a finding needs are built in: every
// report ends the process with a status that no road of zor gives.
extern "C" const char* __asan_default_options() {
    return "exitcode=86:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:"
           "detect_stack_use_after_return=1";
}

extern "C" const char* __ubsan_default_options() {
    return "exitcode=86:halt_on_error=1:print_stacktrace=1";
}

extern "C" const char* __lsan_default_options() { return "exitcode=86"; }
