/*
 * Builds the nested subcommands of `zor verdict`. Where one takes arguments, a private function
 * makes the command, names its argument ids in a group and adds the matching arguments; `list` and
 * `sync` carry only an about text. `add_verdict_commands` collects them under the command it
 * receives and returns it.
 */
#include "cli/verdict_commands.hpp"

#include "cli/value_lists.hpp"
#include "cmdline/arg_forms.hpp"

namespace zor {

using namespace cmdline::arg_forms;

namespace {

constexpr cmdline::Text add_members[] = {"id", "kind", "reason", "scope", "until"};
constexpr cmdline::Text show_members[] = {"id"};
constexpr cmdline::Text revoke_members[] = {"id"};
// Ids keep underscores while long names have hyphens: `public_reason` is given as
// `--public-reason`.
constexpr cmdline::Text upstream_members[] = {"id", "public_reason", "open_pr"};

using cmdline::ValueKind;

// Shared by `show`, `revoke` and `upstream`. `add` declares its own `id`, whose value names a
// suggestion or change instead of a recorded verdict.
cmdline::Arg verdict_id_arg() {
    return required(positional_arg("id", "ID", ValueKind::text, "Verdict id"));
}

cmdline::Command verdict_add() {
    cmdline::Command command("add");
    command.add_group(record_group("Add", add_members));
    command.add_arg(required(positional_arg(
        "id", "ID", ValueKind::text, "Suggestion or change id, as shown by `zor dashboard`")));
    command.add_arg(
        required(list_option_arg("kind", "kind", "KIND", verdict_kind_list, "Kind of verdict")));
    command.add_arg(
        required(option_arg("reason", "reason", "REASON", ValueKind::text, "Why; mandatory")));
    // Not required and given no default: `complete_arg` supplies missing defaults only for flags
    // and counters, so an omitted `--scope` stays distinct from every named scope.
    command.add_arg(list_option_arg("scope", "scope", "SCOPE", verdict_scope_list,
                                    "Scope; the default depends on the kind"));
    command.add_arg(option_arg("until", "until", "DATE", ValueKind::text,
                               "Expiry date (YYYY-MM-DD) for deferred verdicts"));
    command.set_about("Record a verdict or mute");
    return command;
}

cmdline::Command verdict_show() {
    cmdline::Command command("show");
    command.add_group(record_group("Show", show_members));
    command.add_arg(verdict_id_arg());
    command.set_about("Show one verdict");
    return command;
}

cmdline::Command verdict_revoke() {
    cmdline::Command command("revoke");
    command.add_group(record_group("Revoke", revoke_members));
    command.add_arg(verdict_id_arg());
    command.set_about("Revoke a verdict (recorded, never deleted)");
    return command;
}

// `public_reason` is mandatory and separate from the `reason` of `add`, so a proposal needs
// wording of its own.
cmdline::Command verdict_upstream() {
    cmdline::Command command("upstream");
    command.add_group(record_group("Upstream", upstream_members));
    command.add_arg(verdict_id_arg());
    command.add_arg(
        required(option_arg("public_reason", "public-reason", "PUBLIC_REASON", ValueKind::text,
                            "Reason to publish; the private reason never leaves")));
    command.add_arg(flag_arg("open_pr", "open-pr", "OPEN_PR",
                             "Open the pull request on the upstream repository"));
    command.set_about("Propose a verdict upstream as an oca-port blacklist entry");
    return command;
}

}  // namespace

// These go in before the build step appends `help`: `is_automatic_help` recognises that one as the
// last subcommand, so nothing may be added after it.
cmdline::Command add_verdict_commands(cmdline::Command command) {
    command.add_subcommand(verdict_add());
    command.add_subcommand(plain_command("list", "List verdicts and mutes"));
    command.add_subcommand(verdict_show());
    command.add_subcommand(verdict_revoke());
    command.add_subcommand(verdict_upstream());
    command.add_subcommand(plain_command("sync", "Pull and push the private verdict repository"));
    return command;
}

}  // namespace zor
