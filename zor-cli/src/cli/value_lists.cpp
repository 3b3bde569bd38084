#include "cli/value_lists.hpp"

#include "cmdline/value_list.hpp"

namespace zor {

namespace {

constexpr cmdline::PossibleValue verdict_scope_values[] = {
    {"environment", "One environment of this project"},
    {"project", "Every environment of this project"},
    {"organisation", "Every project of the organisation"},
};

constexpr cmdline::PossibleValue verdict_kind_values[] = {
    {"not-applicable", "The change does not apply to the target series"},
    {"not-needed", "The change is not needed on the target series"},
    {"superseded", "Superseded by another change"},
    {"already-present", "Already present on the target, possibly by another route"},
    {"declined", "Declined for this project"},
    {"not-wanted", "Not wanted in this project"},
    {"deferred", "Review later; re-checked on expiry and on target code changes"},
};

constexpr cmdline::PossibleValue dashboard_format_values[] = {
    {"table", "Terminal table"},
    {"tui", "Interactive terminal UI"},
    {"markdown", "Markdown, as used for the dashboard issue"},
};

// The shell names carry no help texts, so `completions` has no long help.
constexpr cmdline::PossibleValue completion_shell_values[] = {
    {"bash", std::nullopt},       {"elvish", std::nullopt}, {"fish", std::nullopt},
    {"powershell", std::nullopt}, {"zsh", std::nullopt},
};

}  // namespace

constexpr cmdline::ValueList verdict_scope_list{"VerdictScope", verdict_scope_values};
constexpr cmdline::ValueList verdict_kind_list{"VerdictKind", verdict_kind_values};
constexpr cmdline::ValueList dashboard_format_list{"DashboardFormat", dashboard_format_values};
constexpr cmdline::ValueList completion_shell_list{"CompletionShell", completion_shell_values};

std::string_view default_dashboard_format_text() {
    static const std::string_view text = cmdline::value_name(
        dashboard_format_list, static_cast<std::size_t>(DashboardFormat::table));
    return text;
}

}  // namespace zor
