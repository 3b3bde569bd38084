#include "completion/zsh.hpp"

namespace completion {

std::string generate_zsh_script(const cmdline::Command&) { return {}; }

}  // namespace completion
