// zor's extraction: a parse result of zor's tree into the typed `Cli`. On
// results made by hand, the global options are read before the subcommand
// and the failures of the records travel out; on real parses of zor's tree,
// every record holds what the command line gave, field by field. The rules
// of the engine behind it are tested on fixtures in record_test.cpp.
#include <gtest/gtest.h>

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "case_label.hpp"
#include "cli/commands.hpp"
#include "cli/extract.hpp"
#include "cli/records.hpp"
#include "cli/root.hpp"
#include "cli/value_lists.hpp"
#include "cmdline/command.hpp"
#include "cmdline/command_table.hpp"
#include "cmdline/error.hpp"
#include "cmdline/os_path.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/record.hpp"
#include "cmdline/take.hpp"
#include "lib/drop_in_cli.hpp"
#include "lib/drop_in_lists.hpp"
#include "made_results.hpp"
#include "os_path_printer.hpp"
#include "zor_tree.hpp"

// The expected records below name only the fields that differ from their
// defaults; every field left out is initialized as the record declares it,
// or value-initialized, which is what this warning is about.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using cmdline::CommandDecl;
using cmdline::ErrorKind;
using cmdline::Extracted;
using cmdline::MatchedArg;
using cmdline::ParseResult;
using cmdline::Value;
using cmdline::ValueList;
using cmdline::ValueType;
using cmdline::ValueTypeId;
using Path = cmdline::OsPath;
using Names = std::vector<std::string_view>;

// Each case of a table is named by its label, and shown by it in failures.
using case_label::ByLabel;
using case_label::PrintTo;

// --- results made by hand ------------------------------------------------

using namespace made_results;

// --- zor's extraction on results made by hand ------------------------------

// The entries of the global options as the parse leaves them when none was
// given: every flag and counter has one.
std::vector<MatchedArg> plain_globals() {
    // Entries for the seven flags and counters are required: `GlobalArgs` cannot be read from a
    // result without them, which the tests below use to provoke a failure. The project directory,
    // config and jobs have no entry, since an option that takes a value leaves none when it was
    // not given.
    return {flag("offline", false),       flag("fresh", false), flag("no_refresh", false),
            flag("refresh_index", false), flag("json", false),  count("verbose", 0),
            flag("quiet", false)};
}

// A root result with the plain global options that chooses the path's
// subcommands, with `args` at the last level.
ParseResult root_choosing(const Names& path, std::vector<MatchedArg> args = {}) {
    // The first name is chosen at the root and the rest are nested below it. For {"verdict",
    // "add"} the root chooses `verdict`, which in turn chooses `add`, and `args` lands on `add`.
    // The path must hold at least one name, as `front()` of an empty span is undefined.
    const std::span<const std::string_view> names(path);
    return with_subcommand(result_of(plain_globals()), names.front(),
                           choosing(std::move(args), names.subspan(1)));
}

// The same command-line error, or the same stop. The texts are the engine's,
// checked on its own fixtures (record_test.cpp).
template <class T, class U>
void expect_same_failure(const Extracted<T>& actual, const Extracted<U>& expected) {
    // The expected outcome decides which kind of failure is looked for. The two type parameters
    // differ on purpose: the actual outcome is that of a whole `Cli`, while the expected one comes
    // from reading a single record.
    if (const auto* stop = std::get_if<cmdline::InternalStop>(&expected)) {
        const auto* actual_stop = std::get_if<cmdline::InternalStop>(&actual);
        // Inside a helper an `ASSERT` returns only from the helper. That is enough here, as it
        // protects the dereference that follows; the calling test goes on to its next check.
        ASSERT_NE(actual_stop, nullptr) << "the extraction does not stop";
        EXPECT_EQ(actual_stop->report, stop->report);
        return;
    }
    const auto* error = std::get_if<cmdline::Error>(&expected);
    // This catches a mistake in the test itself: an expected record that was read without failure
    // gives nothing to compare against.
    ASSERT_NE(error, nullptr) << "the expected failure is no failure";
    const auto* actual_error = std::get_if<cmdline::Error>(&actual);
    ASSERT_NE(actual_error, nullptr) << "the extraction gives no error";
    // Only the kind and the message are compared; a difference in other parts of the error would
    // go unnoticed here.
    EXPECT_EQ(actual_error->kind, error->kind);
    EXPECT_EQ(actual_error->message, error->message);
}

// The fatal assertions need a function that returns void, so a missing error is reported with
// `EXPECT_NE` and a stand-by kind is returned. `ErrorKind::format` serves for that because no
// caller below expects it, so the comparison fails as well.
ErrorKind error_kind(const Extracted<zor::Cli>& outcome) {
    const auto* error = std::get_if<cmdline::Error>(&outcome);
    EXPECT_NE(error, nullptr) << "the extraction gives no error";
    return error ? error->kind : ErrorKind::format;
}

// A failure in the global options comes before any subcommand is looked at,
// even one of a name that zor does not know.
TEST(ZorExtraction, ReadsTheGlobalOptionsFirst) {
    // Both parts are wrong here: the entries of the global options are absent and the subcommand
    // is unknown. The failure has to equal the one of `GlobalArgs` read alone, whereas with good
    // global options the same name gives `invalid_subcommand`.
    ParseResult without_globals = result_of({});
    expect_same_failure(zor::extract_cli(with_subcommand({}, "frobnicate", {})),
                        cmdline::read_record<zor::GlobalArgs>(without_globals));

    // The second way to fail: the entry is there, but it holds a text where the record keeps jobs
    // as a number.
    std::vector<MatchedArg> odd_jobs = plain_globals();
    odd_jobs.push_back(text("jobs", "4"));
    // A second result is made from the same entries, so the extraction and the lone reading of the
    // record each have one of their own.
    ParseResult odd_globals = result_of(odd_jobs);
    expect_same_failure(zor::extract_cli(with_subcommand(result_of(odd_jobs), "frobnicate", {})),
                        cmdline::read_record<zor::GlobalArgs>(odd_globals));
}

// The result at the root has no entries, so reading its global options fails before `lock` is
// reached.
TEST(ZorExtraction, AnErrorInTheGlobalOptionsLeavesTheSubcommandUnread) {
    ParseResult root = with_subcommand(result_of({}), "lock", {});
    // `std::move` is only a cast: it lets the argument bind to an rvalue reference and moves
    // nothing by itself. What becomes of `root` depends on how far the extraction gets, so the
    // subcommand still hanging there shows that it was not taken.
    const auto outcome = zor::extract_cli(std::move(root));
    ASSERT_TRUE(std::holds_alternative<cmdline::Error>(outcome));
    // The extraction takes the result by reference and leaves what it did not read.
    EXPECT_NE(root.subcommand, nullptr);  // NOLINT(bugprone-use-after-move)
}

// A subcommand can be absent or unknown, and each case has its own kind of error. The global
// options are complete throughout, so the failure can only come from the choice of the subcommand.
TEST(ZorExtraction, NeedsASubcommandOfItsTable) {
    EXPECT_EQ(error_kind(zor::extract_cli(result_of(plain_globals()))),
              ErrorKind::missing_subcommand);
    EXPECT_EQ(error_kind(zor::extract_cli(root_choosing({"frobnicate"}))),
              ErrorKind::invalid_subcommand);
    // The parse names the subcommand, never the alias it was typed as.
    EXPECT_EQ(error_kind(zor::extract_cli(root_choosing({"track"}))),
              ErrorKind::invalid_subcommand);
    // The rule holds one level further down: `verdict` has subcommands of its own, so choosing it
    // and nothing below it is as incomplete as a bare root.
    EXPECT_EQ(error_kind(zor::extract_cli(root_choosing({"verdict"}))),
              ErrorKind::missing_subcommand);
    // `status` is a subcommand of the root, of `daemon` and of `auth`, but not of `cache`. The
    // name must therefore be looked up in the table of the command above it, not among all known
    // names.
    EXPECT_EQ(error_kind(zor::extract_cli(root_choosing({"cache", "status"}))),
              ErrorKind::invalid_subcommand);
}

// The subcommand's record fails as reading that record alone does.
TEST(ZorExtraction, PassesTheFailureOfTheChosenRecordOn) {
    // With no entries at all, the drop-in's record already fails on what it needs. The root gets
    // good global options from `root_choosing`, so the failure is not theirs.
    ParseResult nothing = result_of({});
    expect_same_failure(zor::extract_cli(root_choosing({"git-aggregate"})),
                        cmdline::read_record<repoweave::DropInCli>(nothing));

    // The action and the config have the form that the record wants; the jobs count is a text
    // although the record keeps a number.
    const std::vector<MatchedArg> odd_jobs = {choice("action", repoweave::drop_in_action_list, 0),
                                              path("config", "repos.yaml"), text("jobs", "1")};
    ParseResult odd_drop_in = result_of(odd_jobs);
    expect_same_failure(zor::extract_cli(root_choosing({"git-aggregate"}, odd_jobs)),
                        cmdline::read_record<repoweave::DropInCli>(odd_drop_in));

    // The entry is a choice, as the record expects, but from the list of verdict kinds instead of
    // the dashboard formats. The index 0 would fit either list, so it is the list behind the
    // choice that has to be checked.
    const std::vector<MatchedArg> odd_format = {choice("format", zor::verdict_kind_list, 0)};
    ParseResult odd_dashboard = result_of(odd_format);
    expect_same_failure(zor::extract_cli(root_choosing({"dashboard"}, odd_format)),
                        cmdline::read_record<zor::DashboardArgs>(odd_dashboard));

    // The enumerator's value is used as an index into the list of kinds, so the list must keep the
    // order of the enumeration.
    const auto superseded = static_cast<std::size_t>(zor::VerdictKind::superseded);
    // The positional `id` is left out while the two options are present. The record sits two
    // levels down, so its failure has to travel up through `verdict` as well as the root.
    const std::vector<MatchedArg> add_without_id = {
        choice("kind", zor::verdict_kind_list, superseded), text("reason", "dup")};
    ParseResult verdict_add = result_of(add_without_id);
    expect_same_failure(zor::extract_cli(root_choosing({"verdict", "add"}, add_without_id)),
                        cmdline::read_record<zor::VerdictAdd>(verdict_add));
}

// --- real parses of zor's tree ---------------------------------------------

template <class T>
struct IsVariant : std::false_type {};
// Tells the inner nodes of the command tree from its ends: an alternative that is itself a variant
// stands for a command with subcommands, and anything else is a record. `find_leaf` uses this to
// decide whether to go deeper.
template <class... Alternatives>
struct IsVariant<std::variant<Alternatives...>> : std::true_type {};

// The comparison of one field is a function of its own so that the fold in `expect_fields` can
// call it for each field, and so that a failure names the field's id.
template <class Field>
void expect_field(std::string_view id, const Field& actual, const Field& expected) {
    EXPECT_EQ(actual, expected) << "field " << id;
}

// Every field that the record declares holds the expected value; a record
// without fields has nothing to compare.
template <class Record>
void expect_fields(const Record& actual, const Record& expected) {
    // The test has to be `if constexpr`: for a record without a declaration the branch is then not
    // instantiated, and `declaration_of` is never asked for it.
    if constexpr (cmdline::DeclaredRecord<Record>) {
        // `std::apply` spreads the tuple of declared fields into a pack, and the fold compares
        // them one after the other. `field.member` is a pointer to member, so the same expression
        // reads a field from both records. For the `verbose` field it compares `actual.verbose`
        // with `expected.verbose`. A member that the record does not declare is not compared.
        std::apply(
            [&](const auto&... field) {
                (expect_field(field.arg.id, actual.*(field.member), expected.*(field.member)), ...);
            },
            cmdline::declaration_of<Record>.fields);
    }
}

// The subcommands that a value chose, one name per level, and the record
// that the last of them holds, with its type.
struct Leaf {
    // One name per level from the root down, such as {"verdict", "add"}. `find_leaf` appends to
    // it, so a search has to start from an empty `Leaf`.
    Names path;
    // Points into the variant that was searched and owns nothing, so it is valid only as long as
    // that value lives. The type is erased here, and `type` has to be checked before casting back.
    const void* record = nullptr;
    const void* type = nullptr;  // the `type_tag` of the record's type
};

// One distinct address per type.
template <class T>
constexpr char type_tag = 0;

// Walks down from a variant to the record in use. The variant knows only the index of its
// alternative, while the declarations know the names, so both must list the subcommands in the
// same order: index 2 of the variant is `decls[2]`. The recursion ends at the first alternative
// that is no variant.
template <class Variant>
void find_leaf(const Variant& chosen, std::span<const CommandDecl> decls, Leaf& leaf) {
    leaf.path.push_back(decls[chosen.index()].name);
    // The index arrives as a type so that it is a constant inside the body, which
    // `std::variant_alternative_t` and `std::get` both need. Access goes by index rather than by
    // type because `add` and `drop` hold the same record type, and a lookup by type does not
    // compile when the type occurs twice.
    const auto at = [&]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
        // The lambda is called for each alternative, and this line lets only the active one
        // through. Without it, `std::get` would throw for an alternative that is not active.
        if (chosen.index() != Index) return;
        using Alternative = std::variant_alternative_t<Index, Variant>;
        const Alternative& payload = std::get<Index>(chosen);
        // Only one branch is compiled for each alternative, so a plain record never has to be
        // accepted by the recursive call.
        if constexpr (IsVariant<Alternative>::value) {
            find_leaf(payload, decls[Index].subcommands, leaf);
        } else {
            // The address and the type's tag are stored together, as the record's type is known
            // only inside this instantiation.
            leaf.record = &payload;
            leaf.type = &type_tag<Alternative>;
        }
    };
    // Turns the run-time index into compile-time ones by trying them all: for a variant of three
    // alternatives it calls `at` with 0, 1 and 2. The outer lambda exists only to deduce the pack
    // `Index` and is called at once.
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        (at(std::integral_constant<std::size_t, Index>{}), ...);
    }
    (std::make_index_sequence<std::variant_size_v<Variant>>());
}

// Writes a command line for failure messages: "zor" with the words `lock` and `-v` gives "zor lock
// -v". `first` is taken by value, so it can be extended in place and returned.
std::string joined(std::string first, const auto& words) {
    for (const auto& word : words) (first += ' ') += word;
    return first;
}

// What a parse gives below the root: the names of the chosen subcommands and
// the record that the last of them fills.
struct Chosen {
    // For a command below another one, both names are listed; the root itself is not part of the
    // path.
    Names path;
    // Holding the record in a `std::any` lets one table mix cases with different record types. It
    // owns its copy, and the record type must be copyable.
    std::any record;
    // Remembers the type that `record` has lost: it points to the comparison for exactly that
    // type. A `Chosen` should come from `chosen`, which sets both from one type; left null, the
    // pointer cannot be called by `expect_chosen`.
    void (*expect_same)(const Leaf& actual, const std::any& expected) = nullptr;
};

// The typed half of the comparison, reached through the pointer in `Chosen`, where only an erased
// record is known.
template <class Record>
void expect_same_record(const Leaf& actual, const std::any& expected) {
    // This check must come first and must be fatal. The cast below it takes the `void` pointer at
    // its word, and reading a record through the wrong type is undefined.
    ASSERT_EQ(actual.type, &type_tag<Record>) << "the subcommand fills another record";
    expect_fields(*static_cast<const Record*>(actual.record),
                  std::any_cast<const Record&>(expected));
}

// The record type is deduced once and used for both the stored value and the comparison, so the
// `std::any_cast` in `expect_same_record` finds the type it asks for.
template <class Record>
Chosen chosen(Names path, Record record) {
    return {std::move(path), std::any(std::move(record)), &expect_same_record<Record>};
}

void expect_chosen(const zor::Commands& actual, const Chosen& expected) {
    Leaf leaf;
    // The search starts with the declarations of the root's own subcommands; deeper levels take
    // theirs from the declaration above them.
    find_leaf(actual, cmdline::declarations_of<zor::subcommand_table>, leaf);
    // The names are compared before the record, because the record's type does not always tell
    // commands apart: `add` and `drop` both fill `SpecArgs`, so only the path shows which one was
    // chosen.
    ASSERT_EQ(leaf.path, expected.path) << "chose " << joined("zor", leaf.path);
    expected.expect_same(leaf, expected.record);
}

// The drop-in's record with its four defaults and nothing else given.
repoweave::DropInCli drop_in_defaults() {
    // These four values have to match what the parse fills in for a bare `git-aggregate`. The
    // fields not named here are the ones that stay at the record's own defaults.
    return {.action = repoweave::DropInAction::aggregate,
            .config = Path("repos.yaml"),
            .jobs = 1,
            .log_level = repoweave::DropInLogLevel::info};
}

// The global options after `git-aggregate`, whose `config` and `jobs`
// share the drop-in's values.
zor::GlobalArgs drop_in_globals(std::string config = "repos.yaml", std::uint64_t jobs = 1) {
    // The defaults are the drop-in's, not the root's: after `lock` nothing fills the root's config
    // and jobs, but after a bare `git-aggregate` they hold "repos.yaml" and 1. Each case of the
    // drop-in therefore has to expect them in the global record too.
    return {.config = Path(std::move(config)), .jobs = jobs};
}

// One command line and all that it should give: the global record and the chosen command with its
// record. The two are separate because an option such as `--json` can stand after a subcommand and
// still belong to the root.
struct ParsedCase {
    // Becomes the last part of the test's name, so it has to be unique within its table and may
    // hold only letters, digits and underscores.
    std::string_view label;
    // The views do not own their characters, so the tokens must refer to text that outlives the
    // test, as string literals do.
    Names tokens;  // after the program name
    zor::GlobalArgs global;
    Chosen command;
};

// Runs a command line the whole way, through the parser and then the extraction, and compares the
// typed result. The five tables below each instantiate it once.
class RealParses : public ::testing::TestWithParam<ParsedCase> {};

TEST_P(RealParses, FillTheRecords) {
    const ParsedCase& c = GetParam();
    // Adds the command line to each failure up to the end of the test, including those reported
    // inside the helpers.
    SCOPED_TRACE(joined("zor", c.tokens));
    // The tree is built anew for each case and is a named, non-const object, so whatever the
    // parser does to it cannot reach another case.
    cmdline::Command root = zor::root_command();
    auto parsed = cmdline::parse_args(root, c.tokens);
    // `FAIL` returns from the test, so the `std::get` on the next statement is not reached with an
    // error, where it would throw. The rendered message says why the line was refused.
    if (const auto* error = std::get_if<cmdline::Error>(&parsed))
        FAIL() << cmdline::render_error_message(*error);
    auto outcome = zor::extract_cli(std::get<ParseResult>(std::move(parsed)));
    if (const auto* error = std::get_if<cmdline::Error>(&outcome))
        FAIL() << error->message.value_or("error");
    // A stop is an outcome separate from an error and carries a report instead of a message, so it
    // needs its own check before the `Cli` is taken out.
    if (const auto* stop = std::get_if<cmdline::InternalStop>(&outcome)) FAIL() << stop->report;
    const zor::Cli& cli = std::get<zor::Cli>(outcome);
    expect_fields(cli.global, c.global);
    expect_chosen(cli.command, c.command);
}

// Appends one token to a repeated list, which an initializer list cannot express: 300 times `-v`
// and then `lock`.
Names with_last(Names tokens, std::string_view last) {
    tokens.push_back(last);
    return tokens;
}

// Global options in front of, behind and around a subcommand. Nearly all the cases choose a
// command whose record stays at its defaults, so what varies is the global record.
std::vector<ParsedCase> global_option_cases() {
    // `Chosen` values can be copied, so cases that differ only in their global options share these
    // two.
    const Chosen lock = chosen({"lock"}, zor::LockArgs{});
    const Chosen verdict_list = chosen({"verdict", "list"}, zor::VerdictList{});
    // Counts are added up within a level but not across levels: `-vvv` gives 3, while one `-v` at
    // each of three levels gives 1. The counter stops at 255, so 300 flags neither wrap around nor
    // fail. Numbers are read as decimal, with an optional plus sign and leading zeros, up to
    // 18446744073709551615, the largest value of 64 bits.
    return {
        {"two_verbose_then_lock_check",
         {"-v", "-v", "lock", "--check"},
         {.verbose = 2},
         chosen({"lock"}, zor::LockArgs{.check = true})},
        // A value given after the subcommand is shared with the root.
        {"verbose_after_the_subcommand", {"lock", "-v"}, {.verbose = 1}, lock},
        {"verbose_cluster", {"-vvv", "lock"}, {.verbose = 3}, lock},
        {"verbose_saturates", with_last(Names(300, "-v"), "lock"), {.verbose = 255}, lock},
        // Of one source, the deepest level's count wins.
        {"verbose_at_every_level",
         {"-v", "verdict", "-v", "list", "-v"},
         {.verbose = 1},
         verdict_list},
        {"verbose_at_the_root", {"-vv", "verdict", "list"}, {.verbose = 2}, verdict_list},
        {"deeper_jobs_wins", {"-j", "2", "lock", "-j", "3"}, {.jobs = 3}, lock},
        {"jobs_with_plus", {"-j", "+8", "lock"}, {.jobs = 8}, lock},
        {"jobs_with_zeros", {"-j", "007", "lock"}, {.jobs = 7}, lock},
        {"jobs_largest",
         {"--jobs=18446744073709551615", "lock"},
         {.jobs = 18446744073709551615u},
         lock},
        {"paths_and_flags",
         {"-C", "somewhere", "-c", "pyproject.toml", "--offline", "--json", "-q", "lock"},
         {.project_dir = Path("somewhere"),
          .config = Path("pyproject.toml"),
          .offline = true,
          .json = true,
          .quiet = true},
         lock},
        // Given at different levels, the two conflicting flags both hold.
        {"conflicting_flags_at_two_levels",
         {"--fresh", "lock", "--offline"},
         {.offline = true, .fresh = true},
         lock},
        {"json_after_a_nested_subcommand",
         {"verdict", "add", "42", "--kind", "declined", "--reason", "x", "--json"},
         {.json = true},
         chosen({"verdict", "add"},
                zor::VerdictAdd{.id = "42", .kind = zor::VerdictKind::declined, .reason = "x"})},
        {"no_global_option", {"doctor"}, {}, chosen({"doctor"}, zor::Doctor{})},
        // Every field is given in some case and lands in the member of its
        // own name, which no declaration check can see.
        {"no_refresh_and_refresh_index",
         {"--no-refresh", "--refresh-index", "lock"},
         {.no_refresh = true, .refresh_index = true},
         lock},
    };
}

// The first argument is the prefix of the test names, as in
// GlobalOptions/RealParses.FillTheRecords/verbose_cluster, which can be used as a filter to run a
// single case.
INSTANTIATE_TEST_SUITE_P(GlobalOptions, RealParses, ::testing::ValuesIn(global_option_cases()),
                         ByLabel{});

// Commands directly below the root, whose path has one name. The alias `track` is expected under
// the path `status`, since the parse reports the command's own name.
std::vector<ParsedCase> single_level_cases() {
    using zor::DashboardFormat;
    // Where an argument has a default, the expected record names the value: `import` without a
    // file reads "repos.yaml", and `dashboard` without a format is a table. In `dashboard_tui` the
    // `--json` after the subcommand is expected in the global record and not in the dashboard's.
    return {
        {"aggregate",
         {"aggregate", "--keep-conflicts"},
         {},
         chosen({"aggregate"}, zor::AggregateArgs{.keep_conflicts = true})},
        {"aggregate_fetch_only",
         {"aggregate", "--fetch-only"},
         {},
         chosen({"aggregate"}, zor::AggregateArgs{.fetch_only = true})},
        {"lock_update", {"lock", "--update"}, {}, chosen({"lock"}, zor::LockArgs{.update = true})},
        {"lock_check_auto_update",
         {"lock", "--check", "--auto-update"},
         {},
         chosen({"lock"}, zor::LockArgs{.check = true, .auto_update = true})},
        {"vendor",
         {"vendor", "--requirements"},
         {},
         chosen({"vendor"}, zor::VendorArgs{.requirements = true})},
        {"build", {"build", "--sbom"}, {}, chosen({"build"}, zor::BuildArgs{.sbom = true})},
        {"build_publish",
         {"build", "--publish"},
         {},
         chosen({"build"}, zor::BuildArgs{.publish = true})},
        {"verify",
         {"verify", "--installed"},
         {},
         chosen({"verify"}, zor::VerifyArgs{.installed = true})},
        {"verify_vendored_requirements",
         {"verify", "--vendored", "--requirements"},
         {},
         chosen({"verify"}, zor::VerifyArgs{.vendored = true, .requirements = true})},
        {"dev", {"dev"}, {}, chosen({"dev"}, zor::DevArgs{})},
        {"dev_restore",
         {"dev", "--restore", "sale"},
         {},
         chosen({"dev"}, zor::DevArgs{.package = "sale", .restore = true})},
        // `add` and `drop` fill the same record, each at its own place.
        {"add",
         {"add", "OCA/sale-workflow#1234"},
         {},
         chosen({"add"}, zor::SpecArgs{"OCA/sale-workflow#1234"})},
        {"drop",
         {"drop", "odoo-addon-contract"},
         {},
         chosen({"drop"}, zor::SpecArgs{"odoo-addon-contract"})},
        {"import", {"import"}, {}, chosen({"import"}, zor::ImportArgs{.file = Path("repos.yaml")})},
        {"import_write",
         {"import", "other.yaml", "--write"},
         {},
         chosen({"import"}, zor::ImportArgs{.file = Path("other.yaml"), .write = true})},
        {"export", {"export"}, {}, chosen({"export"}, zor::Export{})},
        {"dashboard",
         {"dashboard"},
         {},
         chosen({"dashboard"}, zor::DashboardArgs{.format = DashboardFormat::table})},
        {"dashboard_tui",
         {"dashboard", "--json", "--format", "tui", "--env", "prod"},
         {.json = true},
         chosen({"dashboard"}, zor::DashboardArgs{.format = DashboardFormat::tui, .env = "prod"})},
        {"dashboard_markdown",
         {"dashboard", "--format", "markdown"},
         {},
         chosen({"dashboard"}, zor::DashboardArgs{.format = DashboardFormat::markdown})},
        {"status", {"status"}, {}, chosen({"status"}, zor::Status{})},
        {"status_by_its_alias", {"track"}, {}, chosen({"status"}, zor::Status{})},
        {"suggest",
         {"suggest", "--show-muted"},
         {},
         chosen({"suggest"}, zor::SuggestArgs{.show_muted = true})},
        {"check_deps", {"check-deps"}, {}, chosen({"check-deps"}, zor::CheckDeps{})},
        {"sniff", {"sniff"}, {}, chosen({"sniff"}, zor::Sniff{})},
        {"stats", {"stats"}, {}, chosen({"stats"}, zor::Stats{})},
        {"upgrade",
         {"upgrade", "--target", "19.0"},
         {},
         chosen({"upgrade"}, zor::UpgradeArgs{.target = "19.0"})},
        {"sync", {"sync"}, {}, chosen({"sync"}, zor::Sync{})},
        {"lint", {"lint"}, {}, chosen({"lint"}, zor::LintArgs{})},
        {"lint_paths",
         {"lint", "a", "b"},
         {},
         chosen({"lint"}, zor::LintArgs{.paths = {Path("a"), Path("b")}})},
        // Paths keep their bytes: neither decoded nor normalised.
        {"paths_keep_their_bytes",
         {"-C", "\xff", "lint", "\xfe\xff", "./a//b/"},
         {.project_dir = Path("\xff")},
         chosen({"lint"}, zor::LintArgs{.paths = {Path("\xfe\xff"), Path("./a//b/")}})},
        {"completions_zsh",
         {"completions", "zsh"},
         {},
         chosen({"completions"}, zor::CompletionsArgs{.shell = zor::CompletionShell::zsh})},
        {"completions_bash",
         {"completions", "bash"},
         {},
         chosen({"completions"}, zor::CompletionsArgs{.shell = zor::CompletionShell::bash})},
    };
}

INSTANTIATE_TEST_SUITE_P(SingleLevelCommands, RealParses, ::testing::ValuesIn(single_level_cases()),
                         ByLabel{});

std::vector<ParsedCase> promote_cases() {
    // Positional modules are gathered around an option and keep their order: in `a b --from x c`,
    // the option takes only `x`, and the list becomes a, b, c.
    return {
        {"feature",
         {"promote", "--feature", "sales"},
         {},
         chosen({"promote"}, zor::PromoteArgs{.feature = "sales"})},
        {"search_dry_run",
         {"promote", "--search", "invoice", "--dry-run"},
         {},
         chosen({"promote"}, zor::PromoteArgs{.search = "invoice", .dry_run = true})},
        {"modules_around_an_option",
         {"promote", "a", "b", "--from", "x", "c"},
         {},
         chosen({"promote"}, zor::PromoteArgs{.modules = {"a", "b", "c"}, .from = "x"})},
        {"with_code",
         {"promote", "sale_stock", "--from", "staging", "--to", "prod", "--with-code"},
         {},
         chosen(
             {"promote"},
             zor::PromoteArgs{
                 .modules = {"sale_stock"}, .from = "staging", .to = "prod", .with_code = true})},
        {"without_odoo",
         {"promote", "mod", "--no-with-odoo", "--yes"},
         {},
         chosen({"promote"},
                zor::PromoteArgs{.modules = {"mod"}, .no_with_odoo = true, .yes = true})},
    };
}

INSTANTIATE_TEST_SUITE_P(Promote, RealParses, ::testing::ValuesIn(promote_cases()), ByLabel{});

// Commands two levels down, so `find_leaf` has to recurse once to reach the record and the path
// holds two names.
std::vector<ParsedCase> nested_list_cases() {
    // An empty `--reason` is a value like any other here and is kept as the empty text. A repeated
    // `--from` of `port sweep` collects its values in the order given, 16.0 and then 17.0, whereas
    // `port addon` holds a single one.
    return {
        {"verdict_add",
         {"verdict", "add", "42", "--kind", "superseded", "--reason", "dup"},
         {},
         chosen(
             {"verdict", "add"},
             zor::VerdictAdd{.id = "42", .kind = zor::VerdictKind::superseded, .reason = "dup"})},
        {"verdict_add_every_option",
         {"verdict", "add", "7", "--kind", "deferred", "--reason", "", "--scope", "project",
          "--until", "tomorrow"},
         {},
         chosen({"verdict", "add"}, zor::VerdictAdd{.id = "7",
                                                    .kind = zor::VerdictKind::deferred,
                                                    .reason = "",
                                                    .scope = zor::VerdictScope::project,
                                                    .until = "tomorrow"})},
        {"verdict_list", {"verdict", "list"}, {}, chosen({"verdict", "list"}, zor::VerdictList{})},
        {"verdict_show",
         {"verdict", "show", "7"},
         {},
         chosen({"verdict", "show"}, zor::VerdictShow{"7"})},
        {"verdict_revoke",
         {"verdict", "revoke", "8"},
         {},
         chosen({"verdict", "revoke"}, zor::VerdictRevoke{"8"})},
        {"verdict_upstream",
         {"verdict", "upstream", "7", "--public-reason", "fixed", "--open-pr"},
         {},
         chosen({"verdict", "upstream"},
                zor::VerdictUpstream{.id = "7", .public_reason = "fixed", .open_pr = true})},
        {"verdict_sync", {"verdict", "sync"}, {}, chosen({"verdict", "sync"}, zor::VerdictSync{})},
        {"port_pr",
         {"port", "pr", "OCA/contract#1476", "--to", "18.0"},
         {},
         chosen({"port", "pr"}, zor::PortPr{.pr = "OCA/contract#1476", .to = "18.0"})},
        {"port_addon",
         {"port", "addon", "sale", "--from", "16.0", "--to", "17.0"},
         {},
         chosen({"port", "addon"}, zor::PortAddon{.addon = "sale", .from = "16.0", .to = "17.0"})},
        {"port_sweep",
         {"port", "sweep", "--to", "18.0", "--from", "16.0", "--from", "17.0"},
         {},
         chosen({"port", "sweep"}, zor::PortSweep{.to = "18.0", .from = {"16.0", "17.0"}})},
        {"port_sweep_write_blacklist",
         {"port", "sweep", "--to", "18.0", "--from", "16.0", "--write-blacklist"},
         {},
         chosen({"port", "sweep"},
                zor::PortSweep{.to = "18.0", .from = {"16.0"}, .write_blacklist = true})},
        {"env_diff",
         {"env", "diff", "staging", "prod"},
         {},
         chosen({"env", "diff"}, zor::EnvDiff{.a = "staging", .b = "prod"})},
        {"bot_run", {"bot", "run"}, {}, chosen({"bot", "run"}, zor::BotRun{})},
        {"bot_run_apply",
         {"bot", "run", "--apply", "--max-prs", "3"},
         {},
         chosen({"bot", "run"}, zor::BotRun{.apply = true, .max_prs = 3})},
        {"daemon_install",
         {"daemon", "install"},
         {},
         chosen({"daemon", "install"}, zor::DaemonInstall{})},
        {"daemon_status",
         {"daemon", "status"},
         {},
         chosen({"daemon", "status"}, zor::DaemonStatus{})},
        {"cache_gc", {"cache", "gc"}, {}, chosen({"cache", "gc"}, zor::CacheGc{})},
        {"auth_login",
         {"auth", "login", "github.com"},
         {},
         chosen({"auth", "login"}, zor::AuthLogin{"github.com"})},
        {"auth_logout",
         {"auth", "logout", "gitlab.com"},
         {},
         chosen({"auth", "logout"}, zor::AuthLogout{"gitlab.com"})},
        {"auth_status", {"auth", "status"}, {}, chosen({"auth", "status"}, zor::AuthStatus{})},
    };
}

INSTANTIATE_TEST_SUITE_P(NestedLists, RealParses, ::testing::ValuesIn(nested_list_cases()),
                         ByLabel{});

// The drop-in's record with the action, config, jobs and log level given.
repoweave::DropInCli drop_in(repoweave::DropInAction action, std::string config, std::uint64_t jobs,
                             repoweave::DropInLogLevel log_level) {
    // The other fields stay as the record declares them, so with `aggregate`, "repos.yaml", 1 and
    // `info` this equals `drop_in_defaults()`.
    return {
        .action = action, .config = Path(std::move(config)), .jobs = jobs, .log_level = log_level};
}

// The drop-in command shares the ids `config`, `jobs` and `json` with the root, so a value given
// at one level has to show up in both records. That is why these cases check the two records
// against each other's values.
std::vector<ParsedCase> drop_in_cases() {
    using repoweave::DropInAction;
    using repoweave::DropInLogLevel;
    const Names git_aggregate{"git-aggregate"};
    // The two iterators come from separate calls, so the function must give the same range each
    // time for the pair to be valid.
    const Names every_argument(zor_tree::drop_in_line_with_every_argument().begin(),
                               zor_tree::drop_in_line_with_every_argument().end());
    // For the cases where only the config and the jobs count vary. It refers to the local
    // `git_aggregate`, which is fine as it is used only while the table is being built.
    const auto aggregate = [&](std::string config, std::uint64_t jobs) {
        return chosen(git_aggregate, drop_in(DropInAction::aggregate, std::move(config), jobs,
                                             DropInLogLevel::info));
    };
    // The counterpart for the cases that vary the action and the log level, with config and jobs
    // at their defaults.
    const auto at_log_level = [&](DropInAction action, DropInLogLevel log_level) {
        return chosen(git_aggregate, drop_in(action, "repos.yaml", 1, log_level));
    };
    // The expected record for `--json` given at the root: the flag reaches the drop-in's record
    // too, with everything else at its default.
    repoweave::DropInCli json = drop_in_defaults();
    json.json = true;
    // A value that was typed beats a default even when the default is at the deeper level: `-c X
    // git-aggregate` gives X in both records, not "repos.yaml". Between two typed values the
    // deeper one wins, so `-c X git-aggregate -c Y` gives Y in both. A jobs count of 0 is passed
    // on as it is and is not refused.
    return {
        // The drop-in's defaults reach the global options of the same ids.
        {"defaults",
         {"git-aggregate"},
         drop_in_globals(),
         chosen(git_aggregate, drop_in_defaults())},
        {"every_option",
         every_argument,
         {.config = Path("other.yaml"), .jobs = 8, .json = true},
         chosen(git_aggregate, repoweave::DropInCli{.action = DropInAction::show_closed_prs,
                                                    .config = Path("other.yaml"),
                                                    .jobs = 8,
                                                    .dirmatch = "addons/*",
                                                    .push = true,
                                                    .expand_env = true,
                                                    .env_file = Path(".env"),
                                                    .force = true,
                                                    .log_level = DropInLogLevel::error,
                                                    .no_color = true,
                                                    .allow_shell = true,
                                                    .lock = Path("zor.lock"),
                                                    .mergiraf = true,
                                                    .json = true})},
        {"show_all_prs",
         {"git-aggregate", "show-all-prs", "--log-level", "error"},
         drop_in_globals(),
         at_log_level(DropInAction::show_all_prs, DropInLogLevel::error)},
        // The log level folds ASCII case.
        {"log_level_in_capitals",
         {"git-aggregate", "--log-level", "DEBUG"},
         drop_in_globals(),
         at_log_level(DropInAction::aggregate, DropInLogLevel::debug)},
        {"log_level_titled",
         {"git-aggregate", "--log-level", "Warning"},
         drop_in_globals(),
         at_log_level(DropInAction::aggregate, DropInLogLevel::warning)},
        {"jobs_with_plus",
         {"git-aggregate", "-j", "+3"},
         drop_in_globals("repos.yaml", 3),
         aggregate("repos.yaml", 3)},
        {"jobs_zero",
         {"git-aggregate", "-j", "0"},
         drop_in_globals("repos.yaml", 0),
         aggregate("repos.yaml", 0)},
        // A value at either level reaches both records; the deeper one wins.
        {"config_at_the_root",
         {"-c", "X", "git-aggregate"},
         drop_in_globals("X"),
         aggregate("X", 1)},
        {"config_below", {"git-aggregate", "-c", "Y"}, drop_in_globals("Y"), aggregate("Y", 1)},
        {"config_at_both_levels",
         {"-c", "X", "git-aggregate", "-c", "Y"},
         drop_in_globals("Y"),
         aggregate("Y", 1)},
        {"jobs_at_the_root",
         {"-j", "4", "git-aggregate"},
         drop_in_globals("repos.yaml", 4),
         aggregate("repos.yaml", 4)},
        {"jobs_at_both_levels",
         {"-j", "2", "git-aggregate", "-j", "4"},
         drop_in_globals("repos.yaml", 4),
         aggregate("repos.yaml", 4)},
        {"json_at_the_root",
         {"--json", "git-aggregate"},
         {.config = Path("repos.yaml"), .jobs = 1, .json = true},
         chosen(git_aggregate, json)},
        // The other global options are zor's own.
        {"global_options_below",
         {"git-aggregate", "-C", "somewhere", "--offline", "-v", "-v"},
         {.project_dir = Path("somewhere"),
          .config = Path("repos.yaml"),
          .jobs = 1,
          .offline = true,
          .verbose = 2},
         chosen(git_aggregate, drop_in_defaults())},
    };
}

// The label `jobs_with_plus` is also used in the table of global options. The two tests stay apart
// because each instantiation has its own prefix.
INSTANTIATE_TEST_SUITE_P(DropIn, RealParses, ::testing::ValuesIn(drop_in_cases()), ByLabel{});

}  // namespace
