// Failure messages show a path as its bytes.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "cmdline/os_path.hpp"

namespace cmdline {

inline void PrintTo(const OsPath& path, std::ostream* out) {
    *out << ::testing::PrintToString(path.native());
}

}  // namespace cmdline
