#include "cli/extract.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "cmdline/error.hpp"

namespace zor {

namespace {

using cmdline::ErrorKind;
using cmdline::FieldReader;
using cmdline::ParseResult;

// The failure of one extraction passed on as the failure of the enclosing one.
template <class T, class U>
Extracted<T> failure_of(Extracted<U>&& failed) {
    if (auto* error = std::get_if<cmdline::Error>(&failed)) return std::move(*error);
    return std::get<cmdline::InternalStop>(std::move(failed));
}

template <class T>
bool succeeded(const Extracted<T>& outcome) {
    return outcome.index() == 0;
}

// One entry of a subcommand list: the exact name and how its variant is filled.
template <class List>
struct Choice {
    std::string_view name;
    Extracted<List> (*extract)(ParseResult&);
};

// Alternative `Index` of `List`, its payload filled from the sub-result.
template <class List, std::size_t Index, auto Extract>
Extracted<List> alternative(ParseResult& result) {
    auto payload = Extract(result);
    if (!succeeded(payload)) return failure_of<List>(std::move(payload));
    return Extracted<List>(std::in_place_index<0>, std::in_place_index<Index>,
                           std::move(std::get<0>(payload)));
}

// Alternative `Index` of `List`, which carries nothing.
template <class List, std::size_t Index>
Extracted<List> empty_alternative(ParseResult&) {
    return List(std::in_place_index<Index>);
}

// Moves the chosen subcommand out of the result and fills the variant whose
// name it is exactly (no prefix, no alias). The sub-result, with whatever
// the payload left in it, is dropped on the way out.
template <class List, std::size_t N>
Extracted<List> dispatch(ParseResult& result, const std::array<Choice<List>, N>& choices) {
    const std::unique_ptr<cmdline::SubcommandResult> chosen = cmdline::take_subcommand(result);
    if (!chosen)
        return cmdline::error_from_message(ErrorKind::missing_subcommand,
                                           "a subcommand is required but one was not provided");
    for (const Choice<List>& choice : choices)
        if (choice.name == chosen->name) return choice.extract(chosen->result);
    std::string message = "the subcommand '";
    message += chosen->name;
    message += "' wasn't recognized";
    return cmdline::error_from_message(ErrorKind::invalid_subcommand, std::move(message));
}

// The variants of the nested lists that carry arguments.

Extracted<VerdictAdd> extract_verdict_add(ParseResult& result) {
    FieldReader field(result);
    return field.finish(VerdictAdd{
        .id = field.text("id"),
        .kind = field.choice<VerdictKind>("kind", verdict_kind_list),
        .reason = field.text("reason"),
        .scope = field.optional_choice<VerdictScope>("scope", verdict_scope_list),
        .until = field.optional_text("until"),
    });
}

Extracted<VerdictShow> extract_verdict_show(ParseResult& result) {
    FieldReader field(result);
    return field.finish(VerdictShow{.id = field.text("id")});
}

Extracted<VerdictRevoke> extract_verdict_revoke(ParseResult& result) {
    FieldReader field(result);
    return field.finish(VerdictRevoke{.id = field.text("id")});
}

Extracted<VerdictUpstream> extract_verdict_upstream(ParseResult& result) {
    FieldReader field(result);
    return field.finish(VerdictUpstream{
        .id = field.text("id"),
        .public_reason = field.text("public_reason"),
        .open_pr = field.flag("open_pr"),
    });
}

Extracted<PortPr> extract_port_pr(ParseResult& result) {
    FieldReader field(result);
    return field.finish(PortPr{
        .pr = field.text("pr"),
        .to = field.text("to"),
        .open_pr = field.flag("open_pr"),
    });
}

Extracted<PortAddon> extract_port_addon(ParseResult& result) {
    FieldReader field(result);
    return field.finish(PortAddon{
        .addon = field.text("addon"),
        .from = field.text("from"),
        .to = field.text("to"),
    });
}

Extracted<PortSweep> extract_port_sweep(ParseResult& result) {
    FieldReader field(result);
    return field.finish(PortSweep{
        .to = field.text("to"),
        .from = field.texts("from"),
        .write_blacklist = field.flag("write_blacklist"),
    });
}

Extracted<EnvDiff> extract_env_diff(ParseResult& result) {
    FieldReader field(result);
    return field.finish(EnvDiff{.a = field.text("a"), .b = field.text("b")});
}

Extracted<BotRun> extract_bot_run(ParseResult& result) {
    FieldReader field(result);
    return field.finish(BotRun{
        .apply = field.flag("apply"),
        .max_prs = field.optional_unsigned_integer("max_prs"),
    });
}

Extracted<AuthLogin> extract_auth_login(ParseResult& result) {
    FieldReader field(result);
    return field.finish(AuthLogin{.host = field.text("host")});
}

Extracted<AuthLogout> extract_auth_logout(ParseResult& result) {
    FieldReader field(result);
    return field.finish(AuthLogout{.host = field.text("host")});
}

// The subcommand lists, in declaration order.

constexpr std::array<Choice<VerdictCommands>, 6> verdict_choices{{
    {"add", alternative<VerdictCommands, 0, extract_verdict_add>},
    {"list", empty_alternative<VerdictCommands, 1>},
    {"show", alternative<VerdictCommands, 2, extract_verdict_show>},
    {"revoke", alternative<VerdictCommands, 3, extract_verdict_revoke>},
    {"upstream", alternative<VerdictCommands, 4, extract_verdict_upstream>},
    {"sync", empty_alternative<VerdictCommands, 5>},
}};

constexpr std::array<Choice<PortCommands>, 3> port_choices{{
    {"pr", alternative<PortCommands, 0, extract_port_pr>},
    {"addon", alternative<PortCommands, 1, extract_port_addon>},
    {"sweep", alternative<PortCommands, 2, extract_port_sweep>},
}};

constexpr std::array<Choice<EnvCommands>, 1> env_choices{{
    {"diff", alternative<EnvCommands, 0, extract_env_diff>},
}};

constexpr std::array<Choice<BotCommands>, 1> bot_choices{{
    {"run", alternative<BotCommands, 0, extract_bot_run>},
}};

constexpr std::array<Choice<DaemonCommands>, 4> daemon_choices{{
    {"install", empty_alternative<DaemonCommands, 0>},
    {"uninstall", empty_alternative<DaemonCommands, 1>},
    {"run", empty_alternative<DaemonCommands, 2>},
    {"status", empty_alternative<DaemonCommands, 3>},
}};

constexpr std::array<Choice<CacheCommands>, 2> cache_choices{{
    {"info", empty_alternative<CacheCommands, 0>},
    {"gc", empty_alternative<CacheCommands, 1>},
}};

constexpr std::array<Choice<AuthCommands>, 3> auth_choices{{
    {"login", alternative<AuthCommands, 0, extract_auth_login>},
    {"logout", alternative<AuthCommands, 1, extract_auth_logout>},
    {"status", empty_alternative<AuthCommands, 2>},
}};

constexpr std::array<Choice<Commands>, 30> command_choices{{
    {"aggregate", alternative<Commands, 0, extract_aggregate_args>},
    {"lock", alternative<Commands, 1, extract_lock_args>},
    {"vendor", alternative<Commands, 2, extract_vendor_args>},
    {"build", alternative<Commands, 3, extract_build_args>},
    {"verify", alternative<Commands, 4, extract_verify_args>},
    {"dev", alternative<Commands, 5, extract_dev_args>},
    {"add", alternative<Commands, 6, extract_spec_args>},
    {"drop", alternative<Commands, 7, extract_spec_args>},
    {"import", alternative<Commands, 8, extract_import_args>},
    {"export", empty_alternative<Commands, 9>},
    {"git-aggregate", alternative<Commands, 10, repoweave::extract_drop_in_cli>},
    {"dashboard", alternative<Commands, 11, extract_dashboard_args>},
    {"status", empty_alternative<Commands, 12>},
    {"suggest", alternative<Commands, 13, extract_suggest_args>},
    {"verdict", alternative<Commands, 14, extract_verdict_commands>},
    {"check-deps", empty_alternative<Commands, 15>},
    {"sniff", empty_alternative<Commands, 16>},
    {"stats", empty_alternative<Commands, 17>},
    {"upgrade", alternative<Commands, 18, extract_upgrade_args>},
    {"port", alternative<Commands, 19, extract_port_commands>},
    {"promote", alternative<Commands, 20, extract_promote_args>},
    {"env", alternative<Commands, 21, extract_env_commands>},
    {"bot", alternative<Commands, 22, extract_bot_commands>},
    {"sync", empty_alternative<Commands, 23>},
    {"daemon", alternative<Commands, 24, extract_daemon_commands>},
    {"cache", alternative<Commands, 25, extract_cache_commands>},
    {"lint", alternative<Commands, 26, extract_lint_args>},
    {"doctor", empty_alternative<Commands, 27>},
    {"auth", alternative<Commands, 28, extract_auth_commands>},
    {"completions", alternative<Commands, 29, extract_completions_args>},
}};

}  // namespace

Extracted<Cli> extract_cli(ParseResult&& result) {
    Extracted<GlobalArgs> global = extract_global_args(result);
    if (!succeeded(global)) return failure_of<Cli>(std::move(global));
    Extracted<Commands> command = extract_commands(result);
    if (!succeeded(command)) return failure_of<Cli>(std::move(command));
    return Cli{std::get<0>(std::move(global)), std::get<0>(std::move(command))};
}

Extracted<GlobalArgs> extract_global_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(GlobalArgs{
        .project_dir = field.optional_path("project_dir"),
        .config = field.optional_path("config"),
        .jobs = field.optional_unsigned_integer("jobs"),
        .offline = field.flag("offline"),
        .fresh = field.flag("fresh"),
        .no_refresh = field.flag("no_refresh"),
        .refresh_index = field.flag("refresh_index"),
        .json = field.flag("json"),
        .verbose = field.count("verbose"),
        .quiet = field.flag("quiet"),
    });
}

Extracted<Commands> extract_commands(ParseResult& result) {
    return dispatch(result, command_choices);
}

Extracted<AggregateArgs> extract_aggregate_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(AggregateArgs{
        .fetch_only = field.flag("fetch_only"),
        .keep_conflicts = field.flag("keep_conflicts"),
    });
}

Extracted<LockArgs> extract_lock_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(LockArgs{
        .check = field.flag("check"),
        .update = field.flag("update"),
        .auto_update = field.flag("auto_update"),
    });
}

Extracted<VendorArgs> extract_vendor_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(VendorArgs{.requirements = field.flag("requirements")});
}

Extracted<BuildArgs> extract_build_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(BuildArgs{.publish = field.flag("publish"), .sbom = field.flag("sbom")});
}

Extracted<VerifyArgs> extract_verify_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(VerifyArgs{
        .vendored = field.flag("vendored"),
        .installed = field.flag("installed"),
        .requirements = field.flag("requirements"),
    });
}

Extracted<DevArgs> extract_dev_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(
        DevArgs{.package = field.optional_text("package"), .restore = field.flag("restore")});
}

Extracted<SpecArgs> extract_spec_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(SpecArgs{.spec = field.text("spec")});
}

Extracted<ImportArgs> extract_import_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(ImportArgs{.file = field.path("file"), .write = field.flag("write")});
}

Extracted<DashboardArgs> extract_dashboard_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(DashboardArgs{
        .format = field.choice<DashboardFormat>("format", dashboard_format_list),
        .env = field.optional_text("env"),
    });
}

Extracted<SuggestArgs> extract_suggest_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(
        SuggestArgs{.env = field.optional_text("env"), .show_muted = field.flag("show_muted")});
}

Extracted<UpgradeArgs> extract_upgrade_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(UpgradeArgs{.target = field.text("target")});
}

Extracted<PromoteArgs> extract_promote_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(PromoteArgs{
        .modules = field.texts("modules"),
        .feature = field.optional_text("feature"),
        .search = field.optional_text("search"),
        .from = field.optional_text("from"),
        .to = field.optional_text("to"),
        .with_code = field.flag("with_code"),
        .no_with_odoo = field.flag("no_with_odoo"),
        .dry_run = field.flag("dry_run"),
        .yes = field.flag("yes"),
    });
}

Extracted<LintArgs> extract_lint_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(LintArgs{.paths = field.paths("paths")});
}

Extracted<CompletionsArgs> extract_completions_args(ParseResult& result) {
    FieldReader field(result);
    return field.finish(
        CompletionsArgs{.shell = field.choice<CompletionShell>("shell", completion_shell_list)});
}

Extracted<VerdictCommands> extract_verdict_commands(ParseResult& result) {
    return dispatch(result, verdict_choices);
}
Extracted<PortCommands> extract_port_commands(ParseResult& result) {
    return dispatch(result, port_choices);
}
Extracted<EnvCommands> extract_env_commands(ParseResult& result) {
    return dispatch(result, env_choices);
}
Extracted<BotCommands> extract_bot_commands(ParseResult& result) {
    return dispatch(result, bot_choices);
}
Extracted<DaemonCommands> extract_daemon_commands(ParseResult& result) {
    return dispatch(result, daemon_choices);
}
Extracted<CacheCommands> extract_cache_commands(ParseResult& result) {
    return dispatch(result, cache_choices);
}
Extracted<AuthCommands> extract_auth_commands(ParseResult& result) {
    return dispatch(result, auth_choices);
}

}  // namespace zor
