// Extraction: a parse result of the zor command tree into the typed `Cli`.
// Entries and the chosen subcommands are moved out of the result; the first
// failure ends the extraction.
#pragma once

#include "cli/records.hpp"
#include "cmdline/parse_result.hpp"
#include "cmdline/take.hpp"

namespace zor {

using cmdline::Extracted;

// The global options from the root result, then the chosen subcommand.
Extracted<Cli> extract_cli(cmdline::ParseResult&& result);

Extracted<GlobalArgs> extract_global_args(cmdline::ParseResult& result);

// Dispatches on the root result's chosen subcommand by its exact name.
Extracted<Commands> extract_commands(cmdline::ParseResult& result);

// One operation per record, each reading the subcommand's sub-result.
Extracted<AggregateArgs> extract_aggregate_args(cmdline::ParseResult& result);
Extracted<LockArgs> extract_lock_args(cmdline::ParseResult& result);
Extracted<VendorArgs> extract_vendor_args(cmdline::ParseResult& result);
Extracted<BuildArgs> extract_build_args(cmdline::ParseResult& result);
Extracted<VerifyArgs> extract_verify_args(cmdline::ParseResult& result);
Extracted<DevArgs> extract_dev_args(cmdline::ParseResult& result);
Extracted<SpecArgs> extract_spec_args(cmdline::ParseResult& result);
Extracted<ImportArgs> extract_import_args(cmdline::ParseResult& result);
Extracted<DashboardArgs> extract_dashboard_args(cmdline::ParseResult& result);
Extracted<SuggestArgs> extract_suggest_args(cmdline::ParseResult& result);
Extracted<UpgradeArgs> extract_upgrade_args(cmdline::ParseResult& result);
Extracted<PromoteArgs> extract_promote_args(cmdline::ParseResult& result);
Extracted<LintArgs> extract_lint_args(cmdline::ParseResult& result);
Extracted<CompletionsArgs> extract_completions_args(cmdline::ParseResult& result);

// One operation per nested list, dispatching on the sub-result's own choice.
Extracted<VerdictCommands> extract_verdict_commands(cmdline::ParseResult& result);
Extracted<PortCommands> extract_port_commands(cmdline::ParseResult& result);
Extracted<EnvCommands> extract_env_commands(cmdline::ParseResult& result);
Extracted<BotCommands> extract_bot_commands(cmdline::ParseResult& result);
Extracted<DaemonCommands> extract_daemon_commands(cmdline::ParseResult& result);
Extracted<CacheCommands> extract_cache_commands(cmdline::ParseResult& result);
Extracted<AuthCommands> extract_auth_commands(cmdline::ParseResult& result);

}  // namespace zor
