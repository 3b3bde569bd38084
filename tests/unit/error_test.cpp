// Texts of command-line errors: bodies, fallbacks, suggestions, tips, usage
// and the closing hint.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/usage.hpp"
#include "fixture.hpp"

namespace {

using cmdline::Command;
using cmdline::ContextKind;
using cmdline::ContextValue;
using cmdline::Error;
using cmdline::ErrorKind;
using List = std::vector<std::string>;

// The ending of an error whose help hint is `--help`. The first line feed ends the line before it
// and the second makes the blank line, so the text joins directly to a body that has no line feed
// of its own.
constexpr const char* hint = "\n\nFor more information, try '--help'.\n";

// An error as made for a command that keeps its help flag. The items are
// moved from through the structured binding, which clang-tidy 14 misses.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
Error error_of(ErrorKind kind, std::vector<std::pair<ContextKind, ContextValue>> items) {
    // The context is filled through `set`, which replaces an entry of the same kind, so a kind
    // listed twice in `items` would keep only its later value.
    Error error(kind);
    // The binding has to be a non-const reference for the move to take the value out of `items`.
    // The vector is this call's own copy, so nothing of the caller's changes.
    for (auto& [item, value] : items) error.set(item, std::move(value));
    // The hint is written by hand instead of being taken from a command, so the tables need no
    // command tree. A test that wants a text without the closing hint builds its `Error` directly.
    error.help_hint = "--help";
    return error;
}

// The whole text of an error that has neither suggestions, tips nor usage, since those stand
// between the body and the hint. For "unrecognized subcommand" it gives "error: unrecognized
// subcommand", a blank line and the hint line. The first operand has to be a `std::string`, as two
// character pointers cannot be added.
std::string body(const char* text) { return std::string{"error: "} + text + hint; }

// One row of the four table tests below: an error and the complete text it has to render to, with
// the "error: " prefix and the last line feed included.
struct BodyCase {
    // Shown only when the row fails. It takes no part in the comparison, so it can be reworded
    // freely.
    const char* what;
    Error error;
    std::string text;
};

// The context alone picks the wording within a kind. With `invalid_value`, the value "TABLE" is
// quoted and followed by the possible values, while an empty value reads as none supplied, and its
// empty list adds no line.
TEST(RenderErrorMessage, BodiesOfEveryKind) {
    // The form of a value matters as much as its kind: `List{...}` gives a list and a bare literal
    // gives a text. A list of missing arguments prints one per line, while possible values and
    // subcommands are joined by commas in brackets.
    const BodyCase cases[] = {
        {"invalid value with its possible values",
         error_of(ErrorKind::invalid_value,
                  {{ContextKind::offending_arg, "--format <FORMAT>"},
                   {ContextKind::offending_value, "TABLE"},
                   {ContextKind::valid_values, List{"table", "tui", "markdown"}}}),
         body("invalid value 'TABLE' for '--format <FORMAT>'\n"
              "  [possible values: table, tui, markdown]")},
        {"missing value",
         error_of(ErrorKind::invalid_value, {{ContextKind::offending_arg, "--config <FILE>"},
                                             {ContextKind::offending_value, ""},
                                             {ContextKind::valid_values, List{}}}),
         body("a value is required for '--config <FILE>' but none was supplied")},
        {"unknown argument",
         error_of(ErrorKind::unknown_argument, {{ContextKind::offending_arg, "--frob"}}),
         body("unexpected argument '--frob' found")},
        {"unknown subcommand",
         error_of(ErrorKind::invalid_subcommand,
                  {{ContextKind::offending_subcommand, "frobnicate"}}),
         body("unrecognized subcommand 'frobnicate'")},
        {"no equals", error_of(ErrorKind::no_equals, {{ContextKind::offending_arg, "--x <X>"}}),
         body("equal sign is needed when assigning values to '--x <X>'")},
        {"value validation with the parser's cause",
         [] {
             // The cause is a field of the error and not a context entry, so `error_of` cannot set
             // it. A lambda called on the spot lets the row stay inside the array's initializer.
             Error e = error_of(
                 ErrorKind::value_validation,
                 {{ContextKind::offending_arg, "--jobs <N>"}, {ContextKind::offending_value, "x"}});
             e.cause = "invalid digit found in string";
             return e;
         }(),
         body("invalid value 'x' for '--jobs <N>': invalid digit found in string")},
        {"value validation without a cause",
         error_of(ErrorKind::value_validation, {{ContextKind::offending_arg, "--jobs <N>"},
                                                {ContextKind::offending_value, "x"}}),
         body("invalid value 'x' for '--jobs <N>'")},
        {"too many values",
         error_of(ErrorKind::too_many_values, {{ContextKind::offending_arg, "--offline"},
                                               {ContextKind::offending_value, "yes"}}),
         body("unexpected value 'yes' for '--offline' found; no more were expected")},
        {"missing required arguments, one per line",
         error_of(ErrorKind::missing_required_argument,
                  {{ContextKind::offending_arg, List{"--kind <KIND>", "--reason <REASON>"}}}),
         body("the following required arguments were not provided:\n"
              "  --kind <KIND>\n"
              "  --reason <REASON>")},
        {"missing subcommand with the subcommand names",
         error_of(ErrorKind::missing_subcommand,
                  {{ContextKind::offending_subcommand, "app team"},
                   {ContextKind::valid_subcommands, List{"add", "show", "list", "help"}}}),
         body("'app team' requires a subcommand but one was not provided\n"
              "  [subcommands: add, show, list, help]")},
        {"invalid UTF-8 always reads the same",
         error_of(ErrorKind::invalid_utf8, {{ContextKind::offending_arg, "--x"}}),
         body("invalid UTF-8 was detected in one or more arguments")},
        {"display kinds show their cause",
         [] {
             // This kind has no sentence of its own, so the cause becomes the whole body. The row
             // after it leaves the cause out and gets "unknown cause".
             Error e = error_of(ErrorKind::io, {});
             e.cause = "broken pipe";
             return e;
         }(),
         body("broken pipe")},
        {"display kinds without a cause", error_of(ErrorKind::format, {}), body("unknown cause")},
    };
    // `EXPECT_EQ` lets the loop go on after a mismatch, so one run reports all the rows that
    // differ, each by its label.
    for (const BodyCase& c : cases)
        EXPECT_EQ(cmdline::render_error_message(c.error), c.text) << c.what;
}

// An entry of the wrong form counts as absent. `--frob` given as a list leaves "unexpected
// argument found" without a name, although the same word as a text would be quoted. Likewise a
// count given as the text "1" does not serve as a number, even with a proper minimum beside it.
TEST(RenderErrorMessage, FallbacksWhenContextIsMissingOrMisshapen) {
    const BodyCase cases[] = {
        {"invalid value without a value",
         error_of(ErrorKind::invalid_value, {{ContextKind::offending_arg, "--kind <KIND>"}}),
         body("one of the values isn't valid for an argument")},
        {"unknown argument named by a list",
         error_of(ErrorKind::unknown_argument, {{ContextKind::offending_arg, List{"--frob"}}}),
         body("unexpected argument found")},
        {"invalid subcommand", error_of(ErrorKind::invalid_subcommand, {}),
         body("unrecognized subcommand")},
        {"no equals", error_of(ErrorKind::no_equals, {}),
         body("equal is needed when assigning values to one of the arguments")},
        {"value validation",
         error_of(ErrorKind::value_validation, {{ContextKind::offending_value, "x"}}),
         body("invalid value for one of the arguments")},
        {"too many values", error_of(ErrorKind::too_many_values, {}),
         body("unexpected value for an argument found")},
        {"too few values with a text count",
         error_of(ErrorKind::too_few_values, {{ContextKind::offending_arg, "--x"},
                                              {ContextKind::actual_count, "1"},
                                              {ContextKind::min_count, std::int64_t{2}}}),
         body("more values required for an argument")},
        {"wrong number of values", error_of(ErrorKind::wrong_number_of_values, {}),
         body("too many or too few values for an argument")},
        {"argument conflict with nothing named", error_of(ErrorKind::argument_conflict, {}),
         body("an argument cannot be used with one or more of the other specified arguments")},
        {"missing required argument named by a text",
         error_of(ErrorKind::missing_required_argument, {{ContextKind::offending_arg, "<ID>"}}),
         body("one or more required arguments were not provided")},
        {"missing subcommand", error_of(ErrorKind::missing_subcommand, {}),
         body("a subcommand is required but one was not provided")},
    };
    for (const BodyCase& c : cases)
        EXPECT_EQ(cmdline::render_error_message(c.error), c.text) << c.what;
}

// The verb agrees with the number of values that were given, not with the number required. The
// required count stays at 3 throughout, so only the actual count can change the word.
TEST(RenderErrorMessage, CountWordFollowsTheActualCount) {
    // One actual count serves two kinds of error, so a row holds two expected bodies, one for
    // each.
    struct CountCase {
        std::int64_t actual;
        const char* too_few;
        const char* wrong_number;
    };
    // The rows stand on both sides of the switch: 0 and 1 take "was", and 2 is the first count
    // that takes "were".
    const CountCase cases[] = {
        {0, "3 values required by '--x <X>'; only 0 was provided",
         "3 values required for '--x <X>' but 0 was provided"},
        {1, "3 values required by '--x <X>'; only 1 was provided",
         "3 values required for '--x <X>' but 1 was provided"},
        {2, "3 values required by '--x <X>'; only 2 were provided",
         "3 values required for '--x <X>' but 2 were provided"},
    };
    for (const CountCase& c : cases) {
        // The two kinds read their limit from different entries: `min_count` here and
        // `expected_count` in the error below. The counts are spelled as `std::int64_t` because a
        // count of another form falls back to the general wording.
        const Error too_few =
            error_of(ErrorKind::too_few_values, {{ContextKind::offending_arg, "--x <X>"},
                                                 {ContextKind::actual_count, c.actual},
                                                 {ContextKind::min_count, std::int64_t{3}}});
        EXPECT_EQ(cmdline::render_error_message(too_few), body(c.too_few));
        const Error wrong = error_of(ErrorKind::wrong_number_of_values,
                                     {{ContextKind::offending_arg, "--x <X>"},
                                      {ContextKind::actual_count, c.actual},
                                      {ContextKind::expected_count, std::int64_t{3}}});
        EXPECT_EQ(cmdline::render_error_message(wrong), body(c.wrong_number));
    }
}

// The form of `prior_args` picks the sentence. A text equal to the offending argument means it was
// given twice, any other text is quoted on the same line, and a list puts one name on each line. A
// number cannot name an argument and gives the general ending, while no entry at all ends the
// sentence after "with". An offending subcommand changes the subject from argument to subcommand.
TEST(RenderErrorMessage, ArgumentConflictForms) {
    const BodyCase cases[] = {
        {"the same argument twice",
         error_of(ErrorKind::argument_conflict, {{ContextKind::offending_arg, "--jobs <N>"},
                                                 {ContextKind::prior_args, "--jobs <N>"}}),
         body("the argument '--jobs <N>' cannot be used multiple times")},
        {"one other argument",
         error_of(ErrorKind::argument_conflict, {{ContextKind::offending_arg, "--fresh"},
                                                 {ContextKind::prior_args, "--offline"}}),
         body("the argument '--fresh' cannot be used with '--offline'")},
        {"several other arguments",
         error_of(ErrorKind::argument_conflict,
                  {{ContextKind::offending_arg, "--fresh"},
                   {ContextKind::prior_args, List{"--offline", "--no-refresh"}}}),
         body("the argument '--fresh' cannot be used with:\n  --offline\n  --no-refresh")},
        {"prior arguments of another form",
         error_of(ErrorKind::argument_conflict, {{ContextKind::offending_arg, "--fresh"},
                                                 {ContextKind::prior_args, std::int64_t{3}}}),
         body("the argument '--fresh' cannot be used with one or more of the other specified "
              "arguments")},
        {"no prior arguments",
         error_of(ErrorKind::argument_conflict, {{ContextKind::offending_arg, "--fresh"}}),
         body("the argument '--fresh' cannot be used with")},
        {"a subcommand",
         error_of(ErrorKind::argument_conflict, {{ContextKind::offending_subcommand, "lock"},
                                                 {ContextKind::prior_args, "--fresh"}}),
         body("the subcommand 'lock' cannot be used with '--fresh'")},
    };
    for (const BodyCase& c : cases)
        EXPECT_EQ(cmdline::render_error_message(c.error), c.text) << c.what;
}

// ---- Suggestions, tips, usage and hint ---------------------------------------------

TEST(RenderErrorMessage, SuggestionsAndTipsFormOneRunAfterABlankLine) {
    // Three of these rows spell out the full text, because `body` leaves no room between the
    // sentence and the hint. Suggestions and tips follow each other without blank lines, and the
    // usage forms a paragraph of its own after them. Several similar subcommands keep the order of
    // their list. The last row uses `body` again, as an empty list of tips must not leave even a
    // blank line behind.
    const BodyCase cases[] = {
        {"suggestions, tips and usage",
         error_of(ErrorKind::unknown_argument,
                  {{ContextKind::offending_arg, "--frob"},
                   {ContextKind::suggested_arg, "--from"},
                   {ContextKind::suggested_value, List{"table"}},
                   {ContextKind::tips, List{"first tip", "second tip"}},
                   {ContextKind::usage, "Usage: zor lock [OPTIONS]"}}),
         "error: unexpected argument '--frob' found\n"
         "\n"
         "  tip: a similar argument exists: '--from'\n"
         "  tip: a similar value exists: 'table'\n"
         "  tip: first tip\n"
         "  tip: second tip\n"
         "\n"
         "Usage: zor lock [OPTIONS]\n"
         "\n"
         "For more information, try '--help'.\n"},
        {"tips alone",
         error_of(ErrorKind::unknown_argument,
                  {{ContextKind::offending_arg, "-x"},
                   {ContextKind::tips, List{"to pass '-x' as a value, use '-- -x'"}}}),
         "error: unexpected argument '-x' found\n"
         "\n"
         "  tip: to pass '-x' as a value, use '-- -x'\n"
         "\n"
         "For more information, try '--help'.\n"},
        {"several similar subcommands, most similar last",
         error_of(ErrorKind::invalid_subcommand,
                  {{ContextKind::offending_subcommand, "verdic"},
                   {ContextKind::suggested_subcommands, List{"verify", "verdict"}}}),
         "error: unrecognized subcommand 'verdic'\n"
         "\n"
         "  tip: some similar subcommands exist: 'verify', 'verdict'\n"
         "\n"
         "For more information, try '--help'.\n"},
        {"an empty list of tips adds nothing",
         error_of(ErrorKind::unknown_argument,
                  {{ContextKind::offending_arg, "x"}, {ContextKind::tips, List{}}}),
         body("unexpected argument 'x' found")},
    };
    for (const BodyCase& c : cases)
        EXPECT_EQ(cmdline::render_error_message(c.error), c.text) << c.what;
}

// The error is built without `error_of`, which would set a help hint. The usage is then the last
// paragraph and is closed by one line feed, with no blank line after it.
TEST(RenderErrorMessage, WithoutHelpHintTheTextEndsWithOneLineFeed) {
    Error error(ErrorKind::unknown_argument);
    error.set(ContextKind::offending_arg, "x");
    error.set(ContextKind::usage, "Usage: tool");
    EXPECT_EQ(cmdline::render_error_message(error),
              "error: unexpected argument 'x' found\n\nUsage: tool\n");
}

// A full text outranks everything else. The usage and the hint are set on purpose: either one
// would show up in the result if it were still rendered.
TEST(RenderErrorMessage, FullTextStandsAlone) {
    Error error(ErrorKind::display_version);
    // The text brings its own line feed. It is given out as it stands, without the "error: "
    // prefix and with nothing appended.
    error.full_text = "zor 0.0.1\n";
    error.help_hint = "--help";
    error.set(ContextKind::usage, "Usage: zor");
    EXPECT_EQ(cmdline::render_error_message(error), "zor 0.0.1\n");
}

// An error made from a message alone knows no command, so it has no context and no help flag to
// name. What is rendered is the prefix, the message and one line feed.
TEST(RenderErrorMessage, PlainMessageTakesThePlaceOfTheBody) {
    const Error error = cmdline::error_from_message(
        ErrorKind::missing_subcommand, "a subcommand is required but one was not provided");
    EXPECT_TRUE(error.context.empty());
    EXPECT_FALSE(error.help_hint.has_value());
    EXPECT_EQ(cmdline::render_error_message(error),
              "error: a subcommand is required but one was not provided\n");
}

// A kind holds one value at a time, whatever its form. Setting a list over the text "--a" leaves a
// single entry, and the earlier text is gone.
TEST(ErrorContext, SetReplacesAndGettersCheckTheForm) {
    Error error(ErrorKind::unknown_argument);
    error.set(ContextKind::offending_arg, "--a");
    error.set(ContextKind::offending_arg, List{"--b"});
    EXPECT_EQ(error.context.size(), 1u);
    // A getter does not convert between forms: asked for a text while the entry holds a list, it
    // gives null, just as for an entry that is absent.
    EXPECT_EQ(error.get_text(ContextKind::offending_arg), nullptr);
    // `ASSERT_NE` ends the test here on null, because the next check dereferences the pointer.
    ASSERT_NE(error.get_list(ContextKind::offending_arg), nullptr);
    EXPECT_EQ(*error.get_list(ContextKind::offending_arg), List{"--b"});
    EXPECT_EQ(error.get(ContextKind::usage), nullptr);
}

// ---- Lines and tips ----------------------------------------------------------------

TEST(ValueListLine, QuotesEntriesThatAreEmptyOrHoldWhiteSpace) {
    // A list of entries and the line rendered for it under the name "values". The line starts with
    // its own line feed, so it can be appended to a body.
    struct LineCase {
        List entries;
        const char* line;
    };
    const LineCase cases[] = {
        {{}, ""},
        {{"bash", "zsh"}, "\n  [values: bash, zsh]"},
        {{""}, "\n  [values: \"\"]"},
        {{"two words"}, "\n  [values: \"two words\"]"},
        {{"say \"hi\" \\o"}, "\n  [values: \"say \\\"hi\\\" \\\\o\"]"},
        {{"tab\there"}, "\n  [values: \"tab\\there\"]"},
        {{"a\r\nb"}, "\n  [values: \"a\\r\\nb\"]"},
        {{std::string("nul \0x", 6)}, "\n  [values: \"nul \\0x\"]"},
        {{"bell \a"}, "\n  [values: \"bell \\u{7}\"]"},
        {{"no\u00a0break"}, "\n  [values: \"no\\u{a0}break\"]"},
        // Quotes and backslashes alone need no quoting; nor does non-ASCII text.
        {{"a\"b", "caf\u00e9"}, "\n  [values: a\"b, caf\u00e9]"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(cmdline::value_list_line("values", c.entries), c.line);
}

// The number of entries decides between singular and plural, not the form of the value: a list
// holding only "lint" reads just like a text.
TEST(SuggestionTip, SingularForOnePluralForSeveral) {
    EXPECT_EQ(cmdline::suggestion_tip("value", ContextValue{"table"}),
              "  tip: a similar value exists: 'table'");
    EXPECT_EQ(cmdline::suggestion_tip("subcommand", ContextValue{List{"lint"}}),
              "  tip: a similar subcommand exists: 'lint'");
    EXPECT_EQ(cmdline::suggestion_tip("subcommand", ContextValue{List{"stats", "status"}}),
              "  tip: some similar subcommands exist: 'stats', 'status'");
}

// The two escape tips differ in what stands before the double dash: `escape_tip` shows the bare
// `-- -x`, while `escape_subcommand_tip` puts the command path in front, as in `zor verdict --
// --x`.
TEST(TipTexts, FillTheirPlaceholders) {
    EXPECT_EQ(cmdline::escape_tip("-x"), "to pass '-x' as a value, use '-- -x'");
    EXPECT_EQ(cmdline::subcommand_arg_tip("aggregate", "--fetch-only"),
              "'aggregate --fetch-only' exists");
    EXPECT_EQ(cmdline::misplaced_escape_tip("lock"),
              "subcommand 'lock' exists; to use it, remove the '--' before it");
    EXPECT_EQ(cmdline::escape_subcommand_tip("zor verdict", "--x"),
              "to pass '--x' as a value, use 'zor verdict -- --x'");
}

// ---- Help hint ---------------------------------------------------------------------

constexpr cmdline::Settings no_help_flag = cmdline::Settings{}.add(cmdline::Setting::no_help_flag);

TEST(HelpHintFlag, NamesTheHelpFlagElseAHelpArgumentElseTheHelpSubcommand) {
    using fixture::command;
    // This argument can act as a command's own help flag, because its action is `Action::help`. It
    // has a long and a short name, so the cases below can show which one is preferred.
    const fixture::ArgSpec assist =
        fixture::flag("assist").with_short('a').with_action(cmdline::Action::help);

    // Without any settings the command has its usual help flag, which is the first choice.
    const Command plain = command("plain");
    EXPECT_EQ(cmdline::help_hint_flag(plain), "--help");

    // With the usual flag turned off, the search goes on to an argument whose action is help. Its
    // long name is named although it has a short one too.
    const Command own_long = fixture::with_settings(command("own", {assist}), no_help_flag);
    EXPECT_EQ(cmdline::help_hint_flag(own_long), "--assist");

    // An empty long name leaves only `-a` to show. `with_long` gives back a changed copy, so
    // `assist` itself keeps both names.
    const Command own_short =
        fixture::with_settings(command("own", {assist.with_long(cmdline::Text{})}), no_help_flag);
    EXPECT_EQ(cmdline::help_hint_flag(own_short), "-a");

    // No argument asks for help here, but a command with a subcommand also gets a `help`
    // subcommand. The hint is then the bare word, without dashes.
    Command with_subcommand =
        fixture::with_global_settings(command("parent", {}, {command("child")}), no_help_flag);
    EXPECT_EQ(cmdline::help_hint_flag(with_subcommand), "help");

    // The last source of help goes away too, so there is nothing left to name. The same command
    // object is changed in place, which is why it is not const.
    with_subcommand.add_settings(cmdline::Settings{}.add(cmdline::Setting::no_help_subcommand));
    EXPECT_EQ(cmdline::help_hint_flag(with_subcommand), std::nullopt);

    // Turning off the flag is enough here: a command without subcommands has no `help` subcommand
    // to fall back on.
    const Command leaf = fixture::with_settings(command("leaf"), no_help_flag);
    EXPECT_EQ(cmdline::help_hint_flag(leaf), std::nullopt);

    // `error_for` takes the hint from the command it is given, so the absence of a hint for `leaf`
    // carries over, and `plain` passes on its `--help`.
    const Error error = cmdline::error_for(ErrorKind::unknown_argument, leaf);
    EXPECT_FALSE(error.help_hint.has_value());
    EXPECT_EQ(cmdline::error_for(ErrorKind::unknown_argument, plain).help_hint, "--help");
}

// ---- Messages of extraction errors ------------------------------------------------

TEST(FormatMessageError, MessageUsageAndTheHintOfTheCommand) {
    // The fixture keeps its help flag, so the closing hint is present in the first two checks and
    // its absence in the last one comes from the settings alone.
    const Command tool = fixture::built(fixture::command("tool", {fixture::flag("json")}));
    // The usage is rendered beforehand and handed over as a finished text; the formatter only
    // places it between the message and the hint.
    const std::string tool_usage = cmdline::render_usage(tool, {}, nullptr, true);
    EXPECT_EQ(cmdline::format_message_error(
                  "the following required argument was not provided: check", tool, tool_usage),
              "error: the following required argument was not provided: check\n"
              "\n"
              "Usage: tool [OPTIONS]\n"
              "\n"
              "For more information, try '--help'.\n");
    // Without a usage its paragraph disappears together with its blank line, and the hint follows
    // the message directly.
    EXPECT_EQ(cmdline::format_message_error("m", tool, std::nullopt),
              "error: m\n\nFor more information, try '--help'.\n");

    // The reverse case: the usage is there but the command has no help to point to, so the text
    // ends with the usage and one line feed.
    const Command quiet = fixture::with_settings(fixture::command("quiet"), no_help_flag);
    EXPECT_EQ(cmdline::format_message_error("m", quiet, "Usage: quiet"),
              "error: m\n\nUsage: quiet\n");
}

}  // namespace
