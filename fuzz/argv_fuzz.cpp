// Fuzz target: one input is one argument vector, run through the whole entry
// function in memory. The pieces of the input between NUL bytes are the
// arguments, the first being the program path; the empty input is the empty
// vector (not even a program path).
//
// Each vector runs three times: with writes that succeed, with writes that
// fail with EPIPE and with writes that fail with EBADF. What holds for every
// command line is checked, not only that nothing crashes:
// - the status is 0, 1, 2 or 101; with working writes 0 (standard output
//   only) or 2 (standard error only); a failed write gives 1, or 101 on the
//   completions road; EBADF counts as written and changes nothing;
// - help and version asked for go to standard output and nothing else does,
//   but for a completion script, which is the generator's own text;
// - every text of the error road is the rendered error made plain, written
//   in one write, ends with a line feed, is valid UTF-8 and holds no control
//   character but tab, line feed, form feed and carriage return; every error
//   ends with the hint that names --help;
// - a not-implemented line is one line.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <sys/types.h>

#include "cli/root.hpp"
#include "cli/value_lists.hpp"
#include "cmdline/error.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/utf8.hpp"
#include "completions_road.hpp"
#include "entry.hpp"
#include "plain_text.hpp"
#include "streams.hpp"

namespace {

// What one stream received: the bytes and the number of write calls.
struct StreamRecord {
    std::string bytes;
    std::size_t writes = 0;
};

// The record of the run in progress. Write calls are plain function
// pointers, so the record lives here, one per process.
struct RunRecord {
    StreamRecord out;
    StreamRecord err;
    int fail_errno = 0;  // 0: every write succeeds
    bool stray_descriptor = false;
};

RunRecord* record = nullptr;

ssize_t recorded_write(int fd, const void* bytes, std::size_t count) {
    if (fd != 1 && fd != 2) {
        record->stray_descriptor = true;
        errno = EBADF;
        return -1;
    }
    StreamRecord& stream = fd == 1 ? record->out : record->err;
    ++stream.writes;
    if (record->fail_errno != 0) {
        errno = record->fail_errno;
        return -1;
    }
    stream.bytes.append(static_cast<const char*>(bytes), count);
    return static_cast<ssize_t>(count);
}

struct Outcome {
    zor::ExitStatus status;
    RunRecord record;
};

// One run as the process would make it: the entry function, then the flush
// of standard output at exit.
Outcome run_entry(std::span<const char* const> argv, int fail_errno) {
    Outcome outcome{};
    outcome.record.fail_errno = fail_errno;
    record = &outcome.record;
    {
        zor::OutStream out(1, zor::OutStream::Buffering::line, recorded_write);
        zor::OutStream err(2, zor::OutStream::Buffering::none, recorded_write);
        outcome.status = zor::run(argv, zor::Streams{out, err});
        (void)out.flush();
    }
    record = nullptr;
    return outcome;
}

[[noreturn]] void fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "argv_fuzz: %s\n", what);
    if (!detail.empty()) {
        std::fprintf(stderr, "--- text (%zu bytes) ---\n", detail.size());
        std::fwrite(detail.data(), 1, detail.size() < 4000 ? detail.size() : 4000, stderr);
        std::fprintf(stderr, "\n---\n");
    }
    std::abort();
}

void check(bool holds, const char* what, std::string_view detail = {}) {
    if (!holds) fail(what, detail);
}

bool ends_with(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool is_kept_control(char32_t c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Valid UTF-8 without C0 controls (but the four kept ones), DEL or C1
// controls: nothing a terminal could take as the start of a sequence.
bool is_plain(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const auto decoded = cmdline::decode_utf8(text, pos);
        if (!decoded) return false;
        const char32_t c = decoded->scalar;
        if ((c < 0x20 && !is_kept_control(c)) || (c >= 0x7F && c <= 0x9F)) return false;
        pos += decoded->length;
    }
    return true;
}

// A text of the error road: the error made plain, one line feed at the end.
void check_error_road_text(std::string_view text) {
    check(!text.empty(), "an error road text is empty");
    check(ends_with(text, "\n"), "an error road text does not end with a line feed", text);
    check(is_plain(text), "an error road text holds a control or is not UTF-8", text);
    check(zor::plain_text(text) == text, "plain text of an error road text changes it", text);
}

constexpr std::string_view help_hint = "\n\nFor more information, try '--help'.\n";

// The five scripts, made once: the completions road must write exactly one
// of them, in as many writes as it has texts.
const std::vector<std::vector<std::string>>& completion_scripts() {
    static const std::vector<std::vector<std::string>> scripts = [] {
        const cmdline::Command tree = zor::completion_tree();
        std::vector<std::vector<std::string>> all;
        for (const auto shell :
             {zor::CompletionShell::bash, zor::CompletionShell::elvish, zor::CompletionShell::fish,
              zor::CompletionShell::powershell, zor::CompletionShell::zsh}) {
            all.push_back(zor::completion_script(shell, tree));
        }
        return all;
    }();
    return scripts;
}

void check_completion_script(const StreamRecord& out) {
    for (const std::vector<std::string>& texts : completion_scripts()) {
        std::string whole;
        for (const std::string& text : texts) whole += text;
        if (out.bytes == whole) {
            check(out.writes == texts.size(), "a completion script in another number of writes");
            check(ends_with(whole, "\n"), "a completion script does not end with a line feed");
            return;
        }
    }
    fail("standard output of the completions road is none of the five scripts", out.bytes);
}

// What the parse alone says about the command line: the error and its text,
// or the chosen top-level subcommand.
struct Expectation {
    std::optional<cmdline::ErrorKind> error_kind;
    std::string error_text;  // the rendered error made plain
    std::string subcommand;  // on success
};

// The bin name that usage lines show: the last component of the program
// path when it is a normal file name (not a root, "." or "..") and valid
// UTF-8; none otherwise.
std::optional<std::string> program_name(std::string_view path) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (last.empty() || last == "." || last == ".." || !cmdline::is_valid_utf8(last)) {
        return std::nullopt;
    }
    return std::string(last);
}

Expectation expect(const std::vector<std::string>& arguments) {
    cmdline::Command root = zor::root_command();
    std::span<const std::string> tokens(arguments);
    if (!tokens.empty()) {
        root.bin_name = program_name(tokens.front());
        tokens = tokens.subspan(1);
    }
    auto parsed = cmdline::parse_args(root, tokens);
    Expectation expectation;
    if (auto* error = std::get_if<cmdline::Error>(&parsed)) {
        expectation.error_kind = error->kind;
        expectation.error_text = zor::plain_text(cmdline::render_error_message(*error));
        return expectation;
    }
    const auto& result = std::get<cmdline::ParseResult>(parsed);
    check(result.subcommand != nullptr, "a successful parse chose no subcommand");
    expectation.subcommand = std::string(result.subcommand->name);
    return expectation;
}

bool goes_to_standard_output(cmdline::ErrorKind kind) {
    return kind == cmdline::ErrorKind::display_help || kind == cmdline::ErrorKind::display_version;
}

void check_working_writes(const Outcome& run, const Expectation& expectation) {
    const RunRecord& rec = run.record;
    check(!rec.stray_descriptor, "a write to a descriptor other than 1 and 2");
    check(run.status == 0 || run.status == 1 || run.status == 2 || run.status == 101,
          "a status other than 0, 1, 2 and 101");
    check(run.status == 0 || run.status == 2, "a status other than 0 and 2 with working writes",
          rec.err.bytes);

    if (run.status == 0) {
        check(rec.err.bytes.empty(), "status 0 with text on standard error", rec.err.bytes);
        check(!rec.out.bytes.empty(), "status 0 without text on standard output");
    } else {
        check(rec.out.bytes.empty(), "status 2 with text on standard output", rec.out.bytes);
        check(!rec.err.bytes.empty(), "status 2 without text on standard error");
        check(rec.err.writes == 1, "an error road text in more than one write", rec.err.bytes);
        check_error_road_text(rec.err.bytes);
    }

    if (expectation.error_kind) {
        const cmdline::ErrorKind kind = *expectation.error_kind;
        const bool to_out = goes_to_standard_output(kind);
        check(run.status == (to_out ? 0 : 2),
              "help or version not on standard output, or an error not on standard error");
        const StreamRecord& stream = to_out ? rec.out : rec.err;
        check(stream.writes == 1, "an error road text in more than one write", stream.bytes);
        check_error_road_text(stream.bytes);
        check(stream.bytes == expectation.error_text,
              "the text is not the rendered error made plain", stream.bytes);
        if (kind != cmdline::ErrorKind::display_help &&
            kind != cmdline::ErrorKind::display_help_on_missing &&
            kind != cmdline::ErrorKind::display_version) {
            check(stream.bytes.starts_with("error: "), "an error without \"error: \"",
                  stream.bytes);
            check(ends_with(stream.bytes, help_hint), "an error without the hint naming --help",
                  stream.bytes);
        }
        return;
    }

    if (expectation.subcommand == "completions") {
        check(run.status == 0, "the completions road did not end with status 0", rec.err.bytes);
        check_completion_script(rec.out);
        return;
    }
    // A not-implemented line, or an error found during extraction.
    check(run.status == 2, "a valid command line other than completions did not give status 2",
          rec.out.bytes);
    const std::string& text = rec.err.bytes;
    if (text.starts_with("error: ")) {
        check(ends_with(text, help_hint), "an extraction error without the hint naming --help",
              text);
        return;
    }
    const std::string head = "zor " + expectation.subcommand;
    check(text.starts_with(head + ": not implemented yet (roadmap phase ") ||
              text.starts_with(head + " "),
          "a not-implemented line that does not name the chosen command", text);
    check(ends_with(text, ")\n") && text.find('\n') == text.size() - 1,
          "a not-implemented line that is not one line", text);
}

void check_failing_writes(const Expectation& expectation, const Outcome& working,
                          const Outcome& failing, int fail_errno) {
    check(!failing.record.stray_descriptor, "a write to a descriptor other than 1 and 2");
    check(failing.record.out.writes + failing.record.err.writes > 0, "no write was attempted");
    if (fail_errno == EBADF) {
        check(failing.status == working.status, "EBADF changed the status");
        return;
    }
    const bool completions_road =
        !expectation.error_kind && expectation.subcommand == "completions";
    check(failing.status == (completions_road ? 101 : 1),
          completions_road ? "a failed completion write did not stop with status 101"
                           : "a failed write did not give status 1");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)completion_scripts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    if (!input.empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t nul = input.find('\0', start);
            arguments.emplace_back(input.substr(start, nul - start));
            if (nul == std::string_view::npos) break;
            start = nul + 1;
        }
    }
    std::vector<const char*> argv;
    argv.reserve(arguments.size());
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());

    const Expectation expectation = expect(arguments);
    const Outcome working = run_entry(argv, 0);
    check_working_writes(working, expectation);
    for (const int fail_errno : {EPIPE, EBADF}) {
        check_failing_writes(expectation, working, run_entry(argv, fail_errno), fail_errno);
    }
    return 0;
}
