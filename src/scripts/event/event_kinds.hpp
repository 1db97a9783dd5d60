// The event script kinds, added to the program's registry.
#pragma once

#include "scripts/frame/kind_registry.hpp"

namespace scripts {

void register_event_kinds(KindRegistry& registry);

}  // namespace scripts
