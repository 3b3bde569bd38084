#include "completion/elvish.hpp"

namespace completion {

std::string generate_elvish_script(const cmdline::Command&) { return {}; }

}  // namespace completion
