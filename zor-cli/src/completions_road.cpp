/*
 * Builds zor's shell completion scripts and writes them to an output stream. The writer makes a
 * fresh tree, has it checked, turns it into one or more texts for the chosen shell and sends these
 * to the stream in order. The first failure ends the work and comes back as a stop; no value means
 * success.
 */
#include "completions_road.hpp"

#include <system_error>
#include <utility>

#include "cli/root.hpp"
#include "cmdline/build.hpp"
#include "completion/bash.hpp"
#include "completion/elvish.hpp"
#include "completion/fish.hpp"
#include "completion/model.hpp"
#include "completion/powershell.hpp"
#include "completion/zsh.hpp"

namespace zor {

namespace {

cmdline::InternalStop write_failure(std::error_code failure) {
    return {"failed to write completion file: " + failure.message()};
}

}  // namespace

cmdline::Command completion_tree() {
    cmdline::Command root = root_command();
    // Set before the expansion, which is the step that names the commands.
    root.bin_name = "zor";
    cmdline::expand_for_completion(root);
    return root;
}

std::vector<std::string> completion_script(CompletionShell shell, const cmdline::Command& tree) {
    std::vector<std::string> texts;
    // A value outside the listed shells would leave the list empty, and the writer would then
    // report success with nothing written.
    switch (shell) {
    case CompletionShell::bash: texts.push_back(completion::generate_bash_script(tree)); break;
    case CompletionShell::elvish: texts.push_back(completion::generate_elvish_script(tree)); break;
    case CompletionShell::fish: {
        completion::FishScript script = completion::generate_fish_script(tree);
        // The writer keeps the order of the list, so the preamble has to go in before the body.
        texts.push_back(std::move(script.preamble));
        texts.push_back(std::move(script.body));
        break;
    }
    case CompletionShell::powershell:
        texts.push_back(completion::generate_powershell_script(tree));
        break;
    case CompletionShell::zsh: texts.push_back(completion::generate_zsh_script(tree)); break;
    }
    return texts;
}

std::optional<cmdline::InternalStop> write_completion_script(CompletionShell shell,
                                                             OutStream& out) {
    const cmdline::Command tree = completion_tree();
    // Checked before the first write, so a tree that fails leaves no partial script behind.
    if (auto stop = completion::broken_invariant(tree)) return stop;
    for (const std::string& text : completion_script(shell, tree)) {
        if (text.empty()) continue;
        if (const std::error_code failure = out.write_all(text)) return write_failure(failure);
    }
    // Every script ends with a line feed, so nothing waits in the buffer;
    // anything that did would be written, and its failure reported, here.
    if (const std::error_code failure = out.flush()) return write_failure(failure);
    return std::nullopt;
}

}  // namespace zor
