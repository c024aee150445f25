#include "platform/odbc/OdbcFieldTypes.h"

#include "platform/text/AnsiStrings.h"

#include <sql.h>
#include <sqlext.h>

namespace {

// The SQLite driver describes a DECIMAL or NUMERIC column that it does not read as a double
// as text ("decimal(10,2)" is SQL_VARCHAR named "decimal"): its values are numbers all the
// same, so the type name decides.
int SqlTypeOf(const TColumnShape& s)
{
    switch (s.sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR: {
        const AnsiString name = UpperCase(s.typeName);
        if (name.starts_with("DECIMAL") || name.starts_with("NUMERIC"))
            return SQL_DECIMAL;
        return s.sqlType;
    }
    case SQL_FLOAT:
    case SQL_DOUBLE: return IsMoneyColumn(s) ? SQL_DECIMAL : s.sqlType;
    default: return s.sqlType;
    }
}

}  // namespace

bool IsMoneyColumn(const TColumnShape& s)
{
    return (s.sqlType == SQL_FLOAT || s.sqlType == SQL_DOUBLE) && LowerCase(s.typeName) == "money";
}

TFieldType FieldTypeOfColumn(const TColumnShape& s)
{
    switch (SqlTypeOf(s)) {
    case SQL_CHAR: return ftFixedChar;
    case SQL_VARCHAR: return ftString;
    case SQL_LONGVARCHAR: return ftMemo;
    case SQL_WCHAR: return ftFixedWideChar;
    case SQL_WVARCHAR: return ftWideString;
    case SQL_WLONGVARCHAR: return ftWideMemo;
    case SQL_BIT: return ftBoolean;
    case SQL_TINYINT: return s.isUnsigned ? ftWord : ftSmallint;
    case SQL_SMALLINT: return s.autoIncrement ? ftAutoInc : s.isUnsigned ? ftInteger : ftSmallint;
    case SQL_INTEGER: return s.autoIncrement ? ftAutoInc : s.isUnsigned ? ftLargeint : ftInteger;
    // 64 unsigned bits pass a signed integer's range: they travel as exact decimal text.
    case SQL_BIGINT: return s.isUnsigned ? ftFMTBcd : ftLargeint;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: return ftFloat;
    case SQL_DECIMAL:
    case SQL_NUMERIC: return s.columnSize <= 18 ? ftBCD : ftFMTBcd;
    case SQL_DATE:
    case SQL_TYPE_DATE: return ftDate;
    case SQL_TIME:
    case SQL_TYPE_TIME: return ftTime;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP: return ftDateTime;
    case SQL_BINARY: return ftBytes;
    case SQL_VARBINARY: return ftVarBytes;
    case SQL_LONGVARBINARY: return ftBlob;
    case SQL_GUID: return ftGuid;
    default: return ftWideString;  // intervals and driver-specific kinds travel as text
    }
}

int FieldSizeOfColumn(TFieldType type, const TColumnShape& s)
{
    if (IsStringType(type) || type == ftBytes || type == ftVarBytes)
        return s.columnSize > 0x7FFFFFF ? 0x7FFFFFF : static_cast<int>(s.columnSize);
    if (IsDecimalType(type))
        return s.decimalDigits;
    if (type == ftGuid)
        return 38;
    return 0;
}
