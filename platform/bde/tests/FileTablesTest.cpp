// Appending to dBase files that the user hands over: a damaged header is refused with an
// error naming the file before a byte is read past it, and a sound file grows record by
// record.
#include "platform/bde/DBTables.h"
#include "platform/bde/FileTables.h"
#include "platform/odbc/tests/support/TestDatabases.h"
#include "platform/text/FileBytes.h"

#include <gtest/gtest.h>

namespace {

class DbfAppendTest : public ::testing::Test {
protected:
    testdb::TempFolder folder;
    AnsiString path = folder.File("t.dbf");

    // A table of two fields (C 20 and N 11): header 32 + 2 * 32 + 1 = 97 bytes, records of 32.
    std::string Created()
    {
        TFieldDefs defs;
        defs.Add("NAME", ftString, 10);
        defs.Add("ID", ftInteger);
        CreateDbfFile(path, defs);
        return ReadFileBytes(path);
    }

    static void Put16(std::string& b, size_t at, unsigned v)
    {
        b[at] = char(v & 0xFF);
        b[at + 1] = char(v >> 8);
    }
};

}  // namespace

TEST_F(DbfAppendTest, DamagedHeadersAreRefusedNamingTheFile)
{
    const std::string sound = Created();
    ASSERT_EQ(sound.size(), 98u);
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        const char* reason;
    } cases[] = {
        {"header size beyond the file", [](std::string& b) { Put16(b, 8, 0xFFFF); },
         ": its header size lies beyond the end of the file"},
        {"header size one past the file", [](std::string& b) { Put16(b, 8, 99); },
         ": its header size lies beyond the end of the file"},
        {"header size below the fixed header", [](std::string& b) { Put16(b, 8, 8); },
         ": its header size is below the fixed header"},
        {"header size of the fixed header alone", [](std::string& b) { Put16(b, 8, 32); },
         ": its field descriptors have no end mark"},
        {"no end mark", [](std::string& b) { b[96] = ' '; }, ": its field descriptors have no end mark"},
        {"no end mark, header cut inside a descriptor", [](std::string& b) { Put16(b, 8, 80); },
         ": its field descriptors have no end mark"},
        {"record size", [](std::string& b) { Put16(b, 10, 31); }, ": its record size does not match its fields"},
        {"record count", [](std::string& b) { b[4] = 3; }, ": its records do not match its record count"},
        {"a cut record", [](std::string& b) { b.insert(97, 5, ' '); }, ": its records do not match its record count"},
    };
    for (const Case& c : cases) {
        std::string bytes = sound;
        c.damage(bytes);
        WriteFileBytes(path, bytes);
        try {
            OpenDbfWriter(path);
            ADD_FAILURE() << c.name;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "Damaged dBase table: " + path + c.reason) << c.name;
        }
        EXPECT_EQ(ReadFileBytes(path), bytes) << c.name;
    }
    for (const std::string& bytes : {std::string(), std::string(32, '\x03'), "\x04" + sound.substr(1)}) {
        WriteFileBytes(path, bytes);
        EXPECT_THROW(OpenDbfWriter(path), EDatabaseError);
    }
}

TEST_F(DbfAppendTest, ASoundFileGrowsByWholeRecords)
{
    const std::string created = Created();
    TFields none;
    for (int round = 1; round <= 2; ++round) {
        auto writer = OpenDbfWriter(path);
        writer->Append(none);
        writer->Append(none);
        writer->Finish();
        const std::string bytes = ReadFileBytes(path);
        EXPECT_EQ(bytes.size(), 97u + 2 * round * 32 + 1);
        EXPECT_EQ(bytes[4], 2 * round);
        EXPECT_EQ(bytes.substr(0, 4), created.substr(0, 4));
        EXPECT_EQ(bytes.substr(8, 89), created.substr(8, 89));
        EXPECT_EQ(bytes.substr(97, 32), std::string(32, ' '));
        EXPECT_EQ(bytes.back(), '\x1A');
    }
}
