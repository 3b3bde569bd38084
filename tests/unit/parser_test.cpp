// The parse rules on a small fixture tree: how tokens are read, what each
// level ends with after the global values are shared, which error each
// failure raises with its exact context items; and, on zor's own tree, what
// its levels hold where its declarations decide it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/root.hpp"
#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/parser.hpp"
#include "fixture.hpp"
#include "zor_tree.hpp"

namespace {

using cmdline::ContextKind;
using cmdline::ContextValue;
using cmdline::Error;
using cmdline::ErrorKind;
using cmdline::ParseResult;
using cmdline::Setting;
using cmdline::Settings;
using cmdline::Source;
using cmdline::Text;
using cmdline::ValueKind;
using Names = std::vector<std::string_view>;
using Texts = std::vector<std::string>;
using Occurrences = std::vector<Texts>;

// U+FFFD, what an invalid byte sequence becomes when a token is shown.
const std::string replacement = "\xEF\xBF\xBD";

// ---------------------------------------------------------------------------
// The fixture tree, version 1.0, started as "app":
//
//   app             requires a subcommand, shows its help when given nothing;
//                   global: -c/--config <FILE> (a path), -j/--jobs <N> (an
//                   unsigned integer), --offline, --fresh (conflicts with
//                   --offline and --stale), --stale, --json, -v/--verbose (a
//                   counter), -q/--quiet (conflicts with --verbose)
//     run           --check (conflicts with --update), --update, --mode <MODE>
//                   (a list), --count <N> (an unsigned integer), --note <NOTE>
//     team          a list that requires a subcommand
//       add         <ID> --kind <KIND> (a list whose values carry help texts)
//                   --reason <REASON>, all three required; --until <UNTIL>
//       show        <ID>
//       list
//     drop          its own -c/--config (default "drop.yaml"), -j/--jobs
//                   (default "1") and --json in place of the global ones;
//                   [ACTION] (a list, default "go"); --level <LEVEL> (a list
//                   matched in any case)
//     gather        [ITEMS]... (required unless --feature is given),
//                   --feature <FEATURE>, --from <FROM>, --yes (conflicts with
//                   --dry-run), --dry-run
//     paths         [PATHS]... (paths)
//     pkg           [PACKAGE], --restore (requires the package), --checked
//     pair          <A> <B>
//     load          [FILE] (default "in.yaml")
//     status        alias track
//     series        --to <SERIES> (required), --from <SERIES> (repeatable,
//                   required), --latest (conflicts with --to)
//
// The root, run and drop register argument groups of their own arguments.

constexpr cmdline::PossibleValue mode_values[] = {{"fast"}, {"slow"}, {"careful"}};
// The values have no help texts. Their order matters: a parsed value carries its position as a
// number, so "careful" is stored with 2.
constexpr cmdline::ValueList modes{"Mode", mode_values};
// The help texts make the long help page of "team add" differ from the short one, which is why its
// help entry points from one to the other in the request cases.
constexpr cmdline::PossibleValue kind_values[] = {
    {"minor", "A small change"}, {"major", "A large change"}, {"other", "Anything else"}};
// The position rule holds here too: "major" is stored with the number 1.
constexpr cmdline::ValueList kinds{"Kind", kind_values};
constexpr cmdline::PossibleValue action_values[] = {{"go"}, {"stop"}, {"wait"}};
constexpr cmdline::ValueList actions{"Action", action_values};
// Whether case matters is set on the argument that uses the list, not on the list, so these names
// are written in the one form that errors show.
constexpr cmdline::PossibleValue level_values[] = {{"low"}, {"medium"}, {"high"}};
constexpr cmdline::ValueList levels{"Level", level_values};

// Conflicts name the ids of arguments, not their long forms. They are declared on one side only,
// yet the validation cases expect an error whichever of the two comes first on the line.
constexpr Text fresh_conflicts[] = {"offline", "stale"};
constexpr Text quiet_conflicts[] = {"verbose"};
constexpr Text check_conflicts[] = {"update"};
// The id has an underscore where the long name has a dash: the argument is "dry_run" and is typed
// as "--dry-run".
constexpr Text yes_conflicts[] = {"dry_run"};
// The other argument is required, so this conflict has a second effect: when "--latest" is given,
// the missing "--to" is no error.
constexpr Text latest_conflicts[] = {"to"};
// Applies only when "--restore" is given. Its default of false must not call for the package, as
// plain "pkg" shows.
constexpr Text restore_requires[] = {"package"};
// Excuses the missing items when "--feature" is given, even with an empty value: being given
// counts, not what was given.
constexpr Text items_unless[] = {"feature"};
// The ids of the root's own arguments. A group that names them lets the tests see which of them
// were given on the line, and how often.
constexpr Text global_members[] = {"config", "jobs", "offline", "fresh",
                                   "stale",  "json", "verbose", "quiet"};
// The global arguments that can also be typed after "run" are not among these, so giving them
// there adds nothing to this group.
constexpr Text run_members[] = {"check", "update", "mode", "count", "note"};
// The first three ids also exist at the root. Here they mean the arguments that "drop" declares
// for itself.
constexpr Text drop_members[] = {"config", "jobs", "json", "action", "level"};

// The two settings cover different lines. With no arguments at all the help page is shown; with
// options but no subcommand the error for a missing subcommand is raised. Both "app" and "team"
// use them.
constexpr Settings needs_subcommand =
    Settings{}.add(Setting::subcommand_required).add(Setting::help_on_no_arguments);

// Shown whole on the root's long help page only.
constexpr Text root_long_about = "Fixture tool.\n\nLonger words about the fixture.";

// Built apart from the root to keep the nesting readable. The subcommand "add" has required
// options as well as a required positional, so that the order in which missing ones are listed can
// be tested.
cmdline::Command team() {
    using namespace fixture;
    // These settings belong to "team" itself; "list" below it takes no positional and runs with
    // nothing given.
    return with_settings(
        command(
            "team", {},
            {command("add", {positional("id").with_value_name("ID").as_required(),
                             option("kind").with_value_name("KIND").with_list(kinds).as_required(),
                             option("reason").with_value_name("REASON").as_required(),
                             option("until").with_value_name("UNTIL")}),
             command("show", {positional("id").with_value_name("ID").as_required()}),
             command("list")}),
        needs_subcommand);
}

// Returns a fresh tree on each call, so a test can change the root without touching another test's
// tree. The order of the declarations is part of what is tested: defaults are stored in it, and
// errors and usages list arguments and subcommands by it.
cmdline::Command app() {
    using namespace fixture;
    // The globals are declared on the root once and can be typed at any level below it. "drop"
    // declares three of them again, with values of its own, and these stand in their place at that
    // level.
    cmdline::Command root = command(
        "app",
        {option("config")
             .with_short('c')
             .with_value_name("FILE")
             .with_kind(ValueKind::path)
             .as_global(),
         option("jobs")
             .with_short('j')
             .with_value_name("N")
             .with_kind(ValueKind::unsigned_integer)
             .as_global(),
         flag("offline").as_global(), flag("fresh").conflicting_with(fresh_conflicts).as_global(),
         flag("stale").as_global(), flag("json").as_global(),
         counter("verbose").with_short('v').as_global(),
         flag("quiet").with_short('q').conflicting_with(quiet_conflicts).as_global()},
        {
            with_group(
                command("run", {flag("check").conflicting_with(check_conflicts), flag("update"),
                                option("mode").with_value_name("MODE").with_list(modes),
                                option("count").with_value_name("N").with_kind(
                                    ValueKind::unsigned_integer),
                                option("note").with_value_name("NOTE")}),
                "RunArgs", run_members),
            team(),
            with_group(
                command(
                    "drop",
                    {option("config")
                         .with_short('c')
                         .with_value_name("FILE")
                         .with_kind(ValueKind::path)
                         .with_default("drop.yaml"),
                     option("jobs")
                         .with_short('j')
                         .with_value_name("N")
                         .with_kind(ValueKind::unsigned_integer)
                         .with_default("1"),
                     flag("json"),
                     positional("action").with_value_name("ACTION").with_list(actions).with_default(
                         "go"),
                     option("level").with_value_name("LEVEL").with_list(levels).ignoring_case()}),
                "DropArgs", drop_members),
            command("gather",
                    {positional("items")
                         .with_value_name("ITEMS")
                         .with_action(cmdline::Action::append)
                         .with_values(1, cmdline::unbounded)
                         .required_unless(items_unless),
                     option("feature").with_value_name("FEATURE"),
                     option("from").with_value_name("FROM"),
                     flag("yes").conflicting_with(yes_conflicts), flag("dry_run", "dry-run")}),
            command("paths", {positional("paths")
                                  .with_value_name("PATHS")
                                  .with_kind(ValueKind::path)
                                  .with_action(cmdline::Action::append)
                                  .with_values(1, cmdline::unbounded)}),
            command("pkg", {positional("package").with_value_name("PACKAGE"),
                            flag("restore").requiring(restore_requires), flag("checked")}),
            command("pair", {positional("a").with_value_name("A").as_required(),
                             positional("b").with_value_name("B").as_required()}),
            command("load", {positional("file").with_value_name("FILE").with_default("in.yaml")}),
            with_alias(command("status"), "track"),
            command("series",
                    {option("to").with_value_name("SERIES").as_required(),
                     option("from")
                         .with_value_name("SERIES")
                         .with_action(cmdline::Action::append)
                         .as_required(),
                     flag("latest").conflicting_with(latest_conflicts)}),
        });
    // The short about is what the page shows for "-h" and for an empty line, the long one for
    // "--help" and "help". The two differ in words, so a test can tell the pages apart by looking
    // for the long text.
    root = with_long_about(with_about(std::move(root), "Fixture tool"), root_long_about);
    root = with_version(std::move(root), "1.0");
    // The shared constant cannot be changed, so the settings are copied and the one for the
    // version is added to the copy.
    root =
        with_settings(std::move(root), Settings{needs_subcommand}.add(Setting::pass_version_down));
    // The version setting is also placed among the global settings. With both, the one version set
    // on the root is known at deeper levels: "team add -V" prints "app-team-add 1.0".
    root = with_global_settings(std::move(root), Settings{}.add(Setting::pass_version_down));
    // Registered last, on the finished root. It covers the root's own arguments only.
    return with_group(std::move(root), "Globals", global_members);
}

// Tokens are passed without the program name, so the first one is already an argument. The tree
// lives only as long as this call, and in several tests the tokens do too, so whatever the result
// holds must not depend on either. The bin name is optional so that a start without one can be
// tested.
std::variant<ParseResult, Error> parse_app(const Texts& tokens,
                                           std::optional<std::string> bin_name = "app") {
    cmdline::Command root = app();
    // Set on the root only; the names of deeper levels in usages are built from it, one subcommand
    // at a time.
    root.bin_name = std::move(bin_name);
    return cmdline::parse_args(root, tokens);
}

// The same for zor's own tree, with the bin name fixed, because its tests do not vary it.
std::variant<ParseResult, Error> parse_zor(const Texts& tokens) {
    cmdline::Command root = zor::root_command();
    root.bin_name = "zor";
    return cmdline::parse_args(root, tokens);
}

// ---------------------------------------------------------------------------
// Expectations.

struct Entry {
    Names path;  // the chosen subcommands from the root down to the level
    std::string_view id;
    // Tells a value typed by the user from a declared default. A global value shared to another
    // level keeps its source, so a default of "drop" appears as a default at the root too.
    Source source;
    // One inner list for each occurrence. "gather a b --from x c" gives {{"a", "b"}, {"c"}} for
    // the items, because the option in between ends the first occurrence.
    Occurrences occurrences;              // raw texts
    // What the number is depends on the argument: the integer itself, the position in a value
    // list, the count of a counter, or 1 and 0 for a flag. When left empty, the number is not
    // compared.
    std::optional<std::uint64_t> number;  // the typed value of the first value
};

// For values from the command line. A flag has the raw text "true", and a counter has its count as
// text, such as "3" for "-vvv".
Entry given(Names path, std::string_view id, Occurrences occurrences,
            std::optional<std::uint64_t> number = std::nullopt) {
    return {std::move(path), id, Source::command_line, std::move(occurrences), number};
}

// A default is one occurrence with one value, so a single text is enough and gets wrapped in both
// lists here.
Entry defaulted(Names path, std::string_view id, std::string value,
                std::optional<std::uint64_t> number = std::nullopt) {
    return {std::move(path), id, Source::default_value, {{std::move(value)}}, number};
}

// Needed because a missing entry is different from an entry with a default. An option without a
// default leaves no entry, while a flag that was not given has one with "false".
struct Absent {
    Names path;
    std::string_view id;
};

// The chain is compared as a whole, but the entries are a selection: an argument that a case does
// not mention is not checked.
struct Success {
    // The constructor lets most cases leave out the list of absent ids.
    Success(Names chain_, std::vector<Entry> entries_, std::vector<Absent> absent_ = {})
        : chain(std::move(chain_)), entries(std::move(entries_)), absent(std::move(absent_)) {}
    // The subcommands chosen, by their own names even if an alias was typed: "track" gives
    // "status".
    Names chain;
    std::vector<Entry> entries;
    std::vector<Absent> absent;  // ids that must have no entry
};

using Context = std::vector<std::pair<ContextKind, ContextValue>>;

// Help and version requests are failures too, in that the parse ends with an Error instead of a
// result. Their page or line is in the full text; the other kinds are described by context items.
struct Failure {
    ErrorKind kind;
    Context context;  // exactly these items, no others
    // Always compared, so leaving it empty demands that the error has no cause.
    std::optional<std::string> cause;
    // When left empty, the full text is not compared as a whole; the pieces below may still be.
    std::optional<std::string> text;  // the whole full text (version)
    Texts text_has;                   // pieces of the full text (help page)
    // Mostly used to prove that a short page was shown, by a piece that belongs to the long page.
    Texts text_lacks;                 // pieces that must not be in it
};

// One row of a table: a command line and how its parse should end.
struct Case {
    // Becomes the last part of the test's name, so within a table it must be unique and made of
    // letters, digits and underscores, as gtest demands of parameter names.
    const char* label;
    Texts tokens;
    std::variant<Success, Failure> expected;
};

// The command line of a case, shortened for the long ones.
void PrintTo(const Case& c, std::ostream* out) {
    // gtest finds PrintTo by the type of its argument, so it has to stay in the namespace of Case.
    // At most 12 tokens are printed; one case repeats "-v" 300 times.
    const std::size_t shown = std::min<std::size_t>(c.tokens.size(), 12);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string& token = c.tokens[i];
        // Up to 40 bytes a token is printed whole. A longer one shows its first 20 bytes and its
        // size, so the cluster of 300 letters ends up as 20 bytes and "(301 bytes)".
        if (token.size() <= 40)
            *out << " '" << token << "'";
        else
            *out << " '" << token.substr(0, 20) << "...' (" << token.size() << " bytes)";
    }
    // The number is that of all tokens, including those already printed.
    if (shown < c.tokens.size()) *out << " ... (" << c.tokens.size() << " tokens)";
}

// Context item makers, named for the item.
std::pair<ContextKind, ContextValue> arg(std::string text) {
    // Holds a single text. The kind is the same as for missing arguments, but those are a list,
    // and a text never equals a list, so the choice of maker is part of what a case checks.
    return {ContextKind::offending_arg, std::move(text)};
}
// A list even when one argument is missing, in the order in which the error should name them.
std::pair<ContextKind, ContextValue> missing(Texts forms) {
    return {ContextKind::offending_arg, std::move(forms)};
}
// For a conflict with one other argument. An argument given twice is its own prior argument, in
// the same form.
std::pair<ContextKind, ContextValue> prior(std::string text) {
    return {ContextKind::prior_args, std::move(text)};
}
// For a conflict with two or more arguments at once, where the item becomes a list.
std::pair<ContextKind, ContextValue> priors(Texts texts) {
    return {ContextKind::prior_args, std::move(texts)};
}
// For an unknown name this is the token as typed; for a missing subcommand it is the command that
// needs one, with the path to it, such as "app team".
std::pair<ContextKind, ContextValue> sub(std::string text) {
    return {ContextKind::offending_subcommand, std::move(text)};
}
// The names in declared order, with each alias right behind its command and the built-in "help"
// last.
std::pair<ContextKind, ContextValue> valid_subs(Texts names) {
    return {ContextKind::valid_subcommands, std::move(names)};
}
// An empty text has two uses: a value that was given empty, and a value that never came. The item
// with the valid values helps to tell them apart.
std::pair<ContextKind, ContextValue> value(std::string text) {
    return {ContextKind::offending_value, std::move(text)};
}
// An empty list is an item of its own and differs from no item. "-c" followed by "--help" expects
// valid({}), since the value never came, while an empty path given as "--config=" expects no such
// item.
std::pair<ContextKind, ContextValue> valid(Texts names) {
    return {ContextKind::valid_values, std::move(names)};
}
// A list even for a single suggestion, unlike the suggestions for arguments and values below.
std::pair<ContextKind, ContextValue> similar_subs(Texts names) {
    return {ContextKind::suggested_subcommands, std::move(names)};
}
std::pair<ContextKind, ContextValue> similar_arg(std::string text) {
    return {ContextKind::suggested_arg, std::move(text)};
}
std::pair<ContextKind, ContextValue> similar_value(std::string text) {
    return {ContextKind::suggested_value, std::move(text)};
}
// Whole sentences in a list, used where a hint is more than a similar name.
std::pair<ContextKind, ContextValue> tips(Texts lines) {
    return {ContextKind::tips, std::move(lines)};
}
// The text begins with "Usage: " and has no line feed at its end. Pages that contain it add the
// line feed themselves.
std::pair<ContextKind, ContextValue> usage(std::string text) {
    return {ContextKind::usage, std::move(text)};
}

// Both full-text checks are left out here. The context is still compared exactly, so a case must
// list all items the error carries.
Failure fails(ErrorKind kind, Context context, std::optional<std::string> cause = std::nullopt) {
    return {kind, std::move(context), std::move(cause), std::nullopt, {}, {}};
}

// A help page that holds the pieces and lacks the others.
Failure shows(ErrorKind kind, Texts has, Texts lacks = {}) {
    // The empty context is a demand as well: an error that stands for a help page must carry no
    // items.
    return {kind, {}, std::nullopt, std::nullopt, std::move(has), std::move(lacks)};
}

// Takes the whole line with its line feed, because a version text is short enough to be compared
// in full.
Failure version(std::string text) {
    return {ErrorKind::display_version, {}, std::nullopt, std::move(text), {}, {}};
}

// The raw text is reported as typed, even with a leading blank, and there is no usage item. A
// number that is too large has another cause and is written out in its case.
Failure invalid_digit(std::string arg_form, std::string text) {
    return fails(ErrorKind::value_validation, {arg(std::move(arg_form)), value(std::move(text))},
                 "invalid digit found in string");
}

// Gives the same token as separate arguments, unlike a cluster, which packs the letters into one
// token.
Texts repeated(const std::string& token, std::size_t times) { return Texts(times, token); }

// The head is taken by value so that the tail can be appended to a copy and handed back.
Texts with_tail(Texts head, const Texts& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Built from the token as it is shown, not as it was typed: "--frob=1" is named without its value,
// and bytes that are not text have been replaced. Expected for commands with a positional, even
// one already filled, as long as no similar option was found.
std::string escape_tip(const std::string& token) {
    return "to pass '" + token + "' as a value, use '-- " + token + "'";
}

// ---------------------------------------------------------------------------
// Checking.

const ParseResult* level_at(const ParseResult& root, const Names& path) {
    // Starts at the root, so an empty path means the root itself.
    const ParseResult* level = &root;
    for (std::string_view name : path) {
        // The parse keeps one chosen subcommand per level, so a path that names another one does
        // not exist in this result. The null lets the caller report it instead of reading a wrong
        // level.
        if (!level->subcommand || level->subcommand->name != name) return nullptr;
        level = &level->subcommand->result;
    }
    // Points into the result that was passed in and is valid no longer than that result.
    return level;
}

// Only for messages. The quotes make an empty text and blanks at the ends visible.
std::string describe(const ContextValue& item) {
    if (const auto* text = std::get_if<std::string>(&item)) return "'" + *text + "'";
    if (const auto* list = std::get_if<Texts>(&item)) {
        std::string out = "[";
        for (const std::string& entry : *list) out += "'" + entry + "' ";
        return out + "]";
    }
    // Reached when the item is neither a text nor a list. std::get throws if it is not an integer
    // either, so a further alternative in the variant needs a branch here.
    return std::to_string(std::get<std::int64_t>(item));
}

// The ASSERT macros return from the function they stand in, which is why these checks return void
// and why an early failure skips the rest of this case only.
void check_success(const ParseResult& result, const Success& expected) {
    Names chain;
    // Follows the chosen subcommands down to the last level, which has none, so that a level too
    // many or too few is noticed.
    for (const ParseResult* level = &result; level->subcommand; level = &level->subcommand->result)
        chain.push_back(level->subcommand->name);
    EXPECT_EQ(chain, expected.chain);

    for (const Entry& entry : expected.entries) {
        const ParseResult* level = level_at(result, entry.path);
        // Stops before a null level is used; the message names the argument, since one case often
        // looks at several levels.
        ASSERT_NE(level, nullptr) << "level of " << entry.id;
        const cmdline::MatchedArg* found = level->find(entry.id);
        ASSERT_NE(found, nullptr) << "no entry " << entry.id;
        EXPECT_EQ(found->source, entry.source) << entry.id;
        // The texts are collected occurrence by occurrence before they are compared, so a wrong
        // split such as {{"a", "b", "c"}} for {{"a", "b"}, {"c"}} fails even though the values are
        // the same.
        Occurrences raws;
        for (std::size_t i = 0; i < found->occurrence_count(); ++i) {
            raws.emplace_back();
            for (const cmdline::Value& v : found->occurrence(i)) raws.back().push_back(v.raw);
        }
        EXPECT_EQ(raws, entry.occurrences) << entry.id;
        if (entry.number) {
            // An occurrence without values would make front() undefined, so this has to come
            // first.
            ASSERT_FALSE(found->occurrence(0).empty());
            EXPECT_EQ(found->occurrence(0).front().number, *entry.number) << entry.id;
        }
    }
    // The level itself must exist; otherwise a wrong path would count as a missing entry and the
    // case would pass for the wrong reason.
    for (const Absent& absent : expected.absent) {
        const ParseResult* level = level_at(result, absent.path);
        ASSERT_NE(level, nullptr) << "level of " << absent.id;
        EXPECT_EQ(level->find(absent.id), nullptr) << absent.id << " should have no entry";
    }
}

// The context is compared in two passes, first that the expected items are there with the right
// value, then that no other kind is. Neither pass alone would show both a lost and a surplus item.
void check_failure(const Error& error, const Failure& expected) {
    EXPECT_EQ(error.kind, expected.kind);
    for (const auto& [kind, item] : expected.context) {
        const ContextValue* actual = error.get(kind);
        if (actual == nullptr) {
            ADD_FAILURE() << "missing context item " << int(kind) << " = " << describe(item);
            // Goes on with the next item, so one run reports everything that is missing.
            continue;
        }
        EXPECT_EQ(*actual, item) << "context item " << int(kind) << ": " << describe(*actual)
                                 << " instead of " << describe(item);
    }
    for (const auto& entry : error.context) {
        // Comparing the kinds is enough here, because the values were compared in the first pass.
        const bool wanted =
            std::any_of(expected.context.begin(), expected.context.end(),
                        [&](const auto& want) { return want.first == entry.first; });
        EXPECT_TRUE(wanted) << "unexpected context item " << int(entry.first) << " = "
                            << describe(entry.second);
    }
    EXPECT_EQ(error.cause, expected.cause);
    if (expected.text) {
        EXPECT_EQ(error.full_text, expected.text);
    }
    // Errors that are not requests may have no full text, so nothing is asked of it unless a case
    // names pieces.
    if (expected.text_has.empty() && expected.text_lacks.empty()) return;
    // Must come before the searches below, which read the text without asking whether it is there.
    ASSERT_TRUE(error.full_text.has_value());
    for (const std::string& piece : expected.text_has)
        EXPECT_NE(error.full_text->find(piece), std::string::npos) << "missing: " << piece;
    for (const std::string& piece : expected.text_lacks)
        EXPECT_EQ(error.full_text->find(piece), std::string::npos) << "unwanted: " << piece;
}

void check_outcome(const std::variant<ParseResult, Error>& outcome, const Case& c) {
    // The expectation decides what is checked, and the outcome must then be of the same sort.
    if (const auto* expected = std::get_if<Success>(&c.expected)) {
        const auto* error = std::get_if<Error>(&outcome);
        // The message reads the error through its pointer. That is fine because gtest builds the
        // message only when the comparison fails, which means the pointer is not null.
        ASSERT_EQ(error, nullptr) << "error kind " << int(error->kind) << ": "
                                  << cmdline::render_error_message(*error);
        check_success(std::get<ParseResult>(outcome), *expected);
        return;
    }
    const auto* result = std::get_if<ParseResult>(&outcome);
    // The opposite case: a line that should have been refused was parsed, so there is no error to
    // look at.
    ASSERT_EQ(result, nullptr) << "the line was accepted";
    check_failure(std::get<Error>(outcome), std::get<Failure>(c.expected));
}

// Gives gtest the label in place of a running number, so a test is called
// Values/AppCommandLine.Outcome/full_line and can be chosen by that name.
std::string case_name(const ::testing::TestParamInfo<Case>& info) { return info.param.label; }

class AppCommandLine : public ::testing::TestWithParam<Case> {};

// One body serves all tables on the fixture tree. Each table is added by its own
// INSTANTIATE_TEST_SUITE_P, whose first argument sets it apart.
TEST_P(AppCommandLine, Outcome) { check_outcome(parse_app(GetParam().tokens), GetParam()); }

// Texts of the fixture that several cases expect.
const std::string root_usage = "Usage: app [OPTIONS] <COMMAND>";
// No value is required by "run", so "[OPTIONS]" stands for everything it takes.
const std::string run_usage = "Usage: app run [OPTIONS]";
const std::string team_usage = "Usage: app team [OPTIONS] <COMMAND>";
// The usage in its general form. It appears on help pages and in errors such as an option given
// twice.
const std::string add_usage = "Usage: app team add [OPTIONS] --kind <KIND> --reason <REASON> <ID>";
// The usage in the form that fits the line just typed: "[OPTIONS]" is replaced by the options
// given, and required arguments are named whether given or not.
const std::string add_in_context = "Usage: app team add --kind <KIND> --reason <REASON> <ID>";
const std::string show_usage = "Usage: app team show [OPTIONS] <ID>";
const std::string series_usage = "Usage: app series [OPTIONS] --to <SERIES> --from <SERIES>";
// Tells which page was printed: the short page points to "--help" and the long one to "-h". This
// wording is expected where the two pages differ.
const std::string short_help_entry = "Print help (see more with '--help')";
const std::string long_help_entry = "Print help (see a summary with '-h')";
// These repeat the names of the value lists in declared order, which is the order errors list them
// in. They are written out so that a change to a list does not silently change the expectation.
const Texts mode_names = {"fast", "slow", "careful"};
const Texts kind_names = {"minor", "major", "other"};
const Texts action_names = {"go", "stop", "wait"};
const Texts level_names = {"low", "medium", "high"};
// The alias "track" follows "status", and "help" is there although the fixture never declares it.
const Texts root_subcommands = {"run",  "team", "drop",   "gather", "paths",  "pkg",
                                "pair", "load", "status", "track",  "series", "help"};

// ---------------------------------------------------------------------------
// Values stored, defaults, counters and the sharing of global values.

std::vector<Case> value_cases() {
    // The path of the level that most cases with required arguments look at. In the first case,
    // "major" is the second of three kinds, hence its number 1.
    const Names add = {"team", "add"};
    // Global values are shared after all levels are read. The deepest level given on the line wins
    // everywhere: "-j 2 run -j 3" leaves 3 at the root too. Counts follow the same rule and are
    // not added, so "-v" at three levels stays 1. A counter stops at 255, even with 300 letters.
    // Since conflicts are judged before the sharing, "--fresh run --offline" is accepted, although
    // both levels then hold both flags.
    return {
        {"full_line",
         {"team", "add", "42", "--kind", "major", "--reason", "dup"},
         Success{add,
                 {given(add, "id", {{"42"}}), given(add, "kind", {{"major"}}, 1),
                  given(add, "reason", {{"dup"}})},
                 {{add, "until"}}}},
        {"defaults_of_flags_and_counters",
         {"run"},
         Success{{"run"},
                 {defaulted({}, "offline", "false", 0), defaulted({}, "verbose", "0", 0),
                  defaulted({"run"}, "check", "false", 0), defaulted({"run"}, "quiet", "false", 0)},
                 {{{}, "config"}, {{}, "jobs"}, {{"run"}, "jobs"}, {{"run"}, "mode"}}}},
        {"deeper_level_wins",
         {"-j", "2", "run", "-j", "3"},
         Success{{"run"}, {given({}, "jobs", {{"3"}}, 3), given({"run"}, "jobs", {{"3"}}, 3)}}},
        {"command_line_reaches_every_level",
         {"-j", "2", "team", "list"},
         Success{{"team", "list"},
                 {given({}, "jobs", {{"2"}}, 2), given({"team"}, "jobs", {{"2"}}, 2),
                  given({"team", "list"}, "jobs", {{"2"}}, 2)}}},
        {"option_after_subcommand_reaches_the_root",
         {"run", "-v"},
         Success{{"run"},
                 {given({}, "verbose", {{"1"}}, 1), given({"run"}, "verbose", {{"1"}}, 1)}}},
        {"counter_in_a_cluster",
         {"-vvv", "run"},
         Success{{"run"}, {given({}, "verbose", {{"3"}}, 3)}}},
        {"counter_saturates_in_a_cluster",
         {std::string("-").append(300, 'v'), "run"},
         Success{{"run"}, {given({}, "verbose", {{"255"}}, 255)}}},
        {"counter_saturates_over_tokens", with_tail(repeated("-v", 300), {"run"}),
         Success{
             {"run"},
             {given({}, "verbose", {{"255"}}, 255), given({"run"}, "verbose", {{"255"}}, 255)}}},
        {"counters_are_not_added_across_levels",
         {"-v", "team", "-v", "list", "-v"},
         Success{{"team", "list"},
                 {given({}, "verbose", {{"1"}}, 1), given({"team"}, "verbose", {{"1"}}, 1),
                  given({"team", "list"}, "verbose", {{"1"}}, 1)}}},
        {"root_count_shared_down",
         {"-vv", "team", "list"},
         Success{{"team", "list"},
                 {given({}, "verbose", {{"2"}}, 2), given({"team"}, "verbose", {{"2"}}, 2),
                  given({"team", "list"}, "verbose", {{"2"}}, 2)}}},
        {"conflicting_flags_at_different_levels",
         {"--fresh", "run", "--offline"},
         Success{
             {"run"},
             {given({}, "fresh", {{"true"}}, 1), given({}, "offline", {{"true"}}, 1),
              given({"run"}, "fresh", {{"true"}}, 1), given({"run"}, "offline", {{"true"}}, 1)}}},
        {"global_flag_at_depth",
         {"team", "add", "42", "--kind", "minor", "--reason", "x", "--json"},
         Success{add,
                 {given({}, "json", {{"true"}}, 1), given({"team"}, "json", {{"true"}}, 1),
                  given(add, "json", {{"true"}}, 1)}}},
        {"alias_stores_the_own_name", {"track"}, Success{{"status"}, {}}},
        {"empty_text_value",
         {"team", "add", "42", "--kind", "minor", "--reason", ""},
         Success{add, {given(add, "reason", {{""}})}}},
        {"positional_list_in_two_occurrences",
         {"gather", "a", "b", "--from", "x", "c"},
         Success{{"gather"},
                 {given({"gather"}, "items", {{"a", "b"}, {"c"}}),
                  given({"gather"}, "from", {{"x"}}), defaulted({"gather"}, "yes", "false")},
                 {{{"gather"}, "feature"}}}},
        {"positional_list_in_one_occurrence",
         {"paths", "a", "b"},
         Success{{"paths"}, {given({"paths"}, "paths", {{"a", "b"}})}}},
        {"positional_list_not_given", {"paths"}, Success{{"paths"}, {}, {{{"paths"}, "paths"}}}},
        {"required_unless_excused",
         {"gather", "--feature", "f"},
         Success{{"gather"}, {given({"gather"}, "feature", {{"f"}})}, {{{"gather"}, "items"}}}},
        {"required_unless_excused_by_an_empty_value",
         {"gather", "--feature", ""},
         Success{{"gather"}, {given({"gather"}, "feature", {{""}})}, {{{"gather"}, "items"}}}},
        {"positional_default",
         {"load"},
         Success{{"load"}, {defaulted({"load"}, "file", "in.yaml")}}},
        {"positional_given_over_its_default",
         {"load", "other.yaml"},
         Success{{"load"}, {given({"load"}, "file", {{"other.yaml"}})}}},
        {"list_value_stored_by_position",
         {"run", "--mode", "careful"},
         Success{{"run"}, {given({"run"}, "mode", {{"careful"}}, 2)}}},
        {"unsigned_value",
         {"run", "--count", "3"},
         Success{{"run"}, {given({"run"}, "count", {{"3"}}, 3)}}},
        {"requirement_given_after",
         {"pkg", "x", "--restore"},
         Success{{"pkg"},
                 {given({"pkg"}, "package", {{"x"}}), given({"pkg"}, "restore", {{"true"}})}}},
        {"requirement_given_before",
         {"pkg", "--restore", "x"},
         Success{{"pkg"},
                 {given({"pkg"}, "package", {{"x"}}), given({"pkg"}, "restore", {{"true"}})}}},
        {"requirement_only_when_given",
         {"pkg"},
         Success{{"pkg"}, {defaulted({"pkg"}, "restore", "false")}, {{{"pkg"}, "package"}}}},
        {"option_repeated_in_occurrences",
         {"series", "--to", "b", "--from", "1", "--from", "2"},
         Success{{"series"}, {given({"series"}, "from", {{"1"}, {"2"}})}}},
        {"conflict_excuses_a_required_argument",
         {"series", "--latest", "--from", "1"},
         Success{{"series"}, {given({"series"}, "latest", {{"true"}})}, {{{"series"}, "to"}}}},
        {"two_positionals",
         {"pair", "a", "b"},
         Success{{"pair"}, {given({"pair"}, "a", {{"a"}}), given({"pair"}, "b", {{"b"}})}}},
    };
}

// The table is copied by ValuesIn, so the vector built for it may go away afterwards.
INSTANTIATE_TEST_SUITE_P(Values, AppCommandLine, ::testing::ValuesIn(value_cases()), case_name);

// ---------------------------------------------------------------------------
// How tokens are read: attached values, clusters, the escape, integers.

std::vector<Case> token_cases() {
    // Used by the cases on "--reason", an option whose value is free text and may therefore hold
    // dashes and equals signs.
    const Names add = {"team", "add"};
    // In a cluster, the first option that takes a value ends it: "-cq" is a config of "q", not the
    // flag "-q", while "-qc x" sets the flag and takes the next token. One equals sign after a
    // short option is dropped, so "-j=4" is 4. A token awaited as a value is never tested for
    // being a subcommand: in "-c run run" only the second one is. The raw text is kept as typed,
    // so "007" stays "007" beside the number 7.
    return {
        {"short_value_attached", {"-j4", "run"}, Success{{"run"}, {given({}, "jobs", {{"4"}}, 4)}}},
        {"short_value_after_equals",
         {"-j=4", "run"},
         Success{{"run"}, {given({}, "jobs", {{"4"}}, 4)}}},
        {"short_value_with_a_dash",
         {"-c-x", "run"},
         Success{{"run"}, {given({}, "config", {{"-x"}})}}},
        {"cluster_rest_is_the_value",
         {"-cq", "run"},
         Success{{"run"}, {given({}, "config", {{"q"}}), defaulted({}, "quiet", "false")}}},
        {"flag_then_option_in_a_cluster",
         {"-qc", "x", "run"},
         Success{{"run"}, {given({}, "quiet", {{"true"}}), given({}, "config", {{"x"}})}}},
        {"long_value_keeps_later_equals_signs",
         {"team", "add", "1", "--kind", "minor", "--reason=a=b"},
         Success{add, {given(add, "reason", {{"a=b"}})}}},
        {"long_value_with_a_dash",
         {"team", "add", "1", "--kind", "minor", "--reason=-x"},
         Success{add, {given(add, "reason", {{"-x"}})}}},
        {"lone_dash_is_a_positional_value",
         {"team", "show", "-"},
         Success{{"team", "show"}, {given({"team", "show"}, "id", {{"-"}})}}},
        {"lone_dash_is_an_option_value",
         {"team", "add", "1", "--kind", "minor", "--reason", "-"},
         Success{add, {given(add, "reason", {{"-"}})}}},
        {"escape_lets_dashes_through",
         {"gather", "--", "-x", "--yes"},
         Success{{"gather"},
                 {given({"gather"}, "items", {{"-x", "--yes"}}),
                  defaulted({"gather"}, "yes", "false")}}},
        {"escape_continues_the_occurrence",
         {"paths", "a", "--", "-b"},
         Success{{"paths"}, {given({"paths"}, "paths", {{"a", "-b"}})}}},
        {"pending_value_suppresses_the_subcommand_test",
         {"-c", "run", "run"},
         Success{{"run"}, {given({}, "config", {{"run"}})}}},
        {"path_need_not_be_text",
         {"-c", "\xff", "run"},
         Success{{"run"}, {given({}, "config", {{"\xff"}}), given({"run"}, "config", {{"\xff"}})}}},
        {"path_list_need_not_be_text",
         {"paths", "a", "\xff"},
         Success{{"paths"}, {given({"paths"}, "paths", {{"a", "\xff"}})}}},
        {"integer_with_plus_sign",
         {"-j", "+8", "run"},
         Success{{"run"}, {given({}, "jobs", {{"+8"}}, 8)}}},
        {"integer_with_leading_zeros",
         {"-j", "007", "run"},
         Success{{"run"}, {given({}, "jobs", {{"007"}}, 7)}}},
        {"integer_zero", {"-j", "0", "run"}, Success{{"run"}, {given({}, "jobs", {{"0"}}, 0)}}},
        {"largest_integer",
         {"-j", "18446744073709551615", "run"},
         Success{{"run"},
                 {given({}, "jobs", {{"18446744073709551615"}}, 18446744073709551615ull)}}},
    };
}

// The largest integer accepted is 18446744073709551615, the top of 64 unsigned bits. The next one
// up is refused in the table of token errors, so the two tables together fix the limit on both
// sides.
INSTANTIATE_TEST_SUITE_P(Tokens, AppCommandLine, ::testing::ValuesIn(token_cases()), case_name);

// ---------------------------------------------------------------------------
// A subcommand's own arguments standing in place of global ones of the same id.

std::vector<Case> own_argument_cases() {
    // The level whose config, jobs and json have the same ids as the root's, so that values pass
    // between the two in both directions.
    const Names drop = {"drop"};
    // A value from the line beats a default wherever each was found: "-j 2 drop" gives 2 at both
    // levels although "drop" has a default of "1". With nothing given, the default of "drop" even
    // reaches the root, which has none. A list matched in any case keeps the typed text: "HiGh" is
    // stored as such, with the number 2 of "high". Suggestions do not fold case: "hig" suggests
    // "high", but "HIG" suggests nothing.
    return {
        {"own_defaults_fill_the_root",
         {"drop"},
         Success{drop,
                 {defaulted(drop, "action", "go", 0), defaulted(drop, "config", "drop.yaml"),
                  defaulted(drop, "jobs", "1", 1), defaulted(drop, "json", "false", 0),
                  defaulted({}, "config", "drop.yaml"), defaulted({}, "jobs", "1", 1)},
                 {{drop, "level"}}}},
        {"root_value_fills_the_own_argument",
         {"-c", "X", "drop"},
         Success{drop, {given(drop, "config", {{"X"}}), given({}, "config", {{"X"}})}}},
        {"own_value_fills_the_root",
         {"drop", "-c", "Y"},
         Success{drop, {given(drop, "config", {{"Y"}}), given({}, "config", {{"Y"}})}}},
        {"own_value_deeper_wins",
         {"-c", "X", "drop", "-c", "Y"},
         Success{drop, {given(drop, "config", {{"Y"}}), given({}, "config", {{"Y"}})}}},
        {"own_integer_deeper_wins",
         {"-j", "2", "drop", "-j", "4"},
         Success{drop, {given({}, "jobs", {{"4"}}, 4), given(drop, "jobs", {{"4"}}, 4)}}},
        {"command_line_beats_the_own_default",
         {"-j", "2", "drop"},
         Success{drop, {given({}, "jobs", {{"2"}}, 2), given(drop, "jobs", {{"2"}}, 2)}}},
        {"root_flag_fills_the_own_flag",
         {"--json", "drop"},
         Success{drop, {given(drop, "json", {{"true"}}, 1)}}},
        {"copied_globals_beside_the_own_ones",
         {"drop", "--offline", "-v", "-v"},
         Success{drop,
                 {given({}, "offline", {{"true"}}), given({}, "verbose", {{"2"}}, 2),
                  given(drop, "offline", {{"true"}})}}},
        {"own_positional_list_value",
         {"drop", "wait"},
         Success{drop, {given(drop, "action", {{"wait"}}, 2)}}},
        {"list_value_in_any_case",
         {"drop", "--level", "HiGh"},
         Success{drop, {given(drop, "level", {{"HiGh"}}, 2)}}},
        {"list_matched_exactly_without_fold",
         {"drop", "Go"},
         fails(ErrorKind::invalid_value, {arg("[ACTION]"), value("Go"), valid(action_names)})},
        {"folded_list_suggestion",
         {"drop", "--level", "hig"},
         fails(ErrorKind::invalid_value,
               {arg("--level <LEVEL>"), value("hig"), valid(level_names), similar_value("high")})},
        {"folded_list_suggests_by_case",
         {"drop", "--level", "HIG"},
         fails(ErrorKind::invalid_value,
               {arg("--level <LEVEL>"), value("HIG"), valid(level_names)})},
        {"own_integer_rejected", {"drop", "--jobs=-1"}, invalid_digit("--jobs <N>", "-1")},
        {"own_path_empty",
         {"drop", "--config="},
         fails(ErrorKind::invalid_value, {arg("--config <FILE>"), value("")})},
    };
}

// This table holds errors beside results. They belong here because they concern the arguments that
// "drop" declares itself.
INSTANTIATE_TEST_SUITE_P(OwnArguments, AppCommandLine, ::testing::ValuesIn(own_argument_cases()),
                         case_name);

// ---------------------------------------------------------------------------
// Help and version requests.

std::vector<Case> request_cases() {
    // Copied into a std::string because the pieces looked for in a page are strings.
    const std::string root_long = std::string(root_long_about);
    // An empty line and "-h" give the short page, "--help" and "help" the long one; the kind tells
    // a page that was asked for from one shown for want of arguments. A request ends the parse
    // where it stands, so neither a later "--frob" nor a missing required argument matters. After
    // "help" all tokens are names: "--json" there is an unknown subcommand, reported with the
    // usage of the level reached. Version lines join the names with dashes and use the own name
    // for an alias.
    return {
        {"nothing_given",
         {},
         shows(ErrorKind::display_help_on_missing,
               {"Fixture tool\n\n" + root_usage + "\n", short_help_entry}, {root_long})},
        {"list_given_nothing",
         {"team"},
         shows(ErrorKind::display_help_on_missing, {team_usage + "\n"})},
        {"short_help",
         {"-h"},
         shows(ErrorKind::display_help, {root_usage, short_help_entry}, {root_long})},
        {"long_help",
         {"--help"},
         shows(ErrorKind::display_help, {root_usage, root_long, long_help_entry})},
        {"help_ends_the_parse", {"--help", "--frob"}, shows(ErrorKind::display_help, {root_long})},
        {"short_help_in_a_cluster",
         {"-qh"},
         shows(ErrorKind::display_help, {short_help_entry}, {root_long})},
        {"help_despite_missing_arguments",
         {"team", "add", "--help"},
         shows(ErrorKind::display_help, {add_usage, long_help_entry})},
        {"short_help_despite_missing_arguments",
         {"team", "add", "-h"},
         shows(ErrorKind::display_help, {add_usage, short_help_entry})},
        {"help_subcommand_walk",
         {"help", "team", "add"},
         shows(ErrorKind::display_help, {add_usage, long_help_entry})},
        {"help_subcommand_below_the_root",
         {"team", "help", "add"},
         shows(ErrorKind::display_help, {add_usage, long_help_entry})},
        {"help_subcommand_through_an_alias",
         {"help", "track"},
         shows(ErrorKind::display_help, {"Usage: app status [OPTIONS]\n"})},
        {"help_subcommand_alone", {"help"}, shows(ErrorKind::display_help, {root_long})},
        {"help_subcommand_after_options",
         {"--json", "help"},
         shows(ErrorKind::display_help, {root_long})},
        {"help_of_help",
         {"help", "help"},
         shows(ErrorKind::display_help, {"Usage: app help [COMMAND]...\n"})},
        {"help_walk_unknown_name",
         {"help", "team", "frob"},
         fails(ErrorKind::invalid_subcommand, {sub("frob"), usage(team_usage)})},
        {"help_walk_option_like_name",
         {"help", "--json"},
         fails(ErrorKind::invalid_subcommand, {sub("--json"), usage(root_usage)})},
        {"help_walk_name_not_text",
         {"help", "\xff"},
         fails(ErrorKind::invalid_subcommand, {sub(replacement), usage(root_usage)})},
        {"version_short", {"-V"}, version("app 1.0\n")},
        {"version_long", {"--version"}, version("app 1.0\n")},
        {"version_of_a_subcommand", {"run", "-V"}, version("app-run 1.0\n")},
        {"version_of_a_nested_subcommand", {"team", "add", "-V"}, version("app-team-add 1.0\n")},
        {"version_through_an_alias", {"track", "--version"}, version("app-status 1.0\n")},
        {"help_flag_with_a_value",
         {"run", "--help=x"},
         fails(ErrorKind::too_many_values,
               {value("x"), arg("--help"), usage("Usage: app run --help")})},
    };
}

// These cases end the parse without a result, so they check the text of a page or line, except
// where the request itself was wrong.
INSTANTIATE_TEST_SUITE_P(Requests, AppCommandLine, ::testing::ValuesIn(request_cases()), case_name);

// ---------------------------------------------------------------------------
// Errors while reading tokens.

std::vector<Case> token_error_cases() {
    // An option still waiting for its value is settled late. In "--kind zzz --reason x" the next
    // option settles it and "zzz" is refused, but in "--kind zzz --frob" the unknown option is
    // reported first. "--kind -- 42" leaves the value missing because the escape is no value; with
    // the positional already filled, the stray "x" after the escape is reported instead. The root
    // waits too: in "-j x run --frob" the error of "run" comes before the bad integer.
    return {
        {"option_twice",
         {"-j", "2", "-j", "3", "run"},
         fails(ErrorKind::argument_conflict,
               {arg("--jobs <N>"), prior("--jobs <N>"), usage(root_usage)})},
        {"flag_twice",
         {"--offline", "--offline", "run"},
         fails(ErrorKind::argument_conflict,
               {arg("--offline"), prior("--offline"), usage(root_usage)})},
        {"option_twice_in_a_subcommand",
         {"team", "add", "42", "--kind", "minor", "--reason", "a", "--reason", "b"},
         fails(ErrorKind::argument_conflict,
               {arg("--reason <REASON>"), prior("--reason <REASON>"), usage(add_usage)})},
        {"value_missing_at_the_end",
         {"team", "add", "42", "--kind"},
         fails(ErrorKind::invalid_value, {arg("--kind <KIND>"), value(""), valid(kind_names)})},
        {"value_missing_before_an_option",
         {"team", "add", "42", "--kind", "--reason", "x"},
         fails(ErrorKind::invalid_value, {arg("--kind <KIND>"), value(""), valid(kind_names)})},
        {"escape_leaves_the_value_missing",
         {"team", "add", "--kind", "--", "42"},
         fails(ErrorKind::invalid_value, {arg("--kind <KIND>"), value(""), valid(kind_names)})},
        {"stray_token_after_the_escape_wins",
         {"team", "add", "42", "--kind", "--", "x"},
         fails(ErrorKind::unknown_argument, {arg("x"), usage(add_usage)})},
        {"pending_option_before_help",
         {"-c", "--help"},
         fails(ErrorKind::invalid_value, {arg("--config <FILE>"), value(""), valid({})})},
        {"short_option_value_missing",
         {"run", "-j"},
         fails(ErrorKind::invalid_value, {arg("--jobs <N>"), value(""), valid({})})},
        {"bad_value_of_a_committed_option",
         {"team", "add", "1", "--kind", "zzz", "--reason", "x"},
         fails(ErrorKind::invalid_value, {arg("--kind <KIND>"), value("zzz"), valid(kind_names)})},
        {"unknown_option_beats_a_bad_pending_value",
         {"team", "add", "1", "--kind", "zzz", "--frob"},
         fails(ErrorKind::unknown_argument,
               {arg("--frob"), tips({escape_tip("--frob")}), usage(add_in_context)})},
        {"empty_path",
         {"-c", "", "run"},
         fails(ErrorKind::invalid_value, {arg("--config <FILE>"), value("")})},
        {"empty_attached_path",
         {"--config=", "run"},
         fails(ErrorKind::invalid_value, {arg("--config <FILE>"), value("")})},
        {"empty_path_in_a_cluster",
         {"-c=", "run"},
         fails(ErrorKind::invalid_value, {arg("--config <FILE>"), value("")})},
        {"flag_with_a_value",
         {"run", "--offline=yes"},
         fails(ErrorKind::too_many_values,
               {value("yes"), arg("--offline"), usage("Usage: app run --offline")})},
        {"counter_with_an_empty_value",
         {"run", "--check", "--verbose="},
         fails(ErrorKind::too_many_values,
               {value(""), arg("--verbose..."), usage("Usage: app run --check --verbose...")})},
        {"equal_sign_in_a_cluster",
         {"run", "-q=x"},
         fails(ErrorKind::unknown_argument, {arg("-="), usage(run_usage)})},
        {"unknown_short_after_a_flag",
         {"-qx", "run"},
         fails(ErrorKind::unknown_argument, {arg("-x"), usage(root_usage)})},
        {"unknown_short_with_positionals",
         {"team", "show", "-x"},
         fails(ErrorKind::unknown_argument,
               {arg("-x"), tips({escape_tip("-x")}), usage(show_usage)})},
        {"negative_number_is_a_cluster",
         {"team", "show", "-5"},
         fails(ErrorKind::unknown_argument,
               {arg("-5"), tips({escape_tip("-5")}), usage(show_usage)})},
        {"negative_integer_attached", {"-j-5", "run"}, invalid_digit("--jobs <N>", "-5")},
        {"integer_letter", {"-j", "x", "run"}, invalid_digit("--jobs <N>", "x")},
        {"integer_leading_blank", {"-j", " 1", "run"}, invalid_digit("--jobs <N>", " 1")},
        {"integer_of_a_subcommand", {"run", "--count=x"}, invalid_digit("--count <N>", "x")},
        {"integer_too_large",
         {"-j", "18446744073709551616", "run"},
         fails(ErrorKind::value_validation, {arg("--jobs <N>"), value("18446744073709551616")},
               "number too large to fit in target type")},
        {"deepest_level_first",
         {"-j", "x", "run", "--frob"},
         fails(ErrorKind::unknown_argument, {arg("--frob"), usage(run_usage)})},
        {"list_suggestion",
         {"run", "--mode", "fsat"},
         fails(ErrorKind::invalid_value,
               {arg("--mode <MODE>"), value("fsat"), valid(mode_names), similar_value("fast")})},
        {"list_case_matters",
         {"run", "--mode", "FAST"},
         fails(ErrorKind::invalid_value, {arg("--mode <MODE>"), value("FAST"), valid(mode_names)})},
        {"list_value_empty",
         {"run", "--mode="},
         fails(ErrorKind::invalid_value, {arg("--mode <MODE>"), value(""), valid(mode_names)})},
        {"positional_list_value",
         {"drop", "zzz"},
         fails(ErrorKind::invalid_value, {arg("[ACTION]"), value("zzz"), valid(action_names)})},
    };
}

// Several rows fix how a cluster fails. In "-q=x" the flag takes no value, so the equals sign is
// read as the next short name and reported as "-=". "-5" is a cluster too, not a negative number,
// so a positional needs the escape to accept it. Attached to an option, as in "-j-5", the same
// text is a value and fails as an integer.
INSTANTIATE_TEST_SUITE_P(TokenErrors, AppCommandLine, ::testing::ValuesIn(token_error_cases()),
                         case_name);

// ---------------------------------------------------------------------------
// Unknown options and stray tokens.

std::vector<Case> unknown_token_cases() {
    // A similar option is looked for at the level itself first, and the usage then shows it as if
    // it had been given. Failing that, the tokens that follow are searched for subcommands, and
    // the first one named decides: "--chek run pkg" points to "run --check", "--chek x pkg run" to
    // "pkg --checked", with "x" passed over. "--chek pair" gets no hint, because "pair" has
    // nothing similar and was the only one named.
    return {
        {"long_option_suggestion",
         {"run", "--chek"},
         fails(ErrorKind::unknown_argument,
               {arg("--chek"), similar_arg("--check"), usage("Usage: app run --check")})},
        {"copied_option_suggestion",
         {"run", "--offlin"},
         fails(ErrorKind::unknown_argument,
               {arg("--offlin"), similar_arg("--offline"), usage("Usage: app run --offline")})},
        {"suggestion_joins_the_given_arguments",
         {"team", "add", "42", "--kind", "minor", "--rason", "x"},
         fails(ErrorKind::unknown_argument,
               {arg("--rason"), similar_arg("--reason"), usage(add_in_context)})},
        {"suggestion_among_required_options",
         {"series", "--to", "b", "--form", "1"},
         fails(ErrorKind::unknown_argument,
               {arg("--form"), similar_arg("--from"),
                usage("Usage: app series --to <SERIES> --from <SERIES>")})},
        {"option_of_a_later_subcommand",
         {"--chek", "run"},
         fails(ErrorKind::unknown_argument,
               {arg("--chek"), tips({"'run --check' exists"}), usage(root_usage)})},
        {"subcommand_not_named_takes_no_part",
         {"--chek", "pair"},
         fails(ErrorKind::unknown_argument, {arg("--chek"), usage(root_usage)})},
        {"first_named_subcommand_wins",
         {"--chek", "run", "pkg"},
         fails(ErrorKind::unknown_argument,
               {arg("--chek"), tips({"'run --check' exists"}), usage(root_usage)})},
        {"first_named_subcommand_wins_reversed",
         {"--chek", "x", "pkg", "run"},
         fails(ErrorKind::unknown_argument,
               {arg("--chek"), tips({"'pkg --checked' exists"}), usage(root_usage)})},
        {"unknown_long_nothing_similar",
         {"--frob"},
         fails(ErrorKind::unknown_argument, {arg("--frob"), usage(root_usage)})},
        {"unknown_long_before_help",
         {"--frob", "--help"},
         fails(ErrorKind::unknown_argument, {arg("--frob"), usage(root_usage)})},
        {"unknown_long_with_positionals",
         {"team", "show", "--frob"},
         fails(ErrorKind::unknown_argument,
               {arg("--frob"), tips({escape_tip("--frob")}), usage(show_usage)})},
        {"unknown_long_named_without_its_value",
         {"team", "show", "--frob=1"},
         fails(ErrorKind::unknown_argument,
               {arg("--frob"), tips({escape_tip("--frob")}), usage(show_usage)})},
        {"unknown_long_after_a_given_flag",
         {"run", "--update", "--frob"},
         fails(ErrorKind::unknown_argument, {arg("--frob"), usage("Usage: app run --update")})},
        {"subcommand_suggestions_by_rising_score",
         {"pat"},
         fails(ErrorKind::invalid_subcommand,
               {sub("pat"), similar_subs({"pair", "paths"}), usage(root_usage)})},
        {"alias_suggested",
         {"trak"},
         fails(ErrorKind::invalid_subcommand,
               {sub("trak"), similar_subs({"track"}), usage(root_usage)})},
        {"nothing_similar",
         {"frobnicate"},
         fails(ErrorKind::invalid_subcommand, {sub("frobnicate"), usage(root_usage)})},
        {"empty_name", {""}, fails(ErrorKind::invalid_subcommand, {sub(""), usage(root_usage)})},
        {"nested_suggestion",
         {"team", "lst"},
         fails(ErrorKind::invalid_subcommand,
               {sub("lst"), similar_subs({"list"}), usage(team_usage)})},
        {"escaped_subcommand_name",
         {"--", "run"},
         fails(ErrorKind::unknown_argument,
               {arg("run"), tips({"subcommand 'run' exists; to use it, remove the '--' before it"}),
                usage(root_usage)})},
        {"escaped_unknown_name",
         {"--", "frob"},
         fails(ErrorKind::invalid_subcommand, {sub("frob"), usage(root_usage)})},
        {"extra_positional",
         {"team", "show", "1", "2"},
         fails(ErrorKind::unknown_argument, {arg("2"), usage(show_usage)})},
        {"extra_after_the_escape",
         {"team", "show", "1", "--", "--x"},
         fails(ErrorKind::unknown_argument, {arg("--x"), usage(show_usage)})},
        {"token_for_a_command_without_positionals",
         {"team", "list", "extra"},
         fails(ErrorKind::unknown_argument,
               {arg("extra"), usage("Usage: app team list [OPTIONS]")})},
        {"second_value_for_a_repeatable_option",
         {"series", "--to", "b", "--from", "1", "2"},
         fails(ErrorKind::unknown_argument, {arg("2"), usage(series_usage)})},
        {"third_positional",
         {"pair", "a", "b", "c"},
         fails(ErrorKind::unknown_argument,
               {arg("c"), usage("Usage: app pair [OPTIONS] <A> <B>")})},
    };
}

// Similar subcommands come by rising score, so for "pat" the better match "paths" stands last,
// after "pair". Aliases are suggested by the name that was nearly typed. After an escape, "run" is
// no longer a subcommand, and the tip says so only because that name exists; "frob" in the same
// place is simply an unknown name.
INSTANTIATE_TEST_SUITE_P(UnknownTokens, AppCommandLine, ::testing::ValuesIn(unknown_token_cases()),
                         case_name);

// ---------------------------------------------------------------------------
// Validation of each level.

std::vector<Case> validation_cases() {
    // A conflict is reported for the first argument in stored order that has one. With "--stale
    // --json --offline --fresh" that is "--stale" against "--fresh", and the usage keeps all given
    // arguments but "--fresh". A counter given again moves to the end, so "-v -q -v" blames
    // "--quiet" where "-v -q" blames "--verbose...". The subcommand is validated before its
    // parent. Missing options are listed before missing positionals, each in declared order.
    return {
        {"missing_subcommand",
         {"--json"},
         fails(ErrorKind::missing_subcommand,
               {sub("app"), valid_subs(root_subcommands), usage(root_usage)})},
        {"counter_alone_is_not_nothing",
         {"-v"},
         fails(ErrorKind::missing_subcommand,
               {sub("app"), valid_subs(root_subcommands), usage(root_usage)})},
        {"subcommand_name_taken_as_a_value",
         {"-c", "team"},
         fails(ErrorKind::missing_subcommand,
               {sub("app"), valid_subs(root_subcommands), usage(root_usage)})},
        {"nested_missing_subcommand",
         {"team", "--json"},
         fails(ErrorKind::missing_subcommand,
               {sub("app team"), valid_subs({"add", "show", "list", "help"}), usage(team_usage)})},
        {"conflict",
         {"--fresh", "--offline", "run"},
         fails(ErrorKind::argument_conflict,
               {arg("--fresh"), prior("--offline"), usage("Usage: app --fresh <COMMAND>")})},
        {"conflict_recorded_on_the_other_side",
         {"--offline", "--fresh", "run"},
         fails(ErrorKind::argument_conflict,
               {arg("--offline"), prior("--fresh"), usage("Usage: app --offline <COMMAND>")})},
        {"first_conflicting_in_result_order",
         {"--stale", "--json", "--offline", "--fresh", "run"},
         fails(ErrorKind::argument_conflict,
               {arg("--stale"), prior("--fresh"),
                usage("Usage: app --stale --json --offline <COMMAND>")})},
        {"conflict_with_several",
         {"--fresh", "--offline", "--stale", "run"},
         fails(ErrorKind::argument_conflict, {arg("--fresh"), priors({"--offline", "--stale"}),
                                              usage("Usage: app --fresh <COMMAND>")})},
        {"conflict_of_a_counter",
         {"-v", "-q", "run"},
         fails(ErrorKind::argument_conflict, {arg("--verbose..."), prior("--quiet"),
                                              usage("Usage: app --verbose... <COMMAND>")})},
        {"counter_entry_moves_behind",
         {"-v", "-q", "-v", "run"},
         fails(ErrorKind::argument_conflict,
               {arg("--quiet"), prior("--verbose..."), usage("Usage: app --quiet <COMMAND>")})},
        {"conflict_in_a_subcommand",
         {"run", "--check", "--update"},
         fails(ErrorKind::argument_conflict,
               {arg("--check"), prior("--update"), usage("Usage: app run --check")})},
        {"conflict_of_copied_globals",
         {"run", "--quiet", "-v"},
         fails(ErrorKind::argument_conflict,
               {arg("--quiet"), prior("--verbose..."), usage("Usage: app run --quiet")})},
        {"conflict_keeps_given_positionals",
         {"gather", "m", "--yes", "--dry-run"},
         fails(ErrorKind::argument_conflict,
               {arg("--yes"), prior("--dry-run"), usage("Usage: app gather --yes <ITEMS>...")})},
        {"conflict_reversed",
         {"gather", "m", "--dry-run", "--yes"},
         fails(ErrorKind::argument_conflict, {arg("--dry-run"), prior("--yes"),
                                              usage("Usage: app gather --dry-run <ITEMS>...")})},
        {"subcommand_validated_before_its_parent",
         {"--fresh", "--offline", "run", "--check", "--update"},
         fails(ErrorKind::argument_conflict,
               {arg("--check"), prior("--update"), usage("Usage: app run --check")})},
        {"missing_option",
         {"team", "add", "42", "--kind", "minor"},
         fails(ErrorKind::missing_required_argument,
               {missing({"--reason <REASON>"}), usage(add_in_context)})},
        {"missing_positional",
         {"team", "add", "--kind", "minor", "--reason", "d"},
         fails(ErrorKind::missing_required_argument, {missing({"<ID>"}), usage(add_in_context)})},
        {"missing_options_first",
         {"team", "add"},
         fails(ErrorKind::missing_required_argument,
               {missing({"--kind <KIND>", "--reason <REASON>", "<ID>"}), usage(add_in_context)})},
        {"missing_with_a_global_given",
         {"team", "add", "42", "--json", "--kind", "minor"},
         fails(ErrorKind::missing_required_argument,
               {missing({"--reason <REASON>"}),
                usage("Usage: app team add --kind <KIND> --reason <REASON> --json <ID>")})},
        {"given_options_in_stored_order",
         {"team", "add", "-v", "--json", "-v"},
         fails(ErrorKind::missing_required_argument,
               {missing({"--kind <KIND>", "--reason <REASON>", "<ID>"}),
                usage("Usage: app team add --kind <KIND> --reason <REASON> --json --verbose... "
                      "<ID>")})},
        {"missing_repeatable_option",
         {"series", "--to", "b"},
         fails(ErrorKind::missing_required_argument,
               {missing({"--from <SERIES>"}),
                usage("Usage: app series --to <SERIES> --from <SERIES>")})},
        {"required_unless_present",
         {"gather"},
         fails(ErrorKind::missing_required_argument,
               {missing({"<ITEMS>..."}), usage("Usage: app gather <ITEMS>...")})},
        {"required_unless_with_other_options",
         {"gather", "--from", "a"},
         fails(ErrorKind::missing_required_argument,
               {missing({"<ITEMS>..."}), usage("Usage: app gather --from <FROM> <ITEMS>...")})},
        {"required_by_a_given_argument",
         {"pkg", "--restore"},
         fails(ErrorKind::missing_required_argument,
               {missing({"<PACKAGE>"}), usage("Usage: app pkg --restore <PACKAGE>")})},
        {"second_positional_missing",
         {"pair", "a"},
         fails(ErrorKind::missing_required_argument,
               {missing({"<B>"}), usage("Usage: app pair <A> <B>")})},
    };
}

// Usages in these errors are ordered: required options, then the others that were given, as
// stored, then positionals. "team add -v --json -v" thus shows "--json" before "--verbose...",
// since the counter's entry moved behind.
INSTANTIATE_TEST_SUITE_P(Validation, AppCommandLine, ::testing::ValuesIn(validation_cases()),
                         case_name);

// ---------------------------------------------------------------------------
// Tokens that are not valid UTF-8.

std::vector<Case> utf8_cases() {
    // Names with bad bytes are simply unknown names, shown with the replacement character. For
    // values the kind decides: free text and integers give invalid_utf8, which carries only the
    // usage and not the argument, while a value list reports an invalid value like any other.
    // Paths are not in this table because they accept such bytes, as the token cases show.
    return {
        {"subcommand_name",
         {"\xff"},
         fails(ErrorKind::invalid_subcommand, {sub(replacement), usage(root_usage)})},
        {"stray_token",
         {"team", "list", "a\xff"},
         fails(ErrorKind::unknown_argument,
               {arg("a" + replacement), usage("Usage: app team list [OPTIONS]")})},
        {"option_name",
         {"--\xff"},
         fails(ErrorKind::unknown_argument, {arg("--" + replacement), usage(root_usage)})},
        {"option_name_with_a_value",
         {"run", "--\xfe=1"},
         fails(ErrorKind::unknown_argument, {arg("--" + replacement), usage(run_usage)})},
        {"in_a_cluster",
         {"-q\xff", "run"},
         fails(ErrorKind::unknown_argument, {arg("-" + replacement), usage(root_usage)})},
        {"rest_of_the_cluster_is_shown",
         {"team", "show", "-\xffqz"},
         fails(ErrorKind::unknown_argument,
               {arg("-" + replacement + "qz"), tips({escape_tip("-" + replacement + "qz")}),
                usage(show_usage)})},
        {"text_value",
         {"team", "add", "42", "--kind", "minor", "--reason", "\xff"},
         fails(ErrorKind::invalid_utf8, {usage(add_usage)})},
        {"text_positional",
         {"team", "show", "\xc3"},
         fails(ErrorKind::invalid_utf8, {usage(show_usage)})},
        {"list_value",
         {"run", "--mode", "f\xff"},
         fails(ErrorKind::invalid_value,
               {arg("--mode <MODE>"), value("f" + replacement), valid(mode_names)})},
        {"integer_value",
         {"run", "--count", "\xff"},
         fails(ErrorKind::invalid_utf8, {usage(run_usage)})},
    };
}

// When a bad byte stops a cluster, the rest of the token is shown with it, "qz" included. An
// unknown letter, as in "-qx", is shown alone.
INSTANTIATE_TEST_SUITE_P(InvalidUtf8, AppCommandLine, ::testing::ValuesIn(utf8_cases()), case_name);

// ---------------------------------------------------------------------------
// Properties that the tables do not show.

TEST(ParseGroups, EveryOccurrenceOnTheCommandLineIsRecorded) {
    // "-v" is given twice with "--json" between, so the group has three members although the
    // counter has one entry in the result.
    const auto outcome = parse_app({"-v", "--json", "-v", "run", "--check"});
    // std::get throws if the parse failed, which fails the test. The reference points into the
    // outcome, so that has to be a named variable.
    const auto& result = std::get<ParseResult>(outcome);
    // Checked with ASSERT, since the lines below read the first group.
    ASSERT_EQ(result.groups.size(), 1u);
    EXPECT_EQ(result.groups[0].id, "Globals");
    EXPECT_EQ(result.groups[0].members, (Names{"verbose", "json", "verbose"}));
    const ParseResult& run = result.subcommand->result;
    ASSERT_EQ(run.groups.size(), 1u);
    EXPECT_EQ(run.groups[0].id, "RunArgs");
    // The root's globals are shared down to "run" as well, but that adds them to no group here.
    EXPECT_EQ(run.groups[0].members, (Names{"check"}));
}

TEST(ParseGroups, DefaultsAddNone) {
    // All values of this parse are defaults, and some of them are copied to the root, so the test
    // covers both ways in which an entry can appear without being typed.
    const auto outcome = parse_app({"drop"});
    const auto& result = std::get<ParseResult>(outcome);
    EXPECT_TRUE(result.groups.empty());
    EXPECT_TRUE(result.subcommand->result.groups.empty());
}

TEST(ParseOrder, EntriesInTokenOrderThenDefaultsCounterMovesToTheEnd) {
    // The entry for "-v" is first made before "--json", then moves behind "--config" when the
    // second "-v" comes. The order decides which argument a conflict is blamed on.
    const auto outcome = parse_app({"-v", "--json", "-c", "d", "-v", "run"});
    const auto& result = std::get<ParseResult>(outcome);
    Names ids;
    for (const auto& entry : result.args) ids.push_back(entry.id);
    // The defaults follow in declared order. "jobs" is missing because it was not given and has no
    // default.
    EXPECT_EQ(ids, (Names{"json", "config", "verbose", "offline", "fresh", "stale", "quiet"}));
}

// Usages show the bin name the root was given, joined with the names of the
// subcommands entered; version texts always show the command names.
TEST(ParseNames, StartedUnderAnotherName) {
    // The error is copied out of the temporary outcome, so the texts read from it below stay
    // valid.
    const auto error = std::get<Error>(parse_app({"team", "add"}, "zz"));
    EXPECT_EQ(*error.get_text(ContextKind::usage),
              "Usage: zz team add --kind <KIND> --reason <REASON> <ID>");
    // The bin name given here is "zz", yet the version line starts with "app", the name in the
    // tree.
    EXPECT_EQ(std::get<Error>(parse_app({"run", "-V"}, "zz")).full_text, "app-run 1.0\n");
    EXPECT_EQ(std::get<Error>(parse_app({"-V"}, "zz")).full_text, "app 1.0\n");
    // A lone flag leads to the error for a missing subcommand, whose item shows the bin name, not
    // the command name.
    const auto missing_sub = std::get<Error>(parse_app({"-q"}, "zz"));
    EXPECT_EQ(*missing_sub.get_text(ContextKind::offending_subcommand), "zz");
}

TEST(ParseNames, WithoutBinName) {
    // The token has to fail at the root to show the usage of that level. Without a bin name the
    // root falls back to its own name, "app".
    const auto root_error = std::get<Error>(parse_app({"pat"}, std::nullopt));
    EXPECT_EQ(*root_error.get_text(ContextKind::usage), root_usage);
    const auto missing_sub = std::get<Error>(parse_app({"--json"}, std::nullopt));
    EXPECT_EQ(*missing_sub.get_text(ContextKind::offending_subcommand), "app");
    // Below the root there is no such fallback: the path starts with the first subcommand, so the
    // usage reads "Usage: run --check", without "app".
    const auto sub_error = std::get<Error>(parse_app({"run", "--chek"}, std::nullopt));
    EXPECT_EQ(*sub_error.get_text(ContextKind::usage), "Usage: run --check");
}

TEST(ParseScale, LongClusterAndManyPaths) {
    // Sizes far beyond a normal line, so that a step that recurses or takes time by the square of
    // the length would be noticed. The count must still stop at 255.
    const auto counted = parse_app({std::string("-").append(100000, 'v'), "run"});
    EXPECT_EQ(std::get<ParseResult>(counted).find("verbose")->occurrence(0).front().number, 255u);

    // The first token picks the subcommand; the 100000 behind it are named p0 to p99999, so the
    // last value can be recognized.
    Texts tokens{"paths"};
    for (int i = 0; i < 100000; ++i) tokens.push_back(std::string("p").append(std::to_string(i)));
    const auto listed = parse_app(tokens);
    const ParseResult& paths = std::get<ParseResult>(listed).subcommand->result;
    // Nothing interrupts the list, so all values belong to a single occurrence, and the lines
    // below may read it.
    ASSERT_EQ(paths.find("paths")->occurrence_count(), 1u);
    EXPECT_EQ(paths.find("paths")->occurrence(0).size(), 100000u);
    EXPECT_EQ(paths.find("paths")->occurrence(0).back().raw, "p99999");
}

// ---------------------------------------------------------------------------
// zor's own declarations: what its levels hold where the drop-in's config,
// jobs and json stand in place of the global ones, and the defaults that
// its records declare.

class ZorLevels : public ::testing::TestWithParam<Case> {};

// A suite of its own, because its rows are parsed with zor's tree instead of the fixture's.
TEST_P(ZorLevels, Outcome) { check_outcome(parse_zor(GetParam().tokens), GetParam()); }

std::vector<Case> zor_level_cases() {
    // The level that declares its own config, jobs and json, like "drop" in the fixture.
    const Names drop_in = {"git-aggregate"};
    // The first rows repeat the sharing rules on the real declarations, where a renamed id or a
    // changed default would show. Numbers of list values are positions: the default action
    // "aggregate" is 0 and "show-closed-prs" is 1. The log level is stored as typed, "ERROR", with
    // the number 3. The row with every argument takes its line from the expected tree, so an
    // argument added there needs an entry here to be checked.
    return {
        {"drop_in_defaults_fill_the_root",
         {"git-aggregate"},
         Success{drop_in,
                 {defaulted(drop_in, "action", "aggregate", 0),
                  defaulted(drop_in, "config", "repos.yaml"), defaulted(drop_in, "jobs", "1", 1),
                  defaulted(drop_in, "log_level", "info", 1),
                  defaulted(drop_in, "push", "false", 0), defaulted(drop_in, "json", "false", 0),
                  defaulted({}, "config", "repos.yaml"), defaulted({}, "jobs", "1", 1)},
                 {{drop_in, "dirmatch"}, {drop_in, "env_file"}, {drop_in, "lock"}}}},
        {"root_config_fills_the_drop_in",
         {"-c", "X", "git-aggregate"},
         Success{drop_in, {given(drop_in, "config", {{"X"}}), given({}, "config", {{"X"}})}}},
        {"drop_in_config_fills_the_root",
         {"git-aggregate", "-c", "Y"},
         Success{drop_in, {given(drop_in, "config", {{"Y"}}), given({}, "config", {{"Y"}})}}},
        {"drop_in_jobs_deeper_wins",
         {"-j", "2", "git-aggregate", "-j", "4"},
         Success{drop_in, {given({}, "jobs", {{"4"}}, 4), given(drop_in, "jobs", {{"4"}}, 4)}}},
        {"root_json_fills_the_drop_in",
         {"--json", "git-aggregate"},
         Success{drop_in, {given(drop_in, "json", {{"true"}}, 1)}}},
        {"globals_copied_beside_the_drop_in",
         {"git-aggregate", "-C", "somewhere", "--offline", "-v", "-v"},
         Success{drop_in,
                 {given({}, "project_dir", {{"somewhere"}}), given({}, "offline", {{"true"}}),
                  given({}, "verbose", {{"2"}}, 2)}}},
        {"every_drop_in_field", zor_tree::drop_in_line_with_every_argument(),
         Success{
             drop_in,
             {given(drop_in, "action", {{"show-closed-prs"}}, 1),
              given(drop_in, "config", {{"other.yaml"}}), given(drop_in, "jobs", {{"8"}}, 8),
              given(drop_in, "dirmatch", {{"addons/*"}}), given(drop_in, "push", {{"true"}}),
              given(drop_in, "env_file", {{".env"}}), given(drop_in, "force", {{"true"}}),
              given(drop_in, "log_level", {{"ERROR"}}, 3), given(drop_in, "lock", {{"zor.lock"}}),
              given(drop_in, "mergiraf", {{"true"}}), given(drop_in, "json", {{"true"}}),
              given(drop_in, "no_color", {{"true"}}), given(drop_in, "allow_shell", {{"true"}}),
              given(drop_in, "expand_env", {{"true"}})}}},
        {"import_default_file",
         {"import"},
         Success{{"import"},
                 {defaulted({"import"}, "file", "repos.yaml"),
                  defaulted({"import"}, "write", "false")}}},
        {"dashboard_default_format",
         {"dashboard"},
         Success{{"dashboard"},
                 {defaulted({"dashboard"}, "format", "table", 0)},
                 {{{"dashboard"}, "env"}}}},
        {"dashboard_format_given",
         {"dashboard", "--json", "--format", "tui"},
         Success{{"dashboard"},
                 {given({"dashboard"}, "format", {{"tui"}}, 1), given({}, "json", {{"true"}}, 1)}}},
    };
}

// The labels follow the same rule as above: unique within the table, in letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Declarations, ZorLevels, ::testing::ValuesIn(zor_level_cases()),
                         case_name);

// A list given options but no subcommand names its subcommands, with their
// aliases and "help", as the expected tree lists them.
TEST(ZorLists, WithoutASubcommandNameTheirSubcommands) {
    // Walks the expected tree instead of a fixed list, so a new list of subcommands is covered as
    // soon as it is entered there.
    for (const zor_tree::Placed& placed : zor_tree::every_command()) {
        // Commands that run by themselves need no subcommand and would not raise this error.
        if (!placed.command->is_list()) continue;
        Texts tokens;
        // Grows along the path to the form that errors show, the names joined by blanks behind
        // "zor".
        std::string bin = "zor";
        for (std::string_view name : placed.path) {
            tokens.emplace_back(name);
            bin += " " + std::string(name);
        }
        // Names the list in the message of any failure below, which the empty label of the case
        // cannot do.
        SCOPED_TRACE(bin);
        // Something has to be given: with the bare path the list would show its help page instead
        // of raising the error.
        tokens.emplace_back("--json");
        Texts names;
        for (std::string_view name : zor_tree::names_with_aliases(*placed.command))
            names.emplace_back(name);
        // Made only to reuse check_outcome. The label stays empty because no test is named after
        // it.
        const Case c{
            "", tokens,
            fails(ErrorKind::missing_subcommand,
                  {sub(bin), valid_subs(names), usage("Usage: " + bin + " [OPTIONS] <COMMAND>")})};
        check_outcome(parse_zor(tokens), c);
    }
}

}  // namespace
