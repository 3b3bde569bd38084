#include "completion/bash.hpp"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "completion/model.hpp"
#include "completion/script_buffer.hpp"

namespace completion {

namespace {

using std::string_view_literals::operator""sv;

// Room for the whole script of zor's tree, so that it grows at most once.
constexpr std::size_t script_room = std::size_t{160} * 1024;

// Appends the text with every `from` replaced by `to`.
void append_replaced(ScriptBuffer& out, std::string_view text, char from, std::string_view to) {
    add_escaped(out, text, std::string_view(&from, 1), [to](ScriptBuffer& o, char) { o.add(to); });
}

// A command below the root, with the two texts the script names it by: its
// function name (the parent's, "__subcmd__", then its own name with every
// "-" replaced by "__subcmd__") and its path (its bin name with every blank
// replaced by "__subcmd__"). The texts are ranges of one shared text.
struct Node {
    const Command* command;
    std::size_t parent;       // index of the parent's node; the root is node 0
    std::size_t subtree_end;  // index past the nodes of its subtree
    std::size_t function_begin;
    std::size_t function_end;
    std::size_t path_begin;
    std::size_t path_end;
    std::size_t index;

    std::size_t first_child() const { return index + 1; }
};

// Every command of the tree as a node, the root first, each command before
// its subcommands.
struct Nodes {
    std::vector<Node> list;
    ScriptBuffer texts{std::size_t{16} * 1024};

    std::string_view text(std::size_t begin, std::size_t end) const {
        return texts.written().substr(begin, end - begin);
    }
    std::string_view function(const Node& node) const {
        return text(node.function_begin, node.function_end);
    }
    std::string_view path(const Node& node) const { return text(node.path_begin, node.path_end); }

    void add_below(std::size_t parent_index) {
        for (const Command& sub : list[parent_index].command->subcommands) {
            const Node& parent = list[parent_index];
            Node node{&sub, parent_index, 0, texts.size(), 0, 0, 0, list.size()};
            texts.add_copy(parent.function_begin, parent.function_end);
            texts.add(subcmd_separator);
            append_replaced(texts, sub.name, '-', subcmd_separator);
            node.function_end = texts.size();
            node.path_begin = texts.size();
            append_replaced(texts, sub.bin_or_name(), ' ', subcmd_separator);
            node.path_end = texts.size();
            list.push_back(node);
            const std::size_t index = list.size() - 1;
            add_below(index);
            list[index].subtree_end = list.size();
        }
    }
};

Nodes tree_nodes(const Command& root, std::string_view root_function) {
    Nodes nodes;
    nodes.texts.add(root_function);
    nodes.list.push_back({&root, 0, 0, 0, nodes.texts.size(), 0, 0, 0});
    nodes.add_below(0);
    nodes.list.front().subtree_end = nodes.list.size();
    return nodes;
}

// One arm of the command tracking: in the command of function name
// `parent`, the word `word` leads to the command of function name `function`.
struct Transition {
    std::string_view word;
    std::string_view function;

    friend bool operator<(const Transition& a, const Transition& b) {
        if (a.word != b.word) return a.word < b.word;
        return a.function < b.function;
    }
};

// The arms of `case "${cmd},${i}"`, sorted bytewise by the parent's function
// name, the word, then the function name. The parents are sorted first; the
// arms of parents of one function name are sorted together.
void add_transitions(ScriptBuffer& out, const Nodes& nodes) {
    std::vector<const Node*> parents;
    for (const Node& node : nodes.list)
        if (!node.command->subcommands.empty()) parents.push_back(&node);
    std::sort(parents.begin(), parents.end(), [&](const Node* a, const Node* b) {
        return nodes.function(*a) < nodes.function(*b);
    });
    std::vector<Transition> arms;
    for (std::size_t first = 0; first < parents.size();) {
        const std::string_view parent = nodes.function(*parents[first]);
        std::size_t last = first;
        arms.clear();
        for (; last < parents.size() && nodes.function(*parents[last]) == parent; ++last) {
            // The subcommands' nodes follow their parent's, each with its subtree.
            for (std::size_t i = parents[last]->first_child(); i < parents[last]->subtree_end;
                 i = nodes.list[i].subtree_end) {
                const std::string_view function = nodes.function(nodes.list[i]);
                for_each_name(*nodes.list[i].command, [&](std::string_view word) {
                    arms.push_back({word, function});
                });
            }
        }
        std::sort(arms.begin(), arms.end());
        for (const Transition& arm : arms) {
            out.add("\n            "sv);
            out.add(parent);
            out.add(',');
            out.add(arm.word);
            out.add(")\n                cmd=\""sv);
            out.add(arm.function);
            out.add("\"\n                ;;"sv);
        }
        first = last;
    }
}

// Every word the command offers: its short and long option spellings, the
// possible values of its positionals, and its subcommand names and aliases.
void add_word_list(ScriptBuffer& out, const Command& command) {
    bool first = true;
    const auto separate = [&] {
        if (!first) out.add(' ');
        first = false;
    };
    for (const Arg& arg : command.args) {
        if (arg.is_positional()) continue;
        for (const char32_t short_name : arg_short_names(arg)) {
            separate();
            out.add('-');
            out.add_utf8(short_name);
        }
    }
    for (const Arg& arg : command.args) {
        if (arg.is_positional()) continue;
        for (const std::string_view long_name : arg_long_names(arg)) {
            separate();
            out.add("--"sv);
            out.add(long_name);
        }
    }
    for (const Arg& arg : command.args) {
        if (!arg.is_positional()) continue;
        for (const PossibleValue& value : arg_possible_values(arg)) {
            separate();
            out.add(value.name);
        }
    }
    for (const Command& sub : command.subcommands)
        for_each_name(sub, [&](std::string_view name) {
            separate();
            out.add(name);
        });
}

// What `COMPREPLY` receives for the value of an option.
void add_value_words(ScriptBuffer& out, const Arg& arg) {
    if (arg.list != nullptr) {
        out.add("$(compgen -W \""sv);
        bool first = true;
        for (const PossibleValue& value : arg_possible_values(arg)) {
            if (value.hidden) continue;
            if (!first) out.add(' ');
            first = false;
            out.add(value.name);
        }
        out.add("\" -- \"${cur}\")"sv);
        return;
    }
    switch (value_hint(arg)) {
    case ValueHint::dir_path: return;
    case ValueHint::other: return out.add("\"${cur}\""sv);
    default: return out.add("$(compgen -f \"${cur}\")"sv);
    }
}

// The `compopt` option that a hint asks for; empty for the others.
std::string_view completion_option(ValueHint hint) {
    switch (hint) {
    case ValueHint::other: return "nospace";
    case ValueHint::file_path: return "filenames";
    case ValueHint::dir_path: return "plusdirs";
    default: return {};
    }
}

// The lines of one arm after its pattern, each after a line feed and 20 blanks.
void add_value_arm_body(ScriptBuffer& out, const Arg& arg) {
    constexpr std::string_view feed = "\n                    ";
    const ValueHint hint = value_hint(arg);
    const bool split_at_line_feeds = hint == ValueHint::file_path;
    if (split_at_line_feeds) {
        out.add(feed);
        out.add("local oldifs=\"${IFS}\""sv);
        out.add(feed);
        out.add("IFS=$'\\n'"sv);
    }
    out.add(feed);
    out.add("COMPREPLY=("sv);
    add_value_words(out, arg);
    out.add(')');
    if (split_at_line_feeds) {
        out.add(feed);
        out.add("IFS=\"${oldifs}\""sv);
    }
    const std::string_view option = completion_option(hint);
    if (!option.empty()) {
        out.add(feed);
        out.add("if [[ \"${BASH_VERSINFO[0]}\" -ge 4 ]]; then"sv);
        out.add(feed);
        out.add("    compopt -o "sv);
        out.add(option);
        out.add(feed);
        out.add("fi"sv);
    }
    out.add(feed);
    out.add("return 0"sv);
    out.add(feed);
    out.add(";;"sv);
}

// The arms of `case "${prev}"`: one per spelling of each option, all with
// the same body, which is written once and copied.
void add_value_cases(ScriptBuffer& out, const Command& command) {
    constexpr std::string_view feed = "\n                ";
    for (const Arg& arg : command.args) {
        if (!is_option(arg)) continue;
        bool body_written = false;
        std::size_t body_begin = 0;
        std::size_t body_end = 0;
        const auto add_body = [&] {
            if (body_written) return out.add_copy(body_begin, body_end);
            body_begin = out.size();
            add_value_arm_body(out, arg);
            body_end = out.size();
            body_written = true;
        };
        for (const std::string_view long_name : arg_long_names(arg)) {
            out.add(feed);
            out.add("--"sv);
            out.add(long_name);
            out.add(')');
            add_body();
        }
        for (const char32_t short_name : arg_short_names(arg)) {
            out.add(feed);
            out.add('-');
            out.add_utf8(short_name);
            out.add(')');
            add_body();
        }
    }
}

// The arm of `case "${cmd}"` for one command, from the `)` that closes its
// pattern to its `;;`. `level` is the word count of the command line that
// reaches the command.
void add_command_arm(ScriptBuffer& out, const Command& command, std::size_t level) {
    out.add(")\n            opts=\""sv);
    add_word_list(out, command);
    out.add("\"\n            if [[ ${cur} == -* || ${COMP_CWORD} -eq "sv);
    out.add_number(level);
    out.add(
        " ]] ; then"
        "\n                COMPREPLY=( $(compgen -W \"${opts}\" -- \"${cur}\") )"
        "\n                return 0"
        "\n            fi"
        "\n            case \"${prev}\" in"sv);
    add_value_cases(out, command);
    out.add(
        "\n                *)"
        "\n                    COMPREPLY=()"
        "\n                    ;;"
        "\n            esac"
        "\n            COMPREPLY=( $(compgen -W \"${opts}\" -- \"${cur}\") )"
        "\n            return 0"
        "\n            ;;"sv);
}

// The pieces of a path between the separators, as the script's lookups
// split it.
void split_path(std::string_view path, std::vector<std::string_view>& pieces) {
    pieces.clear();
    for (std::size_t at = path.find(subcmd_separator); at != std::string_view::npos;
         at = path.find(subcmd_separator)) {
        pieces.push_back(path.substr(0, at));
        path.remove_prefix(at + subcmd_separator.size());
    }
    pieces.push_back(path);
}

// Whether the words are the names that lead from the root to the node.
bool names_lead_to(const Nodes& nodes, std::span<const std::string_view> words, const Node& node) {
    const Node* at = &node;
    for (std::size_t i = words.size(); i-- > 0;) {
        if (at == &nodes.list.front() || at->command->name != words[i]) return false;
        at = &nodes.list[at->parent];
    }
    return at == &nodes.list.front();
}

// Appends the nodes below `node` depth first, siblings in the bytewise
// order of their names; `siblings` holds the siblings of every level under
// way. A path extends its parent's by the separator and the name, so this
// is the order of the paths unless a name is another's start followed by a
// byte below '_' (a hyphen, say).
void collect_in_name_order(const Nodes& nodes, const Node& node, std::vector<const Node*>& out,
                           std::vector<const Node*>& siblings) {
    const std::size_t first = siblings.size();
    for (std::size_t i = node.first_child(); i < node.subtree_end; i = nodes.list[i].subtree_end)
        siblings.push_back(&nodes.list[i]);
    std::sort(siblings.begin() + static_cast<std::ptrdiff_t>(first), siblings.end(),
              [](const Node* a, const Node* b) { return a->command->name < b->command->name; });
    const std::size_t last = siblings.size();
    for (std::size_t i = first; i < last; ++i) {
        out.push_back(siblings[i]);
        collect_in_name_order(nodes, *siblings[i], out, siblings);
    }
    siblings.resize(first);
}

// One arm per command below the root, each after a line feed and 8 blanks,
// in the bytewise order of their paths (checked, and sorted only when the
// nodes taken in name order are not in it). A path is split back into words
// and looked up from the root, as the script does; when its words are the
// names that lead to the command it was made from, the lookup finds that
// command (names are unique among siblings), so only other paths are looked up.
void add_command_details(ScriptBuffer& out, const Nodes& nodes) {
    std::vector<const Node*> by_path;
    by_path.reserve(nodes.list.size());
    std::vector<const Node*> siblings;
    collect_in_name_order(nodes, nodes.list.front(), by_path, siblings);
    const auto path_order = [&](const Node* a, const Node* b) {
        return nodes.path(*a) < nodes.path(*b);
    };
    if (!std::is_sorted(by_path.begin(), by_path.end(), path_order))
        std::sort(by_path.begin(), by_path.end(), path_order);
    std::vector<std::string_view> pieces;
    for (std::size_t i = 0; i < by_path.size(); ++i) {
        const std::string_view path = nodes.path(*by_path[i]);
        const bool repeated = i + 1 < by_path.size() && nodes.path(*by_path[i + 1]) == path;
        if (i > 0 && nodes.path(*by_path[i - 1]) == path) continue;
        split_path(path, pieces);
        const std::span<const std::string_view> words = std::span(pieces).subspan(1);
        const Command* command = !repeated && names_lead_to(nodes, words, *by_path[i])
                                     ? by_path[i]->command
                                     : find_command_by_path(*nodes.list.front().command, words);
        if (command == nullptr) continue;
        out.add("\n        "sv);
        append_replaced(out, path, '-', subcmd_separator);
        add_command_arm(out, *command, pieces.size());
    }
}

}  // namespace

std::string generate_bash_script(const Command& root) {
    const std::string_view bin = root.bin_or_name();
    ScriptBuffer function_text(bin.size() * 2);
    append_replaced(function_text, bin, '-', "__");
    const std::string function = function_text.take();
    const Nodes nodes = tree_nodes(root, function);
    ScriptBuffer out(script_room);
    out.add('_');
    out.add(function);
    out.add(
        "() {\n"
        "    local i cur prev opts cmd\n"
        "    COMPREPLY=()\n"
        "    if [[ \"${BASH_VERSINFO[0]}\" -ge 4 ]]; then\n"
        "        cur=\"$2\"\n"
        "    else\n"
        "        cur=\"${COMP_WORDS[COMP_CWORD]}\"\n"
        "    fi\n"
        "    prev=\"$3\"\n"
        "    cmd=\"\"\n"
        "    opts=\"\"\n"
        "\n"
        "    for i in \"${COMP_WORDS[@]:0:COMP_CWORD}\"\n"
        "    do\n"
        "        case \"${cmd},${i}\" in\n"
        "            \",$1\")\n"
        "                cmd=\""sv);
    out.add(function);
    out.add("\"\n                ;;"sv);
    add_transitions(out, nodes);
    out.add(
        "\n"
        "            *)\n"
        "                ;;\n"
        "        esac\n"
        "    done\n"
        "\n"
        "    case \"${cmd}\" in\n"
        "        "sv);
    out.add(function);
    add_command_arm(out, root, 1);
    add_command_details(out, nodes);
    out.add(
        "\n"
        "    esac\n"
        "}\n"
        "\n"
        "if [[ \"${BASH_VERSINFO[0]}\" -eq 4 && \"${BASH_VERSINFO[1]}\" -ge 4 || \"${BASH_VERSINFO[0]}\" -gt 4 ]]; then\n"
        "    complete -F _"sv);
    out.add(function);
    out.add(" -o nosort -o bashdefault -o default "sv);
    out.add(bin);
    out.add("\nelse\n    complete -F _"sv);
    out.add(function);
    out.add(" -o bashdefault -o default "sv);
    out.add(bin);
    out.add("\nfi\n"sv);
    return out.take();
}

}  // namespace completion
