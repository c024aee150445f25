#include "platform/odbc/FieldTypes.h"

#include <sql.h>
#include <sqlext.h>

TFieldType FieldTypeOfColumn(const TColumnShape& s)
{
    switch (s.sqlType) {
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
    case SQL_BIGINT: return ftLargeint;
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

int FieldDataSize(TFieldType type, int size)
{
    switch (type) {
    case ftString:
    case ftFixedChar: return size + 1;
    case ftWideString:
    case ftFixedWideChar: return (size + 1) * 2;
    case ftSmallint:
    case ftWord:
    case ftBoolean: return 2;
    case ftInteger:
    case ftAutoInc:
    case ftDate:
    case ftTime: return 4;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDateTime:
    case ftLargeint: return 8;
    case ftFMTBcd: return 34;
    case ftTimeStamp: return 16;
    case ftGuid: return size + 1;
    case ftBytes: return size;
    case ftVarBytes: return size + 2;
    default: return 0;
    }
}

bool IsStringType(TFieldType t)
{
    return t == ftString || t == ftFixedChar || t == ftWideString || t == ftFixedWideChar || t == ftGuid;
}
bool IsWideType(TFieldType t) { return t == ftWideString || t == ftFixedWideChar || t == ftWideMemo; }
bool IsMemoType(TFieldType t) { return t == ftMemo || t == ftFmtMemo || t == ftWideMemo || t == ftOraClob; }
bool IsBinaryType(TFieldType t)
{
    return t == ftBytes || t == ftVarBytes || t == ftBlob || t == ftGraphic || t == ftTypedBinary ||
           t == ftOraBlob || t == ftParadoxOle || t == ftDBaseOle;
}
bool IsBlobType(TFieldType t) { return IsMemoType(t) || (IsBinaryType(t) && t != ftBytes && t != ftVarBytes); }
bool IsIntegerType(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftLargeint;
}
bool IsFloatType(TFieldType t) { return t == ftFloat || t == ftCurrency; }
bool IsDecimalType(TFieldType t) { return t == ftBCD || t == ftFMTBcd; }
bool IsDateTimeType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp; }
