#include "platform/data/FieldTypes.h"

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
