// Appending to a dBase file: a damaged file is refused with the database error; a file
// that is taken grows by two records and takes the next append as well.
#include "FuzzSupport.h"

#include "platform/bde/FileTables.h"
#include "platform/data/DatabaseError.h"
#include "platform/text/Exceptions.h"

#include <unistd.h>

namespace {

uint32_t RecordCount(const std::string& file)
{
    return uint32_t(uint8_t(file[4])) | uint32_t(uint8_t(file[5])) << 8 | uint32_t(uint8_t(file[6])) << 16 |
           uint32_t(uint8_t(file[7])) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    const std::string& path = FuzzFileName("table.dbf");
    WriteFuzzFile(path, input);
    const TFields none;
    try {
        auto writer = OpenDbfWriter(path);
        writer->Append(none);
        writer->Append(none);
        writer->Finish();
    } catch (const EDatabaseError&) {
        ::unlink(path.c_str());
        return 0;
    }
    const std::string written = ReadFileBytes(path);
    FUZZ_CHECK(written.size() > 8 && RecordCount(written) == RecordCount(input) + 2);
    auto writer = OpenDbfWriter(path);  // what was written is sound
    writer->Append(none);
    ::unlink(path.c_str());
    return 0;
}
