// Records and command tables on small fixture declarations: the arguments a
// field declaration gives and the group of a record; the reading of results
// into records, from real parses and from results made by hand (taking
// entries, the record rule, its errors and the type-mismatch stop); the
// extraction of a table's chosen subcommand, with the errors of the dispatch
// on names.
#include "cmdline/record.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "case_label.hpp"
#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "cmdline/command_table.hpp"
#include "cmdline/error.hpp"
#include "cmdline/os_path.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/take.hpp"
#include "made_results.hpp"
#include "os_path_printer.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::ErrorKind;
using cmdline::Extracted;
using cmdline::FieldPath;
using cmdline::MatchedArg;
using cmdline::ParseResult;
using cmdline::Value;
using cmdline::ValueKind;
using cmdline::ValueList;
using cmdline::ValueRange;
using cmdline::ValueType;
using cmdline::ValueTypeId;
using Names = std::vector<std::string_view>;
using Strings = std::vector<std::string>;

// Each case of a table is named by its label, and shown by it in failures.
using case_label::ByLabel;
using case_label::PrintTo;

// The enumerators stand in the order of `speed_values`, and the tests rely on it: an entry made
// with index 1 of the list must read as Speed::slow.
enum class Speed : std::uint8_t { fast, slow };
constexpr cmdline::PossibleValue speed_values[] = {{"fast", "Quick"}, {"slow", "Careful"}};
// The name "Speed" is the one a type-mismatch report shows. Tests also compare the address of this
// object, so there must be just one of it.
constexpr ValueList speed_list{"Speed", speed_values};
// The parameter only selects the overload by its type, and its value is not read. The result is a
// reference to the one list, so that its address can be compared.
constexpr const ValueList& value_list_of(Speed) { return speed_list; }

// A list that no field reads: the type of a value stored where a field of
// another list expects its own.
constexpr cmdline::PossibleValue side_values[] = {{"left", std::nullopt}, {"right", std::nullopt}};
constexpr ValueList side_list{"Side", side_values};

// Serves as a default that is given as a function instead of a text.
std::string_view computed_jobs() {
    // The string is static because the function returns a view of it. A local string would be gone
    // at the return and leave the view dangling.
    static const std::string text = std::to_string(4);
    return text;
}

// One field of each shape and value type.
struct Sample {
    bool dry_run = false;
    // The one-byte type makes this field a counter, which takes no value, while the 64-bit type of
    // `jobs` makes an argument that reads an integer.
    std::uint8_t verbose = 0;
    std::string target;
    std::optional<std::string> label;
    std::vector<FieldPath> paths;
    Speed speed = Speed::fast;
    std::optional<Speed> fallback;
    std::uint64_t jobs = 4;
    std::vector<std::string> tags;
    FieldPath file;
    std::optional<std::uint64_t> limit;
    std::optional<FieldPath> dir;

    // The order of the entries is the field order. The group lists its members in it, and
    // read_record takes the entries in it, so it also decides which of several failures is
    // reported.
    static constexpr auto declaration() {
        using cmdline::flag;
        using cmdline::option;
        using cmdline::positional;
        // Each field's id is given as a template argument and its type comes from the member
        // pointer. Marks such as conflicting_with and requiring name other fields by these ids,
        // `dry_run` and not `dry-run`.
        return cmdline::record<Sample>(
            "Sample", flag<"dry_run">(&Sample::dry_run, "Show only").conflicting_with<"jobs">(),
            flag<"verbose">(&Sample::verbose, "More output").with_short('v'),
            positional<"target">(&Sample::target, "Where to"),
            option<"label">(&Sample::label, "A label")
                .with_value_name("TEXT")
                .requiring<"target">(),
            positional<"paths">(&Sample::paths, "Paths").required_unless<"label", "tags">(),
            option<"speed">(&Sample::speed, "How fast").with_default("fast").ignoring_case(),
            option<"fallback">(&Sample::fallback, "Else"),
            option<"jobs">(&Sample::jobs, "Workers").with_default(computed_jobs).with_short('j'),
            option<"tags">(&Sample::tags, "Tags").required(),
            option<"file">(&Sample::file, "A file").with_default("sample.txt"),
            option<"limit">(&Sample::limit, "At most"), option<"dir">(&Sample::dir, "A folder"));
    }
};

// Has no declaration(), and so stands for a subcommand without arguments: its table entry gets
// neither arguments nor a group.
struct Empty {};

// The smallest record with an argument. Three table entries fill it, which lets the tests check
// that equal record types are told apart by the subcommand's name.
struct Named {
    std::string name;
    static constexpr auto declaration() {
        return cmdline::record<Named>("Named",
                                      cmdline::positional<"name">(&Named::name, "The name"));
    }
};

// Looks the argument up by its id, which is the field name and not the long name.
const Arg& sample_arg(std::string_view id) {
    for (const Arg& arg : cmdline::record_args<Sample>)
        if (arg.id == id) return arg;
    // ADD_FAILURE and not a FAIL or ASSERT macro, since those return without a value and fit only
    // functions that return void. The test is marked as failed and goes on with the first
    // argument, so that the reference is valid.
    ADD_FAILURE() << "Sample has no field " << id;
    return cmdline::record_args<Sample>.front();
}

// --- what a declaration gives -------------------------------------------------

struct ArgRow {
    // A positional has an empty long name. For the others it is the id with hyphens for
    // underscores, so `dry_run` gives `dry-run`. The value name is the id in upper case unless the
    // declaration sets one, as `label` does with TEXT.
    std::string_view id, long_name, value_name;
    ValueKind kind;
    Action action;
    bool required;
    // `{}` in a row means that no range is set, not an empty range. Of the rows only `paths`, a
    // positional list, has one: at least one value and no upper bound.
    std::optional<ValueRange> values;
};

// Whether an argument is required follows from the field and its marks. The plain text `target` is
// required, `label` is not because it is optional, and `jobs` is not because it has a default. The
// list `tags` is required only through its explicit mark.
TEST(RecordArgs, FollowTheFieldNamesAndTypes) {
    const ArgRow rows[] = {
        {"dry_run", "dry-run", "DRY_RUN", ValueKind::flag, Action::set_true, false, {}},
        {"verbose", "verbose", "VERBOSE", ValueKind::counter, Action::count, false, {}},
        {"target", "", "TARGET", ValueKind::text, Action::set, true, {}},
        {"label", "label", "TEXT", ValueKind::text, Action::set, false, {}},
        {"paths", "", "PATHS", ValueKind::path, Action::append, false,
         ValueRange{1, cmdline::unbounded}},
        {"speed", "speed", "SPEED", ValueKind::list, Action::set, false, {}},
        {"fallback", "fallback", "FALLBACK", ValueKind::list, Action::set, false, {}},
        {"jobs", "jobs", "JOBS", ValueKind::unsigned_integer, Action::set, false, {}},
        {"tags", "tags", "TAGS", ValueKind::text, Action::append, true, {}},
        {"file", "file", "FILE", ValueKind::path, Action::set, false, {}},
        {"limit", "limit", "LIMIT", ValueKind::unsigned_integer, Action::set, false, {}},
        {"dir", "dir", "DIR", ValueKind::path, Action::set, false, {}},
    };
    const auto& args = cmdline::record_args<Sample>;
    // The loop uses one index for both lists, so unequal sizes must end the test before it starts.
    ASSERT_EQ(args.size(), std::size(rows));
    for (std::size_t i = 0; i < args.size(); ++i) {
        const ArgRow& row = rows[i];
        const Arg& arg = args[i];
        // Adds the id to the message of each expectation that fails in this pass of the loop.
        SCOPED_TRACE(std::string(row.id));
        EXPECT_EQ(arg.id, row.id);
        EXPECT_EQ(arg.long_name, row.long_name);
        EXPECT_EQ(arg.value_name, row.value_name);
        EXPECT_EQ(arg.kind, row.kind);
        EXPECT_EQ(arg.action, row.action);
        EXPECT_EQ(arg.required, row.required);
        EXPECT_EQ(arg.num_values, row.values);
        // Compares addresses: an argument of the list kind must point to the very list that
        // value_list_of gives, and the other kinds to none.
        EXPECT_EQ(arg.list, arg.kind == ValueKind::list ? &speed_list : nullptr);
        EXPECT_FALSE(arg.global);
    }
}

// Checks what the chained calls in Sample's declaration leave on each argument. Conflicts and
// requirements are kept as the ids of the other arguments.
TEST(RecordArgs, CarryTheirMarks) {
    const Arg& dry_run = sample_arg("dry_run");
    // Asserts the size first, since an index into an empty list would be undefined behaviour.
    ASSERT_EQ(dry_run.conflicts.size(), 1u);
    EXPECT_EQ(dry_run.conflicts[0], "jobs");
    EXPECT_EQ(sample_arg("verbose").short_name, U'v');
    ASSERT_EQ(sample_arg("label").requirements.size(), 1u);
    EXPECT_EQ(sample_arg("label").requirements[0], "target");
    const Arg& paths = sample_arg("paths");
    ASSERT_EQ(paths.required_unless_present.size(), 2u);
    EXPECT_EQ(paths.required_unless_present[0], "label");
    EXPECT_EQ(paths.required_unless_present[1], "tags");
    EXPECT_EQ(sample_arg("speed").default_value, "fast");
    EXPECT_TRUE(sample_arg("speed").ignore_case);
    // This default is a function and not a text, so it is still pending in the declaration, while
    // `speed` and `file` already hold their texts.
    EXPECT_TRUE(sample_arg("jobs").default_value.pending());
    EXPECT_EQ(sample_arg("jobs").short_name, U'j');
    EXPECT_EQ(sample_arg("file").default_value, "sample.txt");
}

TEST(RecordGroup, NamedByTheDeclarationWithTheIdsInFieldOrder) {
    const cmdline::ArgGroup& group = cmdline::record_group<Sample>;
    EXPECT_EQ(group.id, "Sample");
    // Copied into a vector so that one comparison with Names covers the members, their number and
    // their order.
    std::vector<std::string_view> members(group.members.begin(), group.members.end());
    EXPECT_EQ(members, (Names{"dry_run", "verbose", "target", "label", "paths", "speed", "fallback",
                              "jobs", "tags", "file", "limit", "dir"}));
    // Several members may be given together, and the group itself demands none, although single
    // members such as `target` are required on their own.
    EXPECT_TRUE(group.multiple);
    EXPECT_FALSE(group.required);
}

TEST(RecordDecl, GlobalMarksEveryArgument) {
    // declaration() returns a new object by value, so the mark stays on this copy and the other
    // uses of Named do not see it.
    constexpr auto decl = Named::declaration().global();
    for (const Arg& arg : decl.args()) EXPECT_TRUE(arg.global) << arg.id;
}

// --- reading real parses ------------------------------------------------------

// A command that carries the record's arguments and group, as a table
// entry declares it.
constexpr cmdline::CommandDecl sample_decl = cmdline::command<Sample>("sample", "Samples").decl;

// The tokens are the arguments alone, without a program name before them. Each call builds its own
// Command from the constant declaration, so no state passes from one parse to the next.
std::variant<ParseResult, cmdline::Error> parse(std::vector<std::string> tokens) {
    cmdline::Command command(sample_decl);
    return cmdline::parse_args(command, tokens);
}

TEST(ReadRecord, FillsEachFieldFromItsArgument) {
    auto parsed =
        parse({"--dry-run", "-vv",    "there",      "a",       "b",      "--label", "x",
               "--speed",   "SLOW",   "--fallback", "fast",    "--tags", "t1",      "--tags",
               "t2",        "--file", "f",          "--limit", "3",      "--dir",   "d"});
    // Must hold before std::get is used, which throws if the variant holds the other alternative.
    ASSERT_TRUE(std::holds_alternative<ParseResult>(parsed));
    // The reading takes entries out of the result it is given, so it needs a result that it can
    // change and that is read only once.
    auto read = cmdline::read_record<Sample>(std::get<ParseResult>(parsed));
    ASSERT_TRUE(std::holds_alternative<Sample>(read));
    const Sample& sample = std::get<Sample>(read);
    EXPECT_TRUE(sample.dry_run);
    // `-vv` is one token with two occurrences of the short flag, which makes the count 2.
    EXPECT_EQ(sample.verbose, 2);
    // The first free token goes to `target`, and the two after it, "a" and "b", go to `paths`.
    EXPECT_EQ(sample.target, "there");
    EXPECT_EQ(sample.label, "x");
    EXPECT_EQ(sample.paths, (std::vector<FieldPath>{FieldPath("a"), FieldPath("b")}));
    // The token is "SLOW". It matches the value `slow` because the field is declared with
    // ignoring_case().
    EXPECT_EQ(sample.speed, Speed::slow);
    EXPECT_EQ(sample.fallback, Speed::fast);
    // `--jobs` is not among the tokens, since `dry_run` conflicts with it. The 4 is the computed
    // default, and a value that comes from a default does not set off the conflict.
    EXPECT_EQ(sample.jobs, 4u);
    // Each `--tags` is an occurrence of its own, and their values are joined in the order given.
    EXPECT_EQ(sample.tags, (Strings{"t1", "t2"}));
    EXPECT_EQ(sample.file, FieldPath("f"));
    EXPECT_EQ(sample.limit, 3u);
    EXPECT_EQ(sample.dir, FieldPath("d"));
}

TEST(ReadRecord, TakesDefaultsAndLeavesOptionalFieldsEmpty) {
    // Gives just what the declaration demands: `target`, and `tags`, which is marked as required.
    // `paths` may be left out because it is required only unless `label` or `tags` is present.
    auto parsed = parse({"there", "--tags", "t"});
    ASSERT_TRUE(std::holds_alternative<ParseResult>(parsed));
    auto read = cmdline::read_record<Sample>(std::get<ParseResult>(parsed));
    ASSERT_TRUE(std::holds_alternative<Sample>(read));
    const Sample& sample = std::get<Sample>(read);
    // The parse makes an entry for a flag or a counter that is not given as well. Without one,
    // read_record would report the argument as missing instead of reading false or 0.
    EXPECT_FALSE(sample.dry_run);
    EXPECT_EQ(sample.verbose, 0);
    EXPECT_EQ(sample.label, std::nullopt);
    EXPECT_TRUE(sample.paths.empty());
    EXPECT_EQ(sample.speed, Speed::fast);
    EXPECT_EQ(sample.fallback, std::nullopt);
    EXPECT_EQ(sample.jobs, 4u);
    // The default is declared as a text and read through the field's own type, here a path.
    EXPECT_EQ(sample.file, FieldPath("sample.txt"));
    EXPECT_EQ(sample.limit, std::nullopt);
    EXPECT_EQ(sample.dir, std::nullopt);
}

// --- results made by hand -------------------------------------------------------

using namespace made_results;

// An entry for every field of `Sample`.
std::vector<MatchedArg> sample_entries() {
    const ValueTypeId texts{ValueType::text};
    const ValueTypeId paths{ValueType::path};
    // No value here equals the one its field has in a new Sample, so a field that is not read
    // shows up. `paths` has one occurrence with two values and `tags` two occurrences with one
    // value each, and both must read as two elements. Index 1 of `speed_list` is `slow`, index 0
    // is `fast`.
    return {flag("dry_run", true),
            count("verbose", 2),
            text("target", "t"),
            text("label", "l"),
            entry("paths", paths, {{Value{paths, "p"}, Value{paths, "q"}}}),
            choice("speed", speed_list, 1),
            choice("fallback", speed_list, 0),
            number("jobs", 8),
            entry("tags", texts, {{Value{texts, "a"}}, {Value{texts, "b"}}}),
            path("file", "f"),
            number("limit", 9),
            path("dir", "d")};
}

// The entries of `Sample` without those of the dropped ids, and with each
// replacement in place of the entry of its id.
ParseResult sample_result(const Names& dropped, const std::vector<MatchedArg>& replaced) {
    std::vector<MatchedArg> args;
    // The loop keeps the returned vector alive until it ends, and the reference is not const, so
    // an entry can be overwritten and moved out.
    for (MatchedArg& arg : sample_entries()) {
        bool dropped_id = false;
        for (std::string_view id : dropped) dropped_id = dropped_id || arg.id == id;
        // Dropping is decided before replacing, so an id in both lists is left out.
        if (dropped_id) continue;
        // A replacement is used only in place of an entry with its id. It cannot add an entry
        // under a new id, and of two with the same id the later one stays.
        for (const MatchedArg& replacement : replaced)
            if (replacement.id == arg.id) arg = replacement;
        args.push_back(std::move(arg));
    }
    return result_of(std::move(args));
}

// After a reading this lists what was not taken, in the order of the result.
Names ids_of(const ParseResult& result) {
    Names ids;
    for (const MatchedArg& arg : result.args) ids.push_back(arg.id);
    return ids;
}

// --- what a failed reading gives -------------------------------------------------

struct Failure {
    bool stop = false;  // the internal stop, or else a command-line error
    // Has no meaning for a stop, where it is just filled in: expect_failure returns before it
    // would compare it.
    ErrorKind kind = ErrorKind::format;
    std::string text;  // the error's plain message, or the stop's report
};

// The message names the id and not the option as typed, so missing("dry_run") ends in `dry_run`
// without hyphens.
Failure missing(std::string_view id) {
    return {false, ErrorKind::missing_required_argument,
            "the following required argument was not provided: " + std::string(id)};
}

// The text does not say which list lacks its choice, so it is the same for the root and for a
// nested list.
Failure no_subcommand() {
    return {false, ErrorKind::missing_subcommand,
            "a subcommand is required but one was not provided"};
}

// Only the name that failed is quoted, without those chosen above it: for `group` and then `one`
// the text holds just 'one'.
Failure unknown(std::string_view name) {
    return {false, ErrorKind::invalid_subcommand,
            "the subcommand '" + std::string(name) + "' wasn't recognized"};
}

// The stop of an entry that holds `stored_type` where the field reads `field_type`.
Failure stopped(std::string_view id, std::string_view field_type, std::string_view stored_type) {
    // stopped("verbose", "u8", "u64") gives "Mismatch between definition and access of `verbose`.
    // Could not downcast to u8, need to downcast to u64" and a line feed. The line feed is part of
    // the report, which is compared exactly. For a field with a value list the type's name is that
    // of the list, such as `Speed`.
    return {true, ErrorKind::format,
            "Mismatch between definition and access of `" + std::string(id) +
                "`. Could not downcast to " + std::string(field_type) + ", need to downcast to " +
                std::string(stored_type) + "\n"};
}

// Serves records and command tables alike, since both readings give an Extracted. A failed ASSERT
// ends only this function and not the test that calls it, so calls stand last in their tests.
template <class T>
void expect_failure(const Extracted<T>& outcome, const Failure& expected) {
    if (expected.stop) {
        // Null if the outcome is a value or a command-line error, so the ASSERT below must come
        // before the report is read.
        const auto* stop = std::get_if<cmdline::InternalStop>(&outcome);
        ASSERT_NE(stop, nullptr) << "the extraction does not stop";
        EXPECT_EQ(stop->report, expected.text);
        return;
    }
    const auto* error = std::get_if<cmdline::Error>(&outcome);
    ASSERT_NE(error, nullptr) << "the extraction gives no error";
    EXPECT_EQ(error->kind, expected.kind);
    // The message is optional. Comparing with an optional makes an error without a message a plain
    // mismatch, with no need to look inside an empty one.
    EXPECT_EQ(error->message, std::optional<std::string>(expected.text));
    // These errors carry their whole content in the message, without further details.
    EXPECT_TRUE(error->context.empty());
}

// --- taking entries -----------------------------------------------------------

TEST(Take, OneRemovesTheEntryAndGivesItsFirstValue) {
    const ValueTypeId type{ValueType::text};
    // Three values in two occurrences. Only "a" is handed out, and "b" and "c" go away with the
    // entry.
    ParseResult result = result_of(
        {entry("modules", type, {{Value{type, "a"}, Value{type, "b"}}, {Value{type, "c"}}}),
         text("other", "x")});
    auto taken = cmdline::take_one(result, "modules", type);
    // The result has two layers: the variant tells a reading from a failure, and the optional
    // inside it tells whether there was a value.
    ASSERT_TRUE(std::holds_alternative<std::optional<Value>>(taken));
    ASSERT_TRUE(std::get<std::optional<Value>>(taken).has_value());
    EXPECT_EQ(std::get<std::optional<Value>>(taken)->raw, "a");
    EXPECT_EQ(result.find("modules"), nullptr);
    EXPECT_NE(result.find("other"), nullptr);

    // Gone now: absent the second time.
    auto again = cmdline::take_one(result, "modules", type);
    EXPECT_FALSE(std::get<std::optional<Value>>(again).has_value());
}

// The entry has one occurrence with no values in it. It reads as absent, not as a failure, and is
// still removed from the result.
TEST(Take, AnEntryWithoutValuesCountsAsAbsent) {
    ParseResult result = result_of({entry("reason", {ValueType::text}, {{}})});
    auto taken = cmdline::take_one(result, "reason", {ValueType::text});
    EXPECT_FALSE(std::get<std::optional<Value>>(taken).has_value());
    EXPECT_EQ(result.find("reason"), nullptr);
}

// Neither letter case nor a blank at the end is smoothed over. A search that finds nothing leaves
// the result as it was, so both entries remain.
TEST(Take, IdsMatchByteForByte) {
    ParseResult result = result_of({text("Reason", "x"), text("reason ", "y")});
    auto taken = cmdline::take_one(result, "reason", {ValueType::text});
    EXPECT_FALSE(std::get<std::optional<Value>>(taken).has_value());
    EXPECT_EQ(result.args.size(), 2u);
}

// The occurrences are flattened into one list: {a, b} and {c} give a, b, c, with no trace of where
// one ended.
TEST(Take, AllGivesEveryValueOfEveryOccurrenceInOrder) {
    const ValueTypeId type{ValueType::text};
    ParseResult result = result_of(
        {entry("modules", type, {{Value{type, "a"}, Value{type, "b"}}, {Value{type, "c"}}})});
    auto taken = cmdline::take_all(result, "modules", type);
    // A reference into `taken`, which must outlive it.
    const auto& values = std::get<std::optional<std::vector<Value>>>(taken);
    ASSERT_TRUE(values.has_value());
    ASSERT_EQ(values->size(), 3u);
    EXPECT_EQ((*values)[0].raw, "a");
    EXPECT_EQ((*values)[1].raw, "b");
    EXPECT_EQ((*values)[2].raw, "c");
    EXPECT_TRUE(result.args.empty());
}

// The first call clears root.subcommand, so the second one finds nothing and gives null. The
// nested result comes along with the name, its entries still unread.
TEST(Take, SubcommandIsMovedOut) {
    ParseResult root = with_subcommand({}, "status", result_of({flag("json", true)}));
    const auto chosen = cmdline::take_subcommand(root);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name, "status");
    EXPECT_NE(chosen->result.find("json"), nullptr);
    EXPECT_EQ(root.subcommand, nullptr);
    EXPECT_EQ(cmdline::take_subcommand(root), nullptr);
}

// --- the record rule on results made by hand -----------------------------------

TEST(ReadRecord, TakesEveryFieldFromTheEntryOfItsId) {
    // Nothing is dropped or replaced, so all twelve fields find an entry of their own type.
    ParseResult result = sample_result({}, {});
    const auto read = cmdline::read_record<Sample>(result);
    const Sample* sample = std::get_if<Sample>(&read);
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->dry_run);
    EXPECT_EQ(sample->verbose, 2);
    EXPECT_EQ(sample->target, "t");
    EXPECT_EQ(sample->label, "l");
    EXPECT_EQ(sample->paths, (std::vector<FieldPath>{FieldPath("p"), FieldPath("q")}));
    EXPECT_EQ(sample->speed, Speed::slow);
    EXPECT_EQ(sample->fallback, Speed::fast);
    EXPECT_EQ(sample->jobs, 8u);
    EXPECT_EQ(sample->tags, (Strings{"a", "b"}));
    EXPECT_EQ(sample->file, FieldPath("f"));
    EXPECT_EQ(sample->limit, 9u);
    EXPECT_EQ(sample->dir, FieldPath("d"));
    // Each field removes the entry it reads, so a complete reading leaves none.
    EXPECT_TRUE(result.args.empty());
}

// Also where the argument is required (`tags`) or required unless another is
// given (`paths`): a list field never reports an error.
TEST(ReadRecord, OptionalAndListFieldsMayBeAbsent) {
    // The other six fields keep their entries, because each of them would end the reading with an
    // error if its entry were absent.
    ParseResult result = sample_result({"label", "fallback", "limit", "dir", "tags", "paths"}, {});
    const auto read = cmdline::read_record<Sample>(result);
    const Sample* sample = std::get_if<Sample>(&read);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->label, std::nullopt);
    EXPECT_EQ(sample->fallback, std::nullopt);
    EXPECT_EQ(sample->limit, std::nullopt);
    EXPECT_EQ(sample->dir, std::nullopt);
    EXPECT_TRUE(sample->tags.empty());
    EXPECT_TRUE(sample->paths.empty());
}

// An entry with an id that Sample does not declare is no error. The reading asks for its own ids
// and leaves the rest in the result.
TEST(ReadRecord, EntriesThatNoFieldTakesStayUnread) {
    std::vector<MatchedArg> args = sample_entries();
    args.push_back(text("extra", "x"));
    ParseResult result = result_of(std::move(args));
    const auto read = cmdline::read_record<Sample>(result);
    ASSERT_TRUE(std::holds_alternative<Sample>(read));
    EXPECT_EQ(ids_of(result), (Names{"extra"}));
}

TEST(ReadRecord, NothingIsTakenAfterTheFirstFailure) {
    ParseResult without_verbose = sample_result({"verbose"}, {});
    EXPECT_TRUE(
        std::holds_alternative<cmdline::Error>(cmdline::read_record<Sample>(without_verbose)));
    // Of twelve entries `verbose` was dropped beforehand and `dry_run` was read, which leaves ten.
    // The reading stops at `verbose`, the second field, and does not put back what it took.
    EXPECT_EQ(ids_of(without_verbose).size(), sample_entries().size() - 2)
        << "only dry_run is taken";
    EXPECT_EQ(without_verbose.find("dry_run"), nullptr);
    EXPECT_NE(without_verbose.find("dir"), nullptr);

    // Here the entry is present but has the wrong type. It is gone from the result after the stop
    // as well, while the fields behind it keep theirs.
    ParseResult odd_target = sample_result({}, {path("target", "t")});
    EXPECT_TRUE(
        std::holds_alternative<cmdline::InternalStop>(cmdline::read_record<Sample>(odd_target)));
    EXPECT_EQ(odd_target.find("target"), nullptr);
    EXPECT_NE(odd_target.find("label"), nullptr);
    EXPECT_NE(odd_target.find("dir"), nullptr);
}

// One change to the full set of entries and the failure it must lead to. `dropped` and `replaced`
// go to sample_result as they are, so a row names only what differs from a result that reads well.
struct RecordFailureCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    std::string_view label;
    Names dropped;
    std::vector<MatchedArg> replaced;
    Failure failure;
};

class RecordFailures : public ::testing::TestWithParam<RecordFailureCase> {};

TEST_P(RecordFailures, EndTheRecord) {
    const RecordFailureCase& c = GetParam();
    // Built anew for each case, because a reading changes the result and the parameter is const.
    ParseResult result = sample_result(c.dropped, c.replaced);
    expect_failure(cmdline::read_record<Sample>(result), c.failure);
}

// A function and not a constant array, since the rows own vectors and strings.
std::vector<RecordFailureCase> record_failure_cases() {
    // These types are for the rows that call entry() directly. In `stray_value` the entry is of
    // the integer type but its one value is a text, and the report names the value's type, String.
    // So the type of each value counts too, and in a list one wrong value after a right one is
    // enough for a stop.
    const ValueTypeId integer{ValueType::unsigned_integer};
    const ValueTypeId texts{ValueType::text};
    const ValueTypeId paths{ValueType::path};
    return {
        // Fields that are neither optional nor lists need their entry, also
        // where the argument has a default.
        {"flag_without_entry", {"dry_run"}, {}, missing("dry_run")},
        {"counter_without_entry", {"verbose"}, {}, missing("verbose")},
        {"text_without_entry", {"target"}, {}, missing("target")},
        {"list_value_without_entry", {"speed"}, {}, missing("speed")},
        {"integer_without_entry", {"jobs"}, {}, missing("jobs")},
        {"path_without_entry", {"file"}, {}, missing("file")},
        {"entry_without_values", {}, {entry("target", texts, {{}})}, missing("target")},
        // Of several fields without an entry, the first in field order is named.
        {"first_in_field_order", {"speed", "verbose"}, {}, missing("verbose")},
        // An entry of another type than its field's is the stop.
        {"flag_stored_as_text",
         {},
         {text("dry_run", "true")},
         stopped("dry_run", "bool", "String")},
        {"counter_stored_as_integer", {}, {number("verbose", 2)}, stopped("verbose", "u8", "u64")},
        {"text_stored_as_path", {}, {path("target", "t")}, stopped("target", "String", "PathBuf")},
        {"optional_text_stored_as_path",
         {},
         {path("label", "l")},
         stopped("label", "String", "PathBuf")},
        {"path_list_stored_as_text",
         {},
         {text("paths", "a")},
         stopped("paths", "PathBuf", "String")},
        {"value_of_another_list",
         {},
         {choice("speed", side_list, 0)},
         stopped("speed", "Speed", "Side")},
        {"list_value_stored_as_text",
         {},
         {text("speed", "fast")},
         stopped("speed", "Speed", "String")},
        {"optional_value_of_another_list",
         {},
         {choice("fallback", side_list, 0)},
         stopped("fallback", "Speed", "Side")},
        {"integer_stored_as_text", {}, {text("jobs", "4")}, stopped("jobs", "u64", "String")},
        {"text_list_stored_as_paths",
         {},
         {path("tags", "a")},
         stopped("tags", "String", "PathBuf")},
        {"path_stored_as_text", {}, {text("file", "f")}, stopped("file", "PathBuf", "String")},
        {"optional_integer_stored_as_text",
         {},
         {text("limit", "9")},
         stopped("limit", "u64", "String")},
        {"optional_path_stored_as_text",
         {},
         {text("dir", "d")},
         stopped("dir", "PathBuf", "String")},
        // A single value whose own type is not its entry's type.
        {"stray_value",
         {},
         {entry("jobs", integer, {{Value{texts, "4", 0}}})},
         stopped("jobs", "u64", "String")},
        {"stray_value_in_a_list",
         {},
         {entry("paths", paths, {{Value{paths, "a"}}, {Value{texts, "b"}}})},
         stopped("paths", "PathBuf", "String")},
        // The first failure in field order is the one given.
        {"missing_before_mismatch", {"dry_run"}, {text("jobs", "4")}, missing("dry_run")},
        {"mismatch_before_missing",
         {"target"},
         {number("verbose", 2)},
         stopped("verbose", "u8", "u64")},
    };
}

// With ByLabel a case is called, for example,
// Cases/RecordFailures.EndTheRecord/flag_without_entry, and can be run alone by that name.
INSTANTIATE_TEST_SUITE_P(Cases, RecordFailures, ::testing::ValuesIn(record_failure_cases()),
                         ByLabel{});

// --- command tables -------------------------------------------------------------

// A table with a nested list: `tool one NAME`, `tool none` (alias
// `nothing`), `tool group (a | b NAME)`, `tool two NAME`.
constexpr auto group_table = cmdline::command_table(cmdline::command<Empty>("a", "First"),
                                                    cmdline::command<Named>("b", "Second"));
// The extraction goes by an entry's main name only. A result that holds `nothing` as its chosen
// name is reported as unknown, as the `alias` case below checks.
constexpr cmdline::Alias none_aliases[] = {{"nothing", true}};
// The order of the entries is the order of the variant's alternatives. `one` is alternative 0 and
// `two` is 3, and both are of type Named, so the type alone cannot tell which was chosen. A new
// entry shifts the positions of those after it.
constexpr auto tool_table = cmdline::command_table(
    cmdline::command<Named>("one", "One name"),
    cmdline::command<Empty>("none", "No arguments").aliased(none_aliases),
    cmdline::nested<group_table>("group", "A group"), cmdline::command<Named>("two", "Again"));
using GroupCommands = cmdline::variant_of<group_table>;
using ToolCommands = cmdline::variant_of<tool_table>;

// A nested table counts as a single alternative, which is its own variant. Its entries are not
// spread into the outer one.
static_assert(std::is_same_v<ToolCommands, std::variant<Named, Empty, GroupCommands, Named>>);
// Asking for a position by type needs a type that occurs once, as Empty does here.
static_assert(cmdline::alternative_position<ToolCommands, Empty>() == 1);

TEST(CommandTable, DeclaresItsEntriesInOrder) {
    const auto& decls = cmdline::declarations_of<tool_table>;
    ASSERT_EQ(decls.size(), 4u);
    EXPECT_EQ(decls[0].name, "one");
    EXPECT_EQ(decls[0].about, "One name");
    ASSERT_EQ(decls[0].groups.size(), 1u);
    // The group takes its id from the record's declaration and not from the subcommand, so it is
    // "Named" and not "one".
    EXPECT_EQ(decls[0].groups[0].id, "Named");
    // Equal addresses show that the entry refers to the record's own arguments and holds no copy.
    // The nested list is checked in the same way below.
    EXPECT_EQ(decls[0].args.data(), cmdline::record_args<Named>.data());
    EXPECT_TRUE(decls[1].args.empty());
    EXPECT_TRUE(decls[1].groups.empty());
    EXPECT_EQ(decls[1].aliases[0].name, "nothing");
    // A nested entry demands a choice from its list without being told to. It has no record of its
    // own and therefore no group.
    EXPECT_TRUE(decls[2].settings.has(cmdline::Setting::subcommand_required));
    EXPECT_EQ(decls[2].subcommands.data(), cmdline::declarations_of<group_table>.data());
    EXPECT_TRUE(decls[2].groups.empty());
}

// Empty if the table has no entry of that name. Compared with an index, an empty result is
// unequal, so a wrong name in a test makes it fail.
std::optional<std::size_t> tool_position(std::string_view name) {
    return cmdline::position_of_name(cmdline::declarations_of<tool_table>, name);
}

// The name that the chosen alternative holds, for the alternatives that fill
// `Named` (which the variant holds more than once).
std::optional<std::string> name_in(const ToolCommands& chosen) {
    // std::visit is needed because access by type, such as std::get<Named>, does not compile for a
    // variant that holds Named twice.
    return std::visit(
        [](const auto& record) -> std::optional<std::string> {
            // `record` is a const reference, so its type must lose both before it can equal Named.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record)>, Named>)
                return record.name;
            else
                return std::nullopt;
        },
        chosen);
}

// The record of `b` in the nested list, if that is what was chosen.
const Named* nested_b(const Extracted<ToolCommands>& outcome) {
    // The pointer returned leads into `outcome`, so the caller must keep that in a variable and
    // not pass a temporary. A failure, another alternative of the outer list and the entry `a` all
    // end in null.
    const auto* chosen = std::get_if<ToolCommands>(&outcome);
    const auto* list = chosen ? std::get_if<GroupCommands>(chosen) : nullptr;
    return list ? std::get_if<Named>(list) : nullptr;
}

TEST(ExtractChoice, FillsTheAlternativeOfTheChosenName) {
    // `one` and `two` fill the same record, told apart by their names.
    const Names two_path{"two"};
    // choosing() builds one level for each name of the path and puts the entries into the last
    // one.
    ParseResult two = choosing({text("name", "x")}, two_path);
    auto outcome = cmdline::extract_choice<tool_table>(two);
    const ToolCommands* chosen = std::get_if<ToolCommands>(&outcome);
    ASSERT_NE(chosen, nullptr);
    // The position tells `two` from `one`: it must be 3, where a dispatch on the record's type
    // alone could as well give 0.
    EXPECT_EQ(chosen->index(), tool_position("two"));
    EXPECT_EQ(name_in(*chosen), "x");

    const Names none_path{"none"};
    // Empty has no fields, so the reading succeeds without a single entry.
    ParseResult none = choosing({}, none_path);
    auto no_arguments = cmdline::extract_choice<tool_table>(none);
    ASSERT_TRUE(std::holds_alternative<ToolCommands>(no_arguments));
    EXPECT_TRUE(std::holds_alternative<Empty>(std::get<ToolCommands>(no_arguments)));

    const Names group_path{"group", "b"};
    // The entries belong to `b`, two levels down. The dispatch finds `group` in the outer table
    // and `b` in the inner one before the record is read.
    ParseResult group = choosing({text("name", "y")}, group_path);
    const auto nested = cmdline::extract_choice<tool_table>(group);
    const Named* b = nested_b(nested);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "y");
}

// Here the parser makes the result from the same declarations that extract_choice uses. This
// checks that the names and ids written by the one are those looked up by the other.
TEST(ExtractChoice, ParsesOfTheTableTreeReachTheirRecords) {
    // The root has no arguments, only the table's entries and the demand that one of them be
    // chosen.
    constexpr static cmdline::CommandDecl tool{
        .name = "tool",
        .settings = cmdline::Settings{}.add(cmdline::Setting::subcommand_required),
        .subcommands = cmdline::declarations_of<tool_table>};
    cmdline::Command root(tool);
    // `group` and `b` choose the subcommands, and "zed" is left for the positional `name` of `b`.
    const std::vector<std::string> tokens = {"group", "b", "zed"};
    auto parsed = cmdline::parse_args(root, tokens);
    ASSERT_TRUE(std::holds_alternative<ParseResult>(parsed));
    const auto outcome = cmdline::extract_choice<tool_table>(std::get<ParseResult>(parsed));
    const Named* b = nested_b(outcome);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "zed");
}

// An empty path stands for a result in which no subcommand was chosen.
struct DispatchCase {
    std::string_view label;
    Names path;                    // the names chosen, one per level
    std::vector<MatchedArg> args;  // the entries of the last level
    Failure failure;
};

class DispatchFailures : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(DispatchFailures, EndTheExtraction) {
    const DispatchCase& c = GetParam();
    // The result is a new one for each case, since the extraction takes the chosen subcommand and
    // the entries out of it.
    ParseResult result = choosing(c.args, c.path);
    expect_failure(cmdline::extract_choice<tool_table>(result), c.failure);
}

// Each level looks only in its own table. With `group` and `one` the first name is found, but the
// inner table holds just `a` and `b`, so 'one' is unknown there although the outer table has it.
// In the record cases the names are found and reading Named fails: without entries `name` is
// missing, and a path in its place gives the stop.
std::vector<DispatchCase> dispatch_cases() {
    return {
        {"no_subcommand", {}, {}, no_subcommand()},
        {"unknown_name", {"frobnicate"}, {}, unknown("frobnicate")},
        // Names match exactly: no alias, no other case, no prefix.
        {"alias", {"nothing"}, {}, unknown("nothing")},
        {"other_case", {"One"}, {}, unknown("One")},
        {"prefix", {"on"}, {}, unknown("on")},
        {"help", {"help"}, {}, unknown("help")},
        // Each list knows its own names only.
        {"name_of_the_nested_list", {"a"}, {}, unknown("a")},
        {"name_of_the_enclosing_list", {"group", "one"}, {}, unknown("one")},
        {"unknown_nested_name", {"group", "frob"}, {}, unknown("frob")},
        {"nested_list_without_its_choice", {"group"}, {}, no_subcommand()},
        // The record's failure travels out unchanged, from any depth.
        {"record_error", {"one"}, {}, missing("name")},
        {"nested_record_error", {"group", "b"}, {}, missing("name")},
        {"nested_record_stop",
         {"group", "b"},
         {path("name", "y")},
         stopped("name", "String", "PathBuf")},
    };
}

// The instance name Cases occurs twice in this test program's record tests, which is allowed
// because the suites differ.
INSTANTIATE_TEST_SUITE_P(Cases, DispatchFailures, ::testing::ValuesIn(dispatch_cases()), ByLabel{});

}  // namespace
