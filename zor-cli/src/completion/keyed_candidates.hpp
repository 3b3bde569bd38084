// What the elvish and PowerShell scripts share: every command appears as one
// block per key, a key being the words typed so far joined by ";", and each
// block lists the command's candidates (option names and subcommand names)
// with their tooltips. Only the text of a block and the quoting differ.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"

namespace completion {

// What a candidate names; each shell writes each kind in its own form.
enum class CandidateKind : std::uint8_t { short_name, long_name, subcommand };

struct Candidate {
    CandidateKind kind;
    std::string name;     // the short letter, the long name (both without dashes), or the name
    std::string tooltip;  // ready to stand between single quotes
};

// A shell's quoting of a text that stands between single quotes.
using QuoteText = std::string (*)(std::string_view text);

// The text with every line feed turned into a blank, then quoted; without a
// text, the candidate itself, unchanged.
std::string candidate_tooltip(std::optional<std::string_view> text, std::string_view candidate,
                              QuoteText quote);

// The candidates of one command, in order: the short then the long names of
// each option, the same of each flag, then every entry of each subcommand's
// name list. Positionals and values are never offered.
std::vector<Candidate> command_candidates(const cmdline::Command& command, QuoteText quote);

// One block of a script: the key that selects it and the command it lists.
struct KeyedCommand {
    std::string key;
    const cmdline::Command* command;
};

// Every block in script order. The root's key is its bin name; a subcommand
// has one key per key of its parent and entry of its name list. Each command
// comes before its subcommands; each subcommand's subtree is complete, once
// per key of the parent, before the next subcommand. The blocks of one visit
// of a command are adjacent.
std::vector<KeyedCommand> keyed_commands(const cmdline::Command& root);

// How a shell writes one block around its key and its candidate lines.
struct BlockFrame {
    std::string_view open;       // before the key
    std::string_view after_key;  // between the key and the lines
    std::string_view close;      // after the lines
};

// The candidate lines of one command, in a shell's own form.
using CandidateLines = std::string (*)(const cmdline::Command& command);

// Appends every block in script order. The lines of a command are made once
// for the adjacent blocks of one visit.
void append_blocks(std::string& script, const cmdline::Command& root, BlockFrame frame,
                   CandidateLines lines_of);

}  // namespace completion
