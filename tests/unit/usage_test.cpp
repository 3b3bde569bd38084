// Usage lines, argument forms and version texts.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/root.hpp"
#include "cmdline/build.hpp"
#include "cmdline/command.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/usage.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::Required;
using cmdline::Setting;
using cmdline::Settings;
using cmdline::ValueRange;

Arg option(cmdline::Text id, cmdline::Text long_name, cmdline::Text value_name) {
    Arg arg;
    arg.id = id;
    arg.long_name = long_name;
    arg.value_name = value_name;
    arg.help = "an option";
    return arg;
}

Arg flag(cmdline::Text id, cmdline::Text long_name) {
    Arg arg = option(id, long_name, "");
    arg.action = Action::set_true;
    return arg;
}

Arg positional(cmdline::Text id, cmdline::Text value_name) {
    Arg arg;
    arg.id = id;
    arg.value_name = value_name;
    arg.help = "a positional";
    return arg;
}

Arg with(Arg arg, bool required, std::optional<ValueRange> range = std::nullopt,
         Action action = Action::set) {
    arg.required = required;
    arg.num_values = range;
    arg.action = action;
    return arg;
}

Command built(Command command) {
    cmdline::build_command(command, cmdline::BuildMode::for_parse);
    return command;
}

// ---- Argument forms -------------------------------------------------------------

struct FormCase {
    const char* what;
    Arg arg;
    Required required;
    const char* form;
};

TEST(ArgUsageForm, FollowsNamesRangesAndRequirement) {
    Arg short_only;
    short_only.id = "level";
    short_only.short_name = U'l';
    short_only.value_name = "LEVEL";
    short_only.num_values = ValueRange{1, 1};

    Arg counter = option("verbose", "verbose", "VERBOSE");
    counter.short_name = U'v';
    counter.action = Action::count;
    counter.num_values = ValueRange{0, 0};

    Arg unnamed = positional("target", "");
    unnamed.num_values = ValueRange{1, 1};

    const FormCase cases[] = {
        {"option with a value", with(option("kind", "kind", "KIND"), true, ValueRange{1, 1}),
         Required::as_declared, "--kind <KIND>"},
        {"optional option still uses angle brackets",
         with(option("config", "config", "FILE"), false, ValueRange{1, 1}), Required::no,
         "--config <FILE>"},
        {"flag shows no value",
         with(flag("offline", "offline"), false, ValueRange{0, 0}, Action::set_true),
         Required::as_declared, "--offline"},
        {"counter shows dots", counter, Required::as_declared, "--verbose..."},
        {"short name when there is no long name", short_only, Required::as_declared, "-l <LEVEL>"},
        {"required positional", with(positional("id", "ID"), true, ValueRange{1, 1}),
         Required::as_declared, "<ID>"},
        {"optional positional", with(positional("file", "FILE"), false, ValueRange{1, 1}),
         Required::as_declared, "[FILE]"},
        {"positional forced required", with(positional("file", "FILE"), false, ValueRange{1, 1}),
         Required::yes, "<FILE>"},
        {"positional forced optional", with(positional("id", "ID"), true, ValueRange{1, 1}),
         Required::no, "[ID]"},
        {"unbounded append positional, not required",
         with(positional("modules", "MODULES"), false, ValueRange{1, cmdline::unbounded},
              Action::append),
         Required::as_declared, "[MODULES]..."},
        {"unbounded append positional, required",
         with(positional("modules", "MODULES"), false, ValueRange{1, cmdline::unbounded},
              Action::append),
         Required::yes, "<MODULES>..."},
        {"zero or more values",
         with(positional("subcommand", "COMMAND"), false, ValueRange{0, cmdline::unbounded},
              Action::append),
         Required::yes, "[COMMAND]..."},
        {"append option with one value per occurrence",
         with(option("from", "from", "SERIES"), true, ValueRange{1, 1}, Action::append),
         Required::as_declared, "--from <SERIES>"},
        {"name repeated for the minimum",
         with(option("pair", "pair", "V"), false, ValueRange{2, 2}), Required::as_declared,
         "--pair <V> <V>"},
        {"id stands in for a missing value name", unnamed, Required::yes, "<target>"},
        {"range derived from the action before the build",
         with(option("reason", "reason", "REASON"), false), Required::as_declared,
         "--reason <REASON>"},
    };
    for (const FormCase& c : cases)
        EXPECT_EQ(cmdline::arg_usage_form(c.arg, c.required), c.form) << c.what;
}

TEST(ArgValueSuffix, IsTheFormWithoutTheName) {
    Arg dir = with(option("project_dir", "project-dir", "DIR"), false, ValueRange{1, 1});
    dir.short_name = U'C';
    EXPECT_EQ(cmdline::arg_value_suffix(dir), " <DIR>");
    EXPECT_EQ(cmdline::arg_value_suffix(
                  with(flag("json", "json"), false, ValueRange{0, 0}, Action::set_true)),
              "");
    EXPECT_EQ(cmdline::arg_value_suffix(with(positional("paths", "PATHS"), false,
                                             ValueRange{1, cmdline::unbounded}, Action::append)),
              "[PATHS]...");
}

// ---- Plain usage -------------------------------------------------------------------

TEST(RenderUsage, ShowsUsageNameThenBinNameThenName) {
    Command command("leaf");
    command.add_arg(flag("json", "json"));
    EXPECT_EQ(cmdline::render_usage(command), "leaf [OPTIONS]");
    command.bin_name = "tool leaf-bin";
    EXPECT_EQ(cmdline::render_usage(command), "tool leaf-bin [OPTIONS]");
    command.usage_name = "tool leaf";
    EXPECT_EQ(cmdline::render_usage(command), "tool leaf [OPTIONS]");
    EXPECT_EQ(cmdline::render_usage(command, {}, nullptr, true), "Usage: tool leaf [OPTIONS]");
}

TEST(RenderUsage, EmptyNameLeavesNoLeadingBlank) {
    Command command("");
    command.add_arg(with(positional("id", "ID"), true));
    EXPECT_EQ(cmdline::render_usage(built(std::move(command))), "<ID>");
}

TEST(RenderUsage, OptionsPlaceholderNeedsAnOptionalNamedArgument) {
    // Only the built-in flags: no "[OPTIONS]".
    Command only_builtins("bare");
    only_builtins.version = "1.0";
    EXPECT_EQ(cmdline::render_usage(built(std::move(only_builtins))), "bare");

    // A required option is shown by itself, not as "[OPTIONS]".
    Command required_only("req");
    required_only.add_arg(with(option("target", "target", "SERIES"), true));
    EXPECT_EQ(cmdline::render_usage(built(std::move(required_only))), "req --target <SERIES>");

    // A hidden option does not count either.
    Command hidden_only("hid");
    Arg secret = flag("secret", "secret");
    secret.hidden = true;
    hidden_only.add_arg(secret);
    EXPECT_EQ(cmdline::render_usage(built(std::move(hidden_only))), "hid");
}

TEST(RenderUsage, RequiredOptionsComeAfterWhatTheyRequire) {
    static constexpr cmdline::Text needs_base[] = {"base"};
    static constexpr cmdline::Text needs_head[] = {"head"};
    Command command("chain");
    Arg head = option("head", "head", "H");
    head.requirements = needs_base;
    head.required = true;
    Arg tail = option("tail", "tail", "T");
    tail.requirements = needs_head;
    tail.required = true;
    command.add_arg(tail);
    command.add_arg(head);
    command.add_arg(option("base", "base", "B"));
    EXPECT_EQ(cmdline::render_usage(built(std::move(command))),
              "chain [OPTIONS] --base <B> --head <H> --tail <T>");
}

TEST(RenderUsage, RequirementCycleEnds) {
    static constexpr cmdline::Text needs_b[] = {"b"};
    static constexpr cmdline::Text needs_a[] = {"a"};
    Command command("loop");
    Arg a = option("a", "aa", "A");
    a.requirements = needs_b;
    a.required = true;
    Arg b = option("b", "bb", "B");
    b.requirements = needs_a;
    command.add_arg(a);
    command.add_arg(b);
    EXPECT_EQ(cmdline::render_usage(built(std::move(command))), "loop [OPTIONS] --bb <B> --aa <A>");
}

TEST(RenderUsage, PositionalsByPositionRequiredByTheList) {
    Command command("pair");
    command.add_arg(with(positional("a", "A"), true));
    command.add_arg(with(positional("b", "B"), false));
    command = built(std::move(command));
    EXPECT_EQ(cmdline::render_usage(command), "pair <A> [B]");

    // A required set passed by validation decides which positionals count.
    const std::vector<std::string_view> only_b = {"b"};
    EXPECT_EQ(cmdline::render_usage(command, {}, &only_b), "pair [A] <B>");

    // The position, not the argument order, decides the place.
    command.args[0].position = 2;
    command.args[1].position = 1;
    EXPECT_EQ(cmdline::render_usage(command), "pair [B] <A>");
}

TEST(RenderUsage, SubcommandPlaceholder) {
    Command required("req");
    required.add_settings(Settings{}.add(Setting::subcommand_required));
    required.add_subcommand(Command("one"));
    EXPECT_EQ(cmdline::render_usage(built(std::move(required))), "req <COMMAND>");

    Command optional("opt");
    optional.add_subcommand(Command("one"));
    EXPECT_EQ(cmdline::render_usage(built(std::move(optional))), "opt [COMMAND]");

    // A hidden subcommand and the automatic `help` do not call for a placeholder.
    Command hidden_only("hid");
    Command secret("secret");
    secret.hidden = true;
    hidden_only.add_subcommand(std::move(secret));
    EXPECT_EQ(cmdline::render_usage(built(std::move(hidden_only))), "hid");
}

// ---- In-context usage -----------------------------------------------------------

TEST(RenderUsage, InContextListsUsedArgumentsAsRequired) {
    Command command("ctx");
    command.add_arg(with(positional("file", "FILE"), false));
    command.add_arg(with(option("name", "name", "NAME"), true));
    command.add_arg(flag("check", "check"));
    command.add_arg(option("level", "level", "LEVEL"));
    command = built(std::move(command));

    const std::string_view used[] = {"level", "name", "check", "file"};
    EXPECT_EQ(cmdline::render_usage(command, used),
              "ctx --name <NAME> --level <LEVEL> --check <FILE>");
    EXPECT_EQ(cmdline::render_usage(command, used, nullptr, true),
              "Usage: ctx --name <NAME> --level <LEVEL> --check <FILE>");

    const std::string_view flag_only[] = {"check"};
    EXPECT_EQ(cmdline::render_usage(command, flag_only), "ctx --name <NAME> --check [FILE]");
}

TEST(RenderUsage, InContextKeepsTheRequiredSubcommandPlaceholder) {
    Command command("ctx");
    command.add_settings(Settings{}.add(Setting::subcommand_required));
    command.add_arg(flag("json", "json"));
    command.add_subcommand(Command("one"));
    command = built(std::move(command));
    const std::string_view used[] = {"json"};
    EXPECT_EQ(cmdline::render_usage(command, used), "ctx --json <COMMAND>");
}

// ---- Required-usage list ------------------------------------------------------------

TEST(RequiredUsageList, OptionsFirstThenPositionalsAndGivenOnesLeftOut) {
    Command command("list");
    command.add_arg(with(positional("id", "ID"), true));
    command.add_arg(with(option("kind", "kind", "KIND"), true));
    command.add_arg(with(option("reason", "reason", "REASON"), true));
    command.add_arg(option("scope", "scope", "SCOPE"));
    command = built(std::move(command));

    EXPECT_EQ(cmdline::required_usage_list(command, {}, nullptr, nullptr),
              (std::vector<std::string>{"--kind <KIND>", "--reason <REASON>", "<ID>"}));

    const std::string_view extra[] = {"scope", "kind"};
    EXPECT_EQ(cmdline::required_usage_list(command, extra, nullptr, nullptr),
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
    EXPECT_EQ(cmdline::required_usage_list(command, {}, nullptr, &result),
              (std::vector<std::string>{"--reason <REASON>", "<ID>"}));
}

// ---- Version text ---------------------------------------------------------------------

TEST(VersionText, DisplayNameElseName) {
    Command command("zor");
    command.version = "0.0.1";
    EXPECT_EQ(cmdline::version_text(command), "zor 0.0.1\n");
    command.bin_name = "zz";
    EXPECT_EQ(cmdline::version_text(command), "zor 0.0.1\n");
    command.display_name = "zor-verdict-add";
    EXPECT_EQ(cmdline::version_text(command), "zor-verdict-add 0.0.1\n");
}

// ---- The zor tree -----------------------------------------------------------------------

// The root as the entry function builds it for a program started as `bin`,
// with the subcommands on `path` entered the way the parser enters them.
struct Reached {
    Command root;
    Command* command = nullptr;
};

Reached reach(std::initializer_list<std::string_view> path,
              std::optional<std::string> bin = std::string{"zor"}) {
    Reached reached{zor::root_command()};
    reached.root.bin_name = std::move(bin);
    cmdline::build_command(reached.root, cmdline::BuildMode::for_parse);
    reached.command = &reached.root;
    for (std::string_view name : path) {
        reached.command = cmdline::build_subcommand(*reached.command, name);
        if (!reached.command) break;
    }
    return reached;
}

// A command on a path and the text expected of it.
struct TreeCase {
    std::initializer_list<std::string_view> path;
    const char* expected;
};

TEST(ZorUsage, HelpPageUsageLines) {
    const TreeCase cases[] = {
        {{}, "Usage: zor [OPTIONS] <COMMAND>"},
        {{"verdict", "add"},
         "Usage: zor verdict add [OPTIONS] --kind <KIND> --reason <REASON> <ID>"},
        {{"promote"}, "Usage: zor promote [OPTIONS] [MODULES]..."},
        {{"verdict"}, "Usage: zor verdict [OPTIONS] <COMMAND>"},
        {{"upgrade"}, "Usage: zor upgrade [OPTIONS] --target <SERIES>"},
        {{"port", "addon"},
         "Usage: zor port addon [OPTIONS] --from <SERIES> --to <SERIES> <ADDON>"},
        {{"port", "sweep"}, "Usage: zor port sweep [OPTIONS] --to <SERIES> --from <SERIES>"},
        {{"env", "diff"}, "Usage: zor env diff [OPTIONS] <A> <B>"},
        {{"lint"}, "Usage: zor lint [OPTIONS] [PATHS]..."},
        {{"import"}, "Usage: zor import [OPTIONS] [FILE]"},
        {{"git-aggregate"}, "Usage: zor git-aggregate [OPTIONS] [ACTION]"},
        {{"completions"}, "Usage: zor completions [OPTIONS] <SHELL>"},
        {{"lock"}, "Usage: zor lock [OPTIONS]"},
        {{"help"}, "Usage: zor help [COMMAND]..."},
        // `zor track -h`: the parser enters `status` under its own name.
        {{"status"}, "Usage: zor status [OPTIONS]"},
    };
    for (const TreeCase& c : cases) {
        Reached reached = reach(c.path);
        ASSERT_NE(reached.command, nullptr) << c.expected;
        EXPECT_EQ(cmdline::render_usage(*reached.command, {}, nullptr, true), c.expected);
    }
}

TEST(ZorUsage, InContextUsagesOfValidationErrors) {
    {
        // `zor verdict add 42 --kind superseded`: given id and kind, then the missing reason.
        Reached reached = reach({"verdict", "add"});
        const std::string_view used[] = {"id", "kind", "reason"};
        EXPECT_EQ(cmdline::render_usage(*reached.command, used, nullptr, true),
                  "Usage: zor verdict add --kind <KIND> --reason <REASON> <ID>");
    }
    {
        // `zor promote`: the missing modules are passed among the used arguments.
        Reached reached = reach({"promote"});
        const std::string_view used[] = {"modules"};
        const std::vector<std::string_view> required_set;
        EXPECT_EQ(cmdline::render_usage(*reached.command, used, &required_set, true),
                  "Usage: zor promote <MODULES>...");
    }
    {
        // `zor dev --restore`: package becomes required through restore.
        Reached reached = reach({"dev"});
        const std::string_view used[] = {"restore", "package"};
        const std::vector<std::string_view> required_set = {"package"};
        EXPECT_EQ(cmdline::render_usage(*reached.command, used, &required_set, true),
                  "Usage: zor dev --restore <PACKAGE>");
    }
}

TEST(ZorUsage, MissingArgumentsOfVerdictAddListOptionsFirst) {
    Reached reached = reach({"verdict", "add"});
    EXPECT_EQ(cmdline::required_usage_list(*reached.command, {}, nullptr, nullptr),
              (std::vector<std::string>{"--kind <KIND>", "--reason <REASON>", "<ID>"}));
}

TEST(ZorUsage, ProgramFileNameHeadsUsagesButNotVersions) {
    Reached root = reach({}, "zz");
    EXPECT_EQ(cmdline::render_usage(root.root, {}, nullptr, true), "Usage: zz [OPTIONS] <COMMAND>");
    EXPECT_EQ(cmdline::version_text(root.root), "zor 0.0.1\n");

    Reached add = reach({"verdict", "add"}, "zz");
    EXPECT_EQ(cmdline::render_usage(*add.command, {}, nullptr, true),
              "Usage: zz verdict add [OPTIONS] --kind <KIND> --reason <REASON> <ID>");

    Reached lock = reach({"lock"}, "zz");
    EXPECT_EQ(cmdline::version_text(*lock.command), "zor-lock 0.0.1\n");
}

TEST(ZorUsage, WithoutProgramNameTheRootShowsItsOwnName) {
    Reached root = reach({}, std::nullopt);
    EXPECT_EQ(cmdline::render_usage(root.root, {}, nullptr, true),
              "Usage: zor [OPTIONS] <COMMAND>");
    Reached lock = reach({"lock"}, std::nullopt);
    EXPECT_EQ(cmdline::render_usage(*lock.command, {}, nullptr, true), "Usage: lock [OPTIONS]");
}

TEST(ZorVersion, SubcommandsJoinTheirNamesWithDashes) {
    const TreeCase cases[] = {
        {{"verdict", "add"}, "zor-verdict-add 0.0.1\n"},
        {{"status"}, "zor-status 0.0.1\n"},
        {{"git-aggregate"}, "zor-git-aggregate 0.0.1\n"},
    };
    for (const TreeCase& c : cases) {
        Reached reached = reach(c.path);
        ASSERT_NE(reached.command, nullptr) << c.expected;
        EXPECT_EQ(cmdline::version_text(*reached.command), c.expected);
    }
}

}  // namespace
