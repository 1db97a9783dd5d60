// Reading one stored object graph, of any kind the store accepts (6, 7, 9
// to 12, 14 to 18), and answering its root.
//
// Nothing read from the file is trusted: every count and size grows memory
// only as fast as the data behind it actually arrives, container bounds are
// checked against the items the file holds, every identity must be defined
// by a record of the file, and every reference must fit the field or
// container that receives it. Any failure raises a StoreError and leaves no
// part of the graph behind.
#pragma once

#include "model/type_info.hpp"
#include "store/byte_io.hpp"
#include "store/type_table.hpp"

namespace store {

model::Ref<model::Object> retrieved(ByteSource& in);
// With another numbering of the types (kind 6 takes its type ids as they
// stand).
model::Ref<model::Object> retrieved(ByteSource& in, const TypeTable& types);
// The same read without the shortcuts that only save time (the read
// programs of record types, type arrays remembered from the record before):
// value by value as the type header describes them. It reads what
// `retrieved` reads and refuses what it refuses, with the same message; the
// tests hold the two to that.
model::Ref<model::Object> retrieved_plainly(ByteSource& in);

}  // namespace store
