/*
 * Declares the `login`, `logout` and `status` subcommands on a command that is passed in by value
 * and handed back. The first two differ only in their texts and group, so one helper builds both;
 * `status` takes no arguments of its own.
 */
#include "cli/auth_commands.hpp"

#include "cmdline/arg_forms.hpp"

namespace zor {

using namespace cmdline::arg_forms;

namespace {

// These are ids and must match the id that `host_command` gives its positional. They are passed on
// as a span, which owns nothing, so the arrays have static storage.
constexpr cmdline::Text login_members[] = {"host"};
constexpr cmdline::Text logout_members[] = {"host"};

// A command with one required positional `host` and its group.
cmdline::Command host_command(cmdline::Text name, cmdline::Text group_id,
                              std::span<const cmdline::Text> members, cmdline::Text host_help,
                              cmdline::Text about) {
    cmdline::Command command(name);
    command.add_group(record_group(group_id, members));
    command.add_arg(required(positional_arg("host", "HOST", cmdline::ValueKind::text, host_help)));
    command.set_about(about);
    return command;
}

}  // namespace

cmdline::Command add_auth_commands(cmdline::Command command) {
    command.add_subcommand(host_command("login", "Login", login_members,
                                        "Forge host, for example `github.com`",
                                        "Store a token for a forge host"));
    command.add_subcommand(host_command("logout", "Logout", logout_members, "Forge host",
                                        "Remove the token for a forge host"));
    command.add_subcommand(plain_command("status", "Show which token source is used per host"));
    command.set_about("`zor auth` subcommands");
    return command;
}

}  // namespace zor
