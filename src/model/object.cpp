#include "model/object.hpp"

#include <atomic>
#include <stdexcept>
#include <string>

#include "model/containers/container_support.hpp"
#include "model/deep.hpp"
#include "model/index_failure.hpp"

namespace model {

namespace {
// Threads that read files apart from the open campaign make and fill objects
// too; their edits count as edits, and they must not tear the count. The
// order against other memory is not needed: a reader compares the number.
std::atomic<std::uint64_t> revision{0};
}  // namespace

std::uint64_t edit_revision() noexcept { return revision.load(std::memory_order_relaxed); }
void note_edit() noexcept { revision.fetch_add(1, std::memory_order_relaxed); }

bool Object::is_equal(const Object& other) const { return standard_is_equal(*this, other); }

void fail_index(const char* container, long index, long lower, long upper) {
    throw IndexFailure(std::string(container) + ": index " + std::to_string(index) + " outside " +
                            std::to_string(lower) + ".." + std::to_string(upper));
}

}  // namespace model
