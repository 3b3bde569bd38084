// The value lists of the zor command line. Each value is declared with its
// enumerator (cli/value_lists.cpp), and the compiler checks that value i of
// each list stands for enumerator i.
#pragma once

#include <cstdint>
#include <string_view>

#include "cmdline/command.hpp"

namespace zor {

enum class VerdictScope : std::uint8_t { environment, project, organisation };
enum class VerdictKind : std::uint8_t {
    not_applicable,
    not_needed,
    superseded,
    already_present,
    declined,
    not_wanted,
    deferred,
};
enum class DashboardFormat : std::uint8_t { table, tui, markdown };
enum class CompletionShell : std::uint8_t { bash, elvish, fish, powershell, zsh };

extern const cmdline::ValueList verdict_scope_list;
extern const cmdline::ValueList verdict_kind_list;
extern const cmdline::ValueList dashboard_format_list;
extern const cmdline::ValueList completion_shell_list;

// The list of each enumeration, for the fields of that type (cmdline/record.hpp).
constexpr const cmdline::ValueList& value_list_of(VerdictScope) { return verdict_scope_list; }
constexpr const cmdline::ValueList& value_list_of(VerdictKind) { return verdict_kind_list; }
constexpr const cmdline::ValueList& value_list_of(DashboardFormat) { return dashboard_format_list; }
constexpr const cmdline::ValueList& value_list_of(CompletionShell) { return completion_shell_list; }

// The default text of `dashboard --format`: the name of value 0, computed on
// first use and kept for the rest of the process.
std::string_view default_dashboard_format_text();

}  // namespace zor
