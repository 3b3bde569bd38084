#include "completion/powershell.hpp"

namespace completion {

std::string generate_powershell_script(const cmdline::Command&) { return {}; }

}  // namespace completion
