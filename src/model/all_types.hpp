// Makes every stored type of the program known to the type registry, so that
// a reader can find any class or container derivation by its name.
#pragma once

namespace model {

void register_all_types();

}  // namespace model
