#include "store/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <functional>

#include "platform/companion_library.hpp"
#include "store/retrieve.hpp"
#include "store/store.hpp"
#include "support/files.hpp"

namespace store {

namespace {

// Writes one graph into its temporary in `writes`.
bool write_into(support::ReplacingWrites& writes, const std::string& file_name,
                const std::function<void(ByteSink&)>& write, StoreFailure* failure,
                std::optional<std::size_t> place = std::nullopt) {
    try {
        writes.write(file_name, [&](int fd) {
            FileSink sink(fd);
            try {
                write(sink);
                if (!sink.finish()) throw support::Failure(std::strerror(sink.error()));
            } catch (const std::exception&) {
                // The store says only that a write failed; the system knows why.
                if (sink.error() != 0) throw support::Failure(std::strerror(sink.error()));
                throw;
            }
        }, place);
        return true;
    } catch (const support::WriteFailure& e) {
        if (failure) *failure = {e.reason(), e.target_existed()};
    } catch (const std::exception& e) {
        if (failure) *failure = {e.what(), true};
    }
    return false;
}

bool finish(support::ReplacingWrites& writes, StoreFailure* failure) {
    try {
        writes.finish();
        return true;
    } catch (const support::WriteFailure& e) {
        if (failure) *failure = {e.reason(), e.target_existed()};
    } catch (const std::exception& e) {
        if (failure) *failure = {e.what(), true};
    }
    return false;
}

bool write_replacing(const std::string& file_name, const std::function<void(ByteSink&)>& write,
                     StoreFailure* failure) {
    support::ReplacingWrites writes;
    return write_into(writes, file_name, write, failure) && finish(writes, failure);
}

}  // namespace

bool independent_store(const model::Object& root, const std::string& file_name, StoreFailure* failure) {
    return write_replacing(file_name, [&](ByteSink& sink) { independent_store(sink, root); }, failure);
}

bool general_store(const model::Object& root, const std::string& file_name, StoreFailure* failure) {
    return write_replacing(file_name, [&](ByteSink& sink) { general_store(sink, root); }, failure);
}

StoreWrites::StoreWrites() = default;
StoreWrites::~StoreWrites() = default;

bool StoreWrites::independent_store(const model::Object& root, const std::string& file_name, StoreFailure* failure,
                                    std::optional<std::size_t> place) {
    return write_into(
        writes_, file_name, [&](ByteSink& sink) { store::independent_store(sink, root); }, failure, place);
}

bool StoreWrites::general_store(const model::Object& root, const std::string& file_name, StoreFailure* failure,
                                std::optional<std::size_t> place) {
    return write_into(
        writes_, file_name, [&](ByteSink& sink) { store::general_store(sink, root); }, failure, place);
}

std::optional<std::size_t> StoreWrites::finish(StoreFailure* failure) {
    if (store::finish(writes_, failure)) return std::nullopt;
    return writes_.replaced();
}

model::Ref<model::Object> retrieve(const std::string& file_name) {
    if (!platform::n(file_name)) return {};
    const int fd = ::open(support::host_path(file_name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    model::Ref<model::Object> root;
    try {
        FileSource source(fd);
        root = retrieved(source);
    } catch (const std::exception&) {
        root = nullptr;
    }
    ::close(fd);
    return root;
}

}  // namespace store
