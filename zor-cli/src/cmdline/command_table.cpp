/*
 * Finds a subcommand's place in a table by exact name and builds the errors for a result whose
 * subcommand is absent or unknown.
 */
#include "cmdline/command_table.hpp"

#include <string>

namespace cmdline {

std::optional<std::size_t> position_of_name(std::span<const CommandDecl> decls,
                                            std::string_view name) {
    // The index also picks the extraction function and variant alternative, so the declarations
    // must keep the table's order.
    for (std::size_t position = 0; position < decls.size(); ++position)
        if (decls[position].name == name) return position;
    return std::nullopt;
}

Error missing_subcommand_in_result() {
    return error_from_message(ErrorKind::missing_subcommand,
                              "a subcommand is required but one was not provided");
}

Error unknown_subcommand_in_result(std::string_view name) {
    std::string message = "the subcommand '";
    message += name;
    message += "' wasn't recognized";
    return error_from_message(ErrorKind::invalid_subcommand, std::move(message));
}

}  // namespace cmdline
