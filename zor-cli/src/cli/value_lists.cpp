/*
 * Ties enumerators to the names a user types and to their help texts. Constant arrays hold the
 * pairs, `cmdline::enum_values` turns each array into the values of a public list, and arguments
 * refer to those lists by address. The default dashboard format is read back from its list.
 */
#include "cli/value_lists.hpp"

#include "cmdline/value_list.hpp"

namespace zor {

namespace {

constexpr cmdline::EnumValue<VerdictScope> verdict_scope_values[] = {
    {VerdictScope::environment, {"environment", "One environment of this project"}},
    {VerdictScope::project, {"project", "Every environment of this project"}},
    {VerdictScope::organisation, {"organisation", "Every project of the organisation"}},
};

// Names use hyphens where enumerators use underscores. A new kind goes at the same place here and
// in the enumeration: `superseded` is 2 in both.
constexpr cmdline::EnumValue<VerdictKind> verdict_kind_values[] = {
    {VerdictKind::not_applicable,
     {"not-applicable", "The change does not apply to the target series"}},
    {VerdictKind::not_needed, {"not-needed", "The change is not needed on the target series"}},
    {VerdictKind::superseded, {"superseded", "Superseded by another change"}},
    {VerdictKind::already_present,
     {"already-present", "Already present on the target, possibly by another route"}},
    {VerdictKind::declined, {"declined", "Declined for this project"}},
    {VerdictKind::not_wanted, {"not-wanted", "Not wanted in this project"}},
    {VerdictKind::deferred,
     {"deferred", "Review later; re-checked on expiry and on target code changes"}},
};

constexpr cmdline::EnumValue<DashboardFormat> dashboard_format_values[] = {
    {DashboardFormat::table, {"table", "Terminal table"}},
    {DashboardFormat::tui, {"tui", "Interactive terminal UI"}},
    {DashboardFormat::markdown, {"markdown", "Markdown, as used for the dashboard issue"}},
};

// The shell names carry no help texts, so `completions` has no long help.
constexpr cmdline::EnumValue<CompletionShell> completion_shell_values[] = {
    {CompletionShell::bash, {"bash", std::nullopt}},
    {CompletionShell::elvish, {"elvish", std::nullopt}},
    {CompletionShell::fish, {"fish", std::nullopt}},
    {CompletionShell::powershell, {"powershell", std::nullopt}},
    {CompletionShell::zsh, {"zsh", std::nullopt}},
};

}  // namespace

// `constexpr` alone would give these objects internal linkage; the `extern` declarations in the
// included header make them visible to other sources. Arguments store `&list`, so the lists need
// static storage.
constexpr cmdline::ValueList verdict_scope_list{"VerdictScope",
                                                cmdline::enum_values<verdict_scope_values>};
constexpr cmdline::ValueList verdict_kind_list{"VerdictKind",
                                               cmdline::enum_values<verdict_kind_values>};
constexpr cmdline::ValueList dashboard_format_list{"DashboardFormat",
                                                   cmdline::enum_values<dashboard_format_values>};
constexpr cmdline::ValueList completion_shell_list{"CompletionShell",
                                                   cmdline::enum_values<completion_shell_values>};

std::string_view default_dashboard_format_text() {
    // `value_name` takes an index, which the enumerator can supply because both orders agree:
    // `table` is 0, giving "table". Renaming that value in the array changes the default with it.
    static const std::string_view text = cmdline::value_name(
        dashboard_format_list, static_cast<std::size_t>(DashboardFormat::table));
    return text;
}

}  // namespace zor
