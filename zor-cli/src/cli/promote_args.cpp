/*
 * Adds the promote arguments to a command and returns it, with the group first and the arguments
 * in the order of the member list. Rules between arguments are expressed as lists of ids, which
 * wrap the argument they restrict.
 */
#include "cli/promote_args.hpp"

#include "cmdline/arg_forms.hpp"

namespace zor {

using namespace cmdline::arg_forms;

namespace {

// Has to match the ids of the arguments added below.
constexpr cmdline::Text promote_members[] = {
    "modules", "feature", "search", "from", "to", "with_code", "no_with_odoo", "dry_run", "yes",
};
// A feature set or a search names the modules instead.
constexpr cmdline::Text modules_unless[] = {"feature", "search"};
// Showing a plan and skipping the confirmation exclude each other, so `--dry-run --yes` is
// refused.
constexpr cmdline::Text yes_conflicts[] = {"dry_run"};

using cmdline::ValueKind;

}  // namespace

cmdline::Command add_promote_args(cmdline::Command command) {
    command.add_group(record_group("PromoteArgs", promote_members));
    // `zor promote sale stock` collects two modules, `zor promote --feature NAME` is accepted
    // without one, and a bare `zor promote` is refused.
    command.add_arg(required_unless(
        one_or_more(appending(positional_arg("modules", "MODULES", ValueKind::text,
                                             "Modules to promote, with their dependency closure"))),
        modules_unless));
    command.add_arg(option_arg("feature", "feature", "NAME", ValueKind::text,
                               "Promote a feature set from [tool.zor.features]"));
    command.add_arg(option_arg("search", "search", "TEXT", ValueKind::text,
                               "Find modules by functional description and show candidates"));
    command.add_arg(option_arg("from", "from", "ENV", ValueKind::text, "Source environment"));
    command.add_arg(option_arg("to", "to", "ENV", ValueKind::text, "Target environment"));
    command.add_arg(
        flag_arg("with_code", "with-code", "WITH_CODE", "Also promote code by patch-id"));
    // A negative switch: leaving it out means the core revision is promoted too.
    command.add_arg(flag_arg("no_with_odoo", "no-with-odoo", "NO_WITH_ODOO",
                             "Do not promote the Odoo core revision"));
    command.add_arg(
        flag_arg("dry_run", "dry-run", "DRY_RUN", "Show the plan without changing anything"));
    command.add_arg(conflicting_with(flag_arg("yes", "yes", "YES", "Apply without confirmation"),
                                     yes_conflicts));
    command.set_about("Arguments of `zor promote`");
    return command;
}

}  // namespace zor
