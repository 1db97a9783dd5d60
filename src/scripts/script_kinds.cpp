#include "scripts/script_kinds.hpp"

#include "scripts/ai/ai_scripts.hpp"
#include "scripts/event/event_kinds.hpp"
#include "scripts/land_plan/land_plan_scripts.hpp"
#include "scripts/sea_plan/sea_plan_scripts.hpp"

namespace scripts {

const KindRegistry& script_kinds() {
    // Each family of kinds registers the kinds it builds.
    static const KindRegistry registry = [] {
        KindRegistry r;
        register_land_plan_kinds(r);
        register_sea_plan_kinds(r);
        register_ai_kinds(r);
        register_event_kinds(r);
        return r;
    }();
    return registry;
}

}  // namespace scripts
