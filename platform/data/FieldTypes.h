// The field kinds of the data-set classes, in the order whose ordinals the rest of the
// system stores and prints (0 = ftUnknown ... 41 = ftOraInterval), and what each kind is.
#pragma once

#include <cstdint>

enum TFieldType : uint8_t {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
    ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString,
    ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant,
    ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar, ftWideMemo,
    ftOraTimeStamp, ftOraInterval
};

// Bytes one value of the kind takes in the original class library's record buffer:
// strings their length + 1, wide strings twice that, fixed kinds their binary size,
// memos and blobs 0.
int FieldDataSize(TFieldType type, int size);

bool IsStringType(TFieldType type);    // fixed or variable, 8-bit or wide, not memo
bool IsWideType(TFieldType type);
bool IsMemoType(TFieldType type);      // memo, formatted memo, wide memo
bool IsBlobType(TFieldType type);      // memos and binary large objects
bool IsIntegerType(TFieldType type);   // small, word, integer, auto-increment, large
bool IsFloatType(TFieldType type);     // float and currency
bool IsDecimalType(TFieldType type);   // BCD kinds, kept as exact decimal text
bool IsDateTimeType(TFieldType type);  // date, time, date-time, time stamp
bool IsBinaryType(TFieldType type);    // bytes, var bytes, blobs
