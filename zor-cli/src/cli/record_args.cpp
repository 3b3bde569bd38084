/*
 * Fills commands with the arguments of one record at a time. Each builder takes a command by
 * value, adds a group named after the record, then the arguments listed in that group, then the
 * about text, and returns the command. The builders share no state and can run in any order.
 * Argument ids tie the parts together, because groups and rules refer to an argument by the text
 * it was created with.
 */
#include "cli/record_args.hpp"

#include "cli/value_lists.hpp"
#include "cmdline/arg_forms.hpp"

namespace zor {

using namespace cmdline::arg_forms;

namespace {

// Each member list repeats the ids its builder adds, in the same order; adding or renaming an
// argument means updating its list as well.
constexpr cmdline::Text aggregate_members[] = {"fetch_only", "keep_conflicts"};
constexpr cmdline::Text vendor_members[] = {"requirements"};
constexpr cmdline::Text build_members[] = {"publish", "sbom"};
constexpr cmdline::Text dev_members[] = {"package", "restore"};
// Not a member list but a rule: the ids that must be given together with `restore`.
constexpr cmdline::Text restore_requirements[] = {"package"};
constexpr cmdline::Text spec_members[] = {"spec"};
constexpr cmdline::Text import_members[] = {"file", "write"};
constexpr cmdline::Text dashboard_members[] = {"format", "env"};
constexpr cmdline::Text suggest_members[] = {"env", "show_muted"};
constexpr cmdline::Text upgrade_members[] = {"target"};
constexpr cmdline::Text lint_members[] = {"paths"};
constexpr cmdline::Text completions_members[] = {"shell"};

using cmdline::ValueKind;

}  // namespace

cmdline::Command add_aggregate_args(cmdline::Command command) {
    command.add_group(record_group("AggregateArgs", aggregate_members));
    // The first text is the id, with an underscore, and the second is the option name, with a
    // hyphen, so the user types `--fetch-only` and the member list says `fetch_only`.
    command.add_arg(flag_arg("fetch_only", "fetch-only", "FETCH_ONLY",
                             "Only fill the cache; do not touch working trees"));
    command.add_arg(flag_arg("keep_conflicts", "keep-conflicts", "KEEP_CONFLICTS",
                             "Keep conflicted working trees for inspection instead of aborting"));
    command.set_about("Arguments of `zor aggregate`");
    return command;
}

cmdline::Command add_vendor_args(cmdline::Command command) {
    command.add_group(record_group("VendorArgs", vendor_members));
    command.add_arg(flag_arg("requirements", "requirements", "REQUIREMENTS",
                             "Also write the platform requirements file"));
    command.set_about("Arguments of `zor vendor`");
    return command;
}

cmdline::Command add_build_args(cmdline::Command command) {
    command.add_group(record_group("BuildArgs", build_members));
    command.add_arg(
        flag_arg("publish", "publish", "PUBLISH", "Publish the built wheels to the private index"));
    command.add_arg(flag_arg("sbom", "sbom", "SBOM", "Emit a CycloneDX SBOM per wheel"));
    command.set_about("Arguments of `zor build`");
    return command;
}

cmdline::Command add_dev_args(cmdline::Command command) {
    command.add_group(record_group("DevArgs", dev_members));
    // Not marked required, so `zor dev` without a package gets through parsing.
    command.add_arg(positional_arg("package", "PACKAGE", ValueKind::text,
                                   "Package to switch to an editable local clone"));
    // `zor dev --restore` alone is refused, because there is no package to restore; `zor dev NAME
    // --restore` passes.
    command.add_arg(requiring(
        flag_arg("restore", "restore", "RESTORE", "Restore the package to its locked version"),
        restore_requirements));
    command.set_about("Arguments of `zor dev`");
    return command;
}

cmdline::Command add_spec_args(cmdline::Command command) {
    command.add_group(record_group("SpecArgs", spec_members));
    // One text argument covers several notations; nothing is taken apart here, so the
    // specification reaches the record as typed.
    command.add_arg(
        required(positional_arg("spec", "SPEC", ValueKind::text,
                                "For example `OCA/sale-workflow#1234` or `odoo-addon-contract`")));
    command.set_about("A repository, merge or package specification for `add` and `drop`");
    return command;
}

cmdline::Command add_import_args(cmdline::Command command) {
    command.add_group(record_group("ImportArgs", import_members));
    // The default makes the argument optional for the user while the record still receives a path:
    // `zor import` alone converts `repos.yaml`.
    command.add_arg(
        with_default(positional_arg("file", "FILE", ValueKind::path, "The repos.yaml to convert"),
                     "repos.yaml"));
    command.add_arg(flag_arg("write", "write", "WRITE",
                             "Write the result into pyproject.toml instead of printing it"));
    command.set_about("Arguments of `zor import`");
    return command;
}

cmdline::Command add_dashboard_args(cmdline::Command command) {
    command.add_group(record_group("DashboardArgs", dashboard_members));
    // Accepted values come from dashboard_format_list, and the default is given as text, so it has
    // to be one of the names in that list. The override by `--json` is only mentioned in the help;
    // no rule between the two options is set here.
    command.add_arg(
        with_default(list_option_arg("format", "format", "FORMAT", dashboard_format_list,
                                     "Output format (`--json` overrides it)"),
                     cmdline::DefaultText(default_dashboard_format_text)));
    command.add_arg(
        option_arg("env", "env", "ENV", ValueKind::text, "Environment to show; defaults to all"));
    command.set_about("Arguments of `zor dashboard`");
    return command;
}

cmdline::Command add_suggest_args(cmdline::Command command) {
    command.add_group(record_group("SuggestArgs", suggest_members));
    // There is no default value to read back: an omitted `--env` stays absent, and that absence
    // means all environments.
    command.add_arg(option_arg("env", "env", "ENV", ValueKind::text,
                               "Environment whose series is used; defaults to all"));
    command.add_arg(flag_arg("show_muted", "show-muted", "SHOW_MUTED",
                             "Include suggestions suppressed by verdicts and mutes"));
    command.set_about("Arguments of `zor suggest`");
    return command;
}

cmdline::Command add_upgrade_args(cmdline::Command command) {
    command.add_group(record_group("UpgradeArgs", upgrade_members));
    // The id names the option and SERIES only labels its value, so the user types `--target 19.0`.
    command.add_arg(required(option_arg("target", "target", "SERIES", ValueKind::text,
                                        "Target Odoo series, for example `19.0`")));
    command.set_about("Arguments of `zor upgrade`");
    return command;
}

cmdline::Command add_lint_args(cmdline::Command command) {
    command.add_group(record_group("LintArgs", lint_members));
    // Takes one or more paths when present, but is not required, so `zor lint` alone parses with
    // no path and the project addons are meant.
    command.add_arg(one_or_more(appending(positional_arg(
        "paths", "PATHS", ValueKind::path, "Paths to lint; defaults to the project addons"))));
    command.set_about("Arguments of `zor lint`");
    return command;
}

cmdline::Command add_completions_args(cmdline::Command command) {
    command.add_group(record_group("CompletionsArgs", completions_members));
    // Required and without a default, so the shell is never assumed; the accepted names come from
    // completion_shell_list.
    command.add_arg(required(list_positional_arg("shell", "SHELL", completion_shell_list,
                                                 "Shell to generate completions for")));
    command.set_about("Arguments of `zor completions`");
    return command;
}

}  // namespace zor
