#include "completion/fish.hpp"

namespace completion {

FishScript generate_fish_script(const cmdline::Command&) { return {}; }

}  // namespace completion
