#include "model/object.hpp"

#include <stdexcept>
#include <string>

#include "model/containers/container_support.hpp"
#include "model/deep.hpp"

namespace model {

namespace {
std::uint64_t revision = 0;
}

std::uint64_t edit_revision() noexcept { return revision; }
void note_edit() noexcept { ++revision; }

bool Object::is_equal(const Object& other) const { return standard_is_equal(*this, other); }

void fail_index(const char* container, long index, long lower, long upper) {
    throw std::out_of_range(std::string(container) + ": index " + std::to_string(index) + " outside " +
                            std::to_string(lower) + ".." + std::to_string(upper));
}

}  // namespace model
