// The module of held-value functions: where a SQLite connection finds and loads it, and the
// shapes of row it could read wrong, read through it and through SQLite's own functions alike,
// against SQLite's typeof() and quote() of each value.
#include "platform/odbc/HeldValuesModule.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/tests/HeldCells.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// VESK_SQLITE_MODULE as Value (none: unset) while the object lives.
class TModuleSetting {
public:
    explicit TModuleSetting(const std::optional<std::string>& value)
    {
        if (const char* was = std::getenv(Name))
            was_ = was;
        Set(value);
    }
    ~TModuleSetting() { Set(was_); }
    TModuleSetting(const TModuleSetting&) = delete;
    TModuleSetting& operator=(const TModuleSetting&) = delete;

private:
    static constexpr const char* Name = "VESK_SQLITE_MODULE";
    static void Set(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(Name, value->c_str(), 1);
        else
            ::unsetenv(Name);
    }
    std::optional<std::string> was_;
};

// A column declaration, a value of its usual class and values of every other class.
struct TColumnKind {
    const char* declared;
    const char* usual;
};
constexpr TColumnKind kKinds[] = {
    {"integer", "7"},       {"varchar(20)", "'a'"},   {"real", "1.5"}, {"datetime", "'2020-01-02 03:04:05'"},
    {"decimal(10,2)", "2.25"}, {"blob", "x'00'"}, {"", "'untyped'"},
};
constexpr const char* kOthers[] = {
    "'abc'", "2.5", "1e300 / 7.0", "-0.0", "0.1 + 0.2", "4.9406564584124654e-324", "-1.7976931348623157e308", "x'00ff'", "'a' || char(0) || 'b'", "char(0)",
    "'中' || char(0) || printf('%.300c', 'x')", "12", "-9223372036854775808", "null", "''", "'2008-03-26 14:05:09'",
};

// A table: its columns' kinds (by index into kKinds) and its rows' literals.
struct TShape {
    std::string name;
    std::vector<size_t> kinds;
    std::vector<std::vector<std::string>> rows;
};

std::vector<std::string> UsualRow(const std::vector<size_t>& kinds)
{
    std::vector<std::string> row;
    for (size_t k : kinds)
        row.push_back(kKinds[k].usual);
    return row;
}

// Rows of usual values, each but its columns at Positions, which take the other values in turn.
TShape Shape(std::string name, std::vector<size_t> kinds, const std::vector<std::vector<size_t>>& positions)
{
    TShape shape{std::move(name), std::move(kinds), {}};
    shape.rows.push_back(UsualRow(shape.kinds));
    size_t other = 0;
    for (const std::vector<size_t>& unusual : positions) {
        for (size_t round = 0; round < std::size(kOthers); ++round) {
            std::vector<std::string> row = UsualRow(shape.kinds);
            for (size_t p : unusual)
                row[p] = kOthers[other++ % std::size(kOthers)];
            shape.rows.push_back(row);
        }
        shape.rows.push_back(UsualRow(shape.kinds));
    }
    return shape;
}

// Kinds in turn over Count columns.
std::vector<size_t> Wide(size_t count)
{
    std::vector<size_t> kinds(count);
    for (size_t i = 0; i < count; ++i)
        kinds[i] = i % std::size(kKinds);
    return kinds;
}

std::vector<TShape> Shapes()
{
    std::vector<TShape> shapes;
    // Every kind of column last, its value the row's only unusual one.
    for (size_t k = 0; k < std::size(kKinds); ++k)
        shapes.push_back(Shape("last " + std::to_string(k), {0, 1, 2, 3, k}, {{4}}));
    // Beyond a call's arguments: rows split over calls, with the unusual value in the first,
    // a middle or the last of them, or in several.
    for (size_t count : {100, 101, 127, 130, 260})
        shapes.push_back(Shape("wide " + std::to_string(count), Wide(count),
                               {{0}, {99}, {count / 2}, {count - 1}, {0, count / 2, count - 1}}));
    return shapes;
}

std::string Declaration(const TShape& shape)
{
    std::string list;
    for (size_t i = 0; i < shape.kinds.size(); ++i)
        list += (i ? ", c" : "c") + std::to_string(i) + " " + kKinds[shape.kinds[i]].declared;
    return "create table t (" + list + ")";
}

}  // namespace

TEST(SqliteHeldFunctions, EachConnectionLoadsTheModuleWhereItCan)
{
    TTempFolder folder;
    const std::string built = [] {
        TModuleSetting unset(std::nullopt);
        return HeldValuesModulePath();
    }();
    ASSERT_FALSE(built.empty());
    // A folder whose name needs quoting in SQL and holds Chinese (UTF-8 on disk).
    const std::string odd = folder.File("it's \xe4\xb8\xad\xe6\x96\x87 dir");
    std::filesystem::create_directory(odd);
    std::filesystem::copy_file(built, odd + "/veskheld.so");
    std::ofstream(folder.File("notamodule.so")) << "text\n";
    const struct {
        const char* what;
        std::optional<std::string> setting;
        bool loads;
    } cases[] = {
        {"found where the build left it", std::nullopt, true},
        {"named, in a folder needing quotes", odd + "/veskheld.so", true},
        {"set empty: none", "", false},
        {"named but missing", folder.File("missing.so"), false},
        {"named but no module", folder.File("notamodule.so"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TModuleSetting setting(c.setting);
        TOdbcConnection conn;
        conn.Connect("Driver={SQLite3};Database=" + folder.File("m.db"), 5, {});
        EXPECT_EQ(conn.HeldValueFunctions(), c.loads);
        // The connection serves either way.
        TOdbcStatement st(conn);
        st.ExecDirect("select 1");
        EXPECT_TRUE(st.FetchRow());
    }
}

TEST(SqliteHeldFunctions, EveryShapeOfRowReadsAsHeldWithTheModuleAndWithout)
{
    for (const bool module : {true, false}) {
        TModuleSetting setting(module ? std::nullopt : std::optional<std::string>(""));
        for (const TShape& shape : Shapes()) {
            SCOPED_TRACE(shape.name + (module ? ", module" : ", SQLite's functions"));
            TTempFolder folder;
            TOdbcConnection conn;
            conn.Connect("Driver={SQLite3};Database=" + folder.File("s.db"), 5, {});
            ASSERT_EQ(conn.HeldValueFunctions(), module);
            std::vector<std::string> names;
            {
                TOdbcStatement st(conn);
                st.ExecDirect(Declaration(shape));
                for (size_t i = 0; i < shape.kinds.size(); ++i)
                    names.push_back("c" + std::to_string(i));
                st.ExecDirect("begin");
                for (const std::vector<std::string>& row : shape.rows) {
                    std::string values;
                    for (const std::string& v : row)
                        values += (values.empty() ? "" : ", ") + v;
                    st.ExecDirect("insert into t values (" + values + ")");
                }
                st.ExecDirect("commit");
            }
            const THeldTruth truth = ReadHeldTruth(conn, "t", names);
            std::vector<size_t> columns(names.size());
            for (size_t i = 0; i < columns.size(); ++i)
                columns[i] = i;
            ExpectReadAsHeld(conn, "select * from t", truth, columns, names, {});
        }
    }
}
