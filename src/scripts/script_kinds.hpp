// The program's one registry of script kinds, with every kind registered in
// it.
#pragma once

#include "scripts/frame/kind_registry.hpp"

namespace scripts {

const KindRegistry& script_kinds();

}  // namespace scripts
