// Usage lines, argument forms and version texts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/usage.hpp"
#include "fixture.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::Required;
using cmdline::Setting;
using cmdline::Settings;
using fixture::built;
using fixture::command;

// An option `--{id} <{value_name}>` and a positional `<{value_name}>`: the
// fixture's forms with the value names that the cases show.
fixture::ArgSpec option(cmdline::Text id, cmdline::Text value_name) {
    // The id also gives the long name, as in `--kind <KIND>` from the id `kind`; a case whose two
    // names differ sets the long name itself with `with_long`.
    return fixture::option(id).with_value_name(value_name);
}
fixture::ArgSpec positional(cmdline::Text id, cmdline::Text value_name) {
    return fixture::positional(id).with_value_name(value_name);
}

// ---- Argument forms -------------------------------------------------------------

struct FormCase {
    // Printed only when a row fails, to tell which one it was.
    const char* what;
    Arg arg;
    // With `as_declared` the argument's own required flag picks the brackets; `yes` and `no`
    // overrule it for this one call, so the same `file` positional gives `[FILE]` or `<FILE>`.
    Required required;
    const char* form;
};

// The arguments go in without a build, so the rows set their value ranges by hand, except the last
// two, where the form has to come from the action alone. For a positional, both the requirement
// and the minimum count: with 0 as the minimum the square brackets stay even under
// `Required::yes`. Dots after a value come from an open range, not from `append`, as the `--from
// <SERIES>` row shows; a minimum of 2 writes the value name twice.
TEST(ArgUsageForm, FollowsNamesRangesAndRequirement) {
    const FormCase cases[] = {
        {"option with a value", option("kind", "KIND").as_required().with_values(1, 1),
         Required::as_declared, "--kind <KIND>"},
        {"optional option still uses angle brackets", option("config", "FILE").with_values(1, 1),
         Required::no, "--config <FILE>"},
        {"flag shows no value", fixture::flag("offline").with_values(0, 0), Required::as_declared,
         "--offline"},
        {"counter shows dots", fixture::counter("verbose").with_short('v').with_values(0, 0),
         Required::as_declared, "--verbose..."},
        {"short name when there is no long name",
         option("level", "LEVEL").with_long(cmdline::Text{}).with_short('l').with_values(1, 1),
         Required::as_declared, "-l <LEVEL>"},
        {"required positional", positional("id", "ID").as_required().with_values(1, 1),
         Required::as_declared, "<ID>"},
        {"optional positional", positional("file", "FILE").with_values(1, 1), Required::as_declared,
         "[FILE]"},
        {"positional forced required", positional("file", "FILE").with_values(1, 1), Required::yes,
         "<FILE>"},
        {"positional forced optional", positional("id", "ID").as_required().with_values(1, 1),
         Required::no, "[ID]"},
        {"unbounded append positional, not required",
         positional("modules", "MODULES")
             .with_values(1, cmdline::unbounded)
             .with_action(Action::append),
         Required::as_declared, "[MODULES]..."},
        {"unbounded append positional, required",
         positional("modules", "MODULES")
             .with_values(1, cmdline::unbounded)
             .with_action(Action::append),
         Required::yes, "<MODULES>..."},
        {"zero or more values",
         positional("subcommand", "COMMAND")
             .with_values(0, cmdline::unbounded)
             .with_action(Action::append),
         Required::yes, "[COMMAND]..."},
        {"append option with one value per occurrence",
         option("from", "SERIES").as_required().with_values(1, 1).with_action(Action::append),
         Required::as_declared, "--from <SERIES>"},
        {"name repeated for the minimum", option("pair", "V").with_values(2, 2),
         Required::as_declared, "--pair <V> <V>"},
        {"id stands in for a missing value name",
         positional("target", cmdline::Text{}).with_values(1, 1), Required::yes, "<target>"},
        {"range derived from the action before the build", option("reason", "REASON"),
         Required::as_declared, "--reason <REASON>"},
        {"flag without a range before the build", fixture::flag("json"), Required::as_declared,
         "--json"},
    };
    // A failed row does not stop the loop, so one run reports each form that is off.
    for (const FormCase& c : cases)
        EXPECT_EQ(cmdline::arg_usage_form(c.arg, c.required), c.form) << c.what;
}

// For an option the suffix starts with the blank that parts it from the name, so a caller can
// append it directly to `--project-dir` or `-C`. A flag has nothing to append. A positional has no
// name in its form, so its suffix is the whole form, brackets and dots included.
TEST(ArgValueSuffix, IsTheFormWithoutTheName) {
    EXPECT_EQ(cmdline::arg_value_suffix(option("project_dir", "DIR")
                                            .with_long("project-dir")
                                            .with_short('C')
                                            .with_values(1, 1)),
              " <DIR>");
    EXPECT_EQ(cmdline::arg_value_suffix(fixture::flag("json").with_values(0, 0)), "");
    EXPECT_EQ(cmdline::arg_value_suffix(positional("paths", "PATHS")
                                            .with_values(1, cmdline::unbounded)
                                            .with_action(Action::append)),
              "[PATHS]...");
}

// ---- Plain usage -------------------------------------------------------------------

TEST(RenderUsage, ShowsUsageNameThenBinNameThenName) {
    // The names are set from the weakest to the strongest on one command, each outranking those
    // already there; in another order a later step would show no change. The flag `json` is there
    // to give `[OPTIONS]`, and the command is rendered without being built.
    Command leaf = command("leaf", {fixture::flag("json")});
    EXPECT_EQ(cmdline::render_usage(leaf), "leaf [OPTIONS]");
    leaf.bin_name = "tool leaf-bin";
    EXPECT_EQ(cmdline::render_usage(leaf), "tool leaf-bin [OPTIONS]");
    leaf.usage_name = "tool leaf";
    EXPECT_EQ(cmdline::render_usage(leaf), "tool leaf [OPTIONS]");
    // The last argument puts the title `Usage: ` in front and leaves the rest of the line as it
    // was.
    EXPECT_EQ(cmdline::render_usage(leaf, {}, nullptr, true), "Usage: tool leaf [OPTIONS]");
}

TEST(RenderUsage, EmptyNameLeavesNoLeadingBlank) {
    EXPECT_EQ(cmdline::render_usage(built(command("", {positional("id", "ID").as_required()}))),
              "<ID>");
}

// Each command here has named arguments and still gets no placeholder. The build step adds the
// help and version flags to a command, so counting them would put `[OPTIONS]` on every built one.
TEST(RenderUsage, OptionsPlaceholderNeedsAnOptionalNamedArgument) {
    // Only the built-in flags: no "[OPTIONS]".
    EXPECT_EQ(cmdline::render_usage(built(fixture::with_version(command("bare"), "1.0"))), "bare");

    // A required option is shown by itself, not as "[OPTIONS]".
    EXPECT_EQ(
        cmdline::render_usage(built(command("req", {option("target", "SERIES").as_required()}))),
        "req --target <SERIES>");

    // A hidden option does not count either.
    EXPECT_EQ(cmdline::render_usage(built(command("hid", {fixture::flag("secret").as_hidden()}))),
              "hid");
}

// The options are declared in the reverse of the expected order, so printing them as declared
// would fail. `tail` needs `head`, which needs `base`, and the line is written from the far end:
// base, head, tail. `base` is not required itself but is pulled in by `head`; being declared
// optional, it still calls for `[OPTIONS]`.
TEST(RenderUsage, RequiredOptionsComeAfterWhatTheyRequire) {
    static constexpr cmdline::Text needs_base[] = {"base"};
    static constexpr cmdline::Text needs_head[] = {"head"};
    const Command chain = built(command(
        "chain", {option("tail", "T").requiring(needs_head).as_required(),
                  option("head", "H").requiring(needs_base).as_required(), option("base", "B")}));
    EXPECT_EQ(cmdline::render_usage(chain), "chain [OPTIONS] --base <B> --head <H> --tail <T>");
}

// `a` is required and needs `b`, which needs `a` again. The walk has to stop at an argument it has
// already met, or it would never end. Each option appears once, with `b` ahead of the `a` that
// asked for it.
TEST(RenderUsage, RequirementCycleEnds) {
    static constexpr cmdline::Text needs_b[] = {"b"};
    static constexpr cmdline::Text needs_a[] = {"a"};
    const Command loop =
        built(command("loop", {option("a", "A").with_long("aa").requiring(needs_b).as_required(),
                               option("b", "B").with_long("bb").requiring(needs_a)}));
    EXPECT_EQ(cmdline::render_usage(loop), "loop [OPTIONS] --bb <B> --aa <A>");
}

TEST(RenderUsage, PositionalsByPositionRequiredByTheList) {
    Command pair =
        built(command("pair", {positional("a", "A").as_required(), positional("b", "B")}));
    EXPECT_EQ(cmdline::render_usage(pair), "pair <A> [B]");

    // A required set passed by validation decides which positionals count.
    const std::vector<std::string_view> only_b = {"b"};
    // The set replaces the declared flags and does not add to them: `a` is declared required but
    // turns into `[A]`, while the optional `b` becomes `<B>`.
    EXPECT_EQ(cmdline::render_usage(pair, {}, &only_b), "pair [A] <B>");

    // The position, not the argument order, decides the place.
    pair.args[0].position = 2;
    // The build numbered `a` as 1 and `b` as 2. The swap is made on the built command and must not
    // be followed by another build. The brackets stay with their arguments: `a` is still the
    // required one, now in second place.
    pair.args[1].position = 1;
    EXPECT_EQ(cmdline::render_usage(pair), "pair [B] <A>");
}

TEST(RenderUsage, SubcommandPlaceholder) {
    const Command required = built(fixture::with_settings(
        command("req", {}, {command("one")}), Settings{}.add(Setting::subcommand_required)));
    // The setting chooses the angle brackets; the same kind of command without it gets
    // `[COMMAND]`.
    EXPECT_EQ(cmdline::render_usage(required), "req <COMMAND>");

    EXPECT_EQ(cmdline::render_usage(built(command("opt", {}, {command("one")}))), "opt [COMMAND]");

    // A hidden subcommand and the automatic `help` do not call for a placeholder.
    Command secret = command("secret");
    // Must be set before the next line, because the braces there copy `secret` into the parent's
    // list.
    secret.hidden = true;
    EXPECT_EQ(cmdline::render_usage(built(command("hid", {}, {secret}))), "hid");
}

// ---- In-context usage -----------------------------------------------------------

TEST(RenderUsage, InContextListsUsedArgumentsAsRequired) {
    // The declaration order differs from both the used lists and the expected lines, so each
    // ordering rule shows.
    const Command ctx =
        built(command("ctx", {positional("file", "FILE"), option("name", "NAME").as_required(),
                              fixture::flag("check"), option("level", "LEVEL")}));

    const std::string_view used[] = {"level", "name", "check", "file"};
    // `name` leads because it is required, and is not repeated although it is also in the used
    // list. `level` and `check` follow in the order of that list, not of their declaration. The
    // positional `file` comes last and takes angle brackets because it was used. `[OPTIONS]` is
    // gone.
    EXPECT_EQ(cmdline::render_usage(ctx, used), "ctx --name <NAME> --level <LEVEL> --check <FILE>");
    EXPECT_EQ(cmdline::render_usage(ctx, used, nullptr, true),
              "Usage: ctx --name <NAME> --level <LEVEL> --check <FILE>");

    const std::string_view flag_only[] = {"check"};
    // `name` is shown though it was not used, since the command requires it. The unused optional
    // `level` is dropped without an `[OPTIONS]` in its place, while the unused `file` stays as
    // `[FILE]`.
    EXPECT_EQ(cmdline::render_usage(ctx, flag_only), "ctx --name <NAME> --check [FILE]");
}

TEST(RenderUsage, InContextKeepsTheRequiredSubcommandPlaceholder) {
    const Command ctx =
        built(fixture::with_settings(command("ctx", {fixture::flag("json")}, {command("one")}),
                                     Settings{}.add(Setting::subcommand_required)));
    const std::string_view used[] = {"json"};
    EXPECT_EQ(cmdline::render_usage(ctx, used), "ctx --json <COMMAND>");
}

// ---- Required-usage list ------------------------------------------------------------

TEST(RequiredUsageList, OptionsFirstThenPositionalsAndGivenOnesLeftOut) {
    // `id` is declared first but listed last, as positionals follow the options. `scope` is
    // optional and appears only when a caller names it.
    const Command list = built(
        command("list", {positional("id", "ID").as_required(), option("kind", "KIND").as_required(),
                         option("reason", "REASON").as_required(), option("scope", "SCOPE")}));

    EXPECT_EQ(cmdline::required_usage_list(list, {}, nullptr, nullptr),
              (std::vector<std::string>{"--kind <KIND>", "--reason <REASON>", "<ID>"}));

    const std::string_view extra[] = {"scope", "kind"};
    // `scope` joins the options ahead of the positional. `kind` is required already, so naming it
    // again neither repeats nor moves it.
    EXPECT_EQ(cmdline::required_usage_list(list, extra, nullptr, nullptr),
              (std::vector<std::string>{"--kind <KIND>", "--reason <REASON>", "--scope <SCOPE>",
                                        "<ID>"}));

    cmdline::ParseResult result;
    cmdline::MatchedArg kind;
    kind.id = "kind";
    kind.source = cmdline::Source::command_line;
    result.args.push_back(kind);
    cmdline::MatchedArg id_default;
    id_default.id = "id";
    id_default.source = cmdline::Source::default_value;
    result.args.push_back(id_default);
    // `kind` came from the command line and drops out. `id` has a match too, but one filled in
    // from a default, which does not count as given, so `<ID>` stays in the list.
    EXPECT_EQ(cmdline::required_usage_list(list, {}, nullptr, &result),
              (std::vector<std::string>{"--reason <REASON>", "<ID>"}));
}

// ---- Version text ---------------------------------------------------------------------

TEST(VersionText, DisplayNameElseName) {
    Command tool = fixture::with_version(command("tool"), "0.0.1");
    EXPECT_EQ(cmdline::version_text(tool), "tool 0.0.1\n");
    // Unlike a usage line, the version text ignores the bin name, so the output must not change
    // here; only a display name takes the place of `tool`.
    tool.bin_name = "zz";
    EXPECT_EQ(cmdline::version_text(tool), "tool 0.0.1\n");
    tool.display_name = "tool-verdict-add";
    EXPECT_EQ(cmdline::version_text(tool), "tool-verdict-add 0.0.1\n");
}

}  // namespace
