#include "cli/root.hpp"

#include "cli/commands.hpp"
#include "zor_version.hpp"

namespace zor {

namespace {

// The root requires a subcommand, shows its help when it gets no arguments,
// and passes its version down to every subcommand.
constexpr cmdline::Settings root_settings = cmdline::Settings{}
                                                .add(cmdline::Setting::subcommand_required)
                                                .add(cmdline::Setting::help_on_no_arguments)
                                                .add(cmdline::Setting::pass_version_down);
constexpr cmdline::Settings root_global_settings =
    cmdline::Settings{}.add(cmdline::Setting::pass_version_down);

// `Cli` holds no argument of its own (its fields are the global options and
// the subcommand), so its group has no members.
constexpr cmdline::ArgGroup root_groups[] = {{"Cli", {}}, cmdline::record_group<GlobalArgs>};

}  // namespace

constexpr cmdline::CommandDecl root_declaration{
    .name = "zor",
    .about = "Tarn-native workspace manager for Odoo projects",
    .long_about =
        "Tarn-native workspace manager for Odoo projects.\n"
        "\n"
        "Aggregates pull requests, locks and vaults every commit, ports fixes across "
        "Odoo series and promotes exact pins between environments, with "
        "pyproject.toml [tool.zor] as the single source of truth.",
    .version = project_version,
    .settings = root_settings,
    .global_settings = root_global_settings,
    .groups = root_groups,
    .args = cmdline::record_args<GlobalArgs>,
    .subcommands = cmdline::declarations_of<subcommand_table>,
};

cmdline::Command root_command() { return cmdline::Command(root_declaration); }

}  // namespace zor
