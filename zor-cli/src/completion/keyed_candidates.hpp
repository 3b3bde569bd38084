// What the elvish and PowerShell scripts share: every command appears as one
// block per key, a key being the words typed so far joined by ";", and each
// block lists the command's candidates (option names and subcommand names)
// with their tooltips. Only the text of a line, of a block and the quoting
// differ.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cmdline/command.hpp"

namespace completion {

// What a candidate names; each shell writes each kind in its own form.
enum class CandidateKind : std::uint8_t { short_name, long_name, subcommand };

// How a shell writes one candidate line: `open` writes the line up to its
// tooltip, `quote` a help or about text as the tooltip, `close` follows it.
// `name` is the short letter, the long name (both without dashes) or the
// subcommand's name. The text handed to `quote` may hold line feeds, which
// it writes as blanks; a candidate without such a text has its own name,
// unquoted, as the tooltip.
struct CandidateForm {
    void (*open)(std::string& out, CandidateKind kind, std::string_view name);
    void (*quote)(std::string& out, std::string_view text);
    std::string_view close;
};

// How a shell writes one block around its key and its candidate lines.
struct BlockFrame {
    std::string_view open;       // before the key
    std::string_view after_key;  // between the key and the lines
    std::string_view close;      // after the lines
};

// Appends every block in script order. A block lists the candidates of its
// command in order: the short then the long names of each option, the same
// of each flag, then every entry of each subcommand's name list; positionals
// and values are never offered. The root's key is its bin name; a
// subcommand has one key per key of its parent and entry of its name list.
// Each command comes before its subcommands; each subcommand's subtree is
// complete, once per key of the parent, before the next subcommand. The
// blocks of one visit of a command are adjacent and hold the same lines.
void append_blocks(std::string& out, const cmdline::Command& root, BlockFrame frame,
                   const CandidateForm& form);

}  // namespace completion
