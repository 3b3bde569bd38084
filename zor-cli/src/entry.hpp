// The entry function: the whole life of one run of zor.
#pragma once

#include <cstdint>
#include <span>

#include "streams.hpp"

namespace zor {

// 0: help, version or completion script written; 1: writing a message
// failed; 2: the command line was rejected or the command is not implemented
// yet; 101: the run stopped on an internal error.
using ExitStatus = std::uint8_t;

// Runs zor on the process arguments (`argv` holds argc entries; collection
// also stops at the first null entry) and gives the exit status. Both streams
// are locked for the whole run, standard output first.
ExitStatus run(std::span<const char* const> argv, Streams streams);

}  // namespace zor
