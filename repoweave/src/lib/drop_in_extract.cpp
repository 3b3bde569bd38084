#include "lib/drop_in_cli.hpp"

namespace repoweave {

// The fourteen fields in declaration order. The four plain values and the
// seven flags always have an entry after a parse (defaults and "false");
// `dirmatch`, `env_file` and `lock` stay absent unless given.
std::variant<DropInCli, cmdline::Error, cmdline::InternalStop> extract_drop_in_cli(
    cmdline::ParseResult& result) {
    cmdline::FieldReader field(result);
    return field.finish(DropInCli{
        .action = field.choice<DropInAction>("action", drop_in_action_list),
        .config = field.path("config"),
        .jobs = field.unsigned_integer("jobs"),
        .dirmatch = field.optional_text("dirmatch"),
        .push = field.flag("push"),
        .expand_env = field.flag("expand_env"),
        .env_file = field.optional_path("env_file"),
        .force = field.flag("force"),
        .log_level = field.choice<DropInLogLevel>("log_level", drop_in_log_level_list),
        .no_color = field.flag("no_color"),
        .allow_shell = field.flag("allow_shell"),
        .lock = field.optional_path("lock"),
        .mergiraf = field.flag("mergiraf"),
        .json = field.flag("json"),
    });
}

}  // namespace repoweave
