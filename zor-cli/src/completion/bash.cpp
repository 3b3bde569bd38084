#include "completion/bash.hpp"

namespace completion {

std::string generate_bash_script(const cmdline::Command&) { return {}; }

}  // namespace completion
