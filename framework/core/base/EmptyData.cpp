/*
 * Keeps one process-wide instance of each empty reader and writer, built on first use, and lets
 * the empty writer answer Nodes with the shared array writer whatever its arguments.
 */
#include "framework/core/base/IDataReader.h"
#include "framework/core/base/IDataWriter.h"

namespace Tessil {

EmptyDataReader& EmptyDataReader::Empty() {
    static EmptyDataReader instance;
    return instance;
}
EmptyDataWriter& EmptyDataWriter::Empty() {
    static EmptyDataWriter instance;
    return instance;
}
EmptyDataArrayWriter& EmptyDataArrayWriter::Empty() {
    static EmptyDataArrayWriter instance;
    return instance;
}
IDataArrayWriter& EmptyDataWriter::Nodes(std::string_view, int32_t) { return EmptyDataArrayWriter::Empty(); }

}  // namespace Tessil
