#include "app/common/FieldTypeName.h"

#include <array>

AnsiString FieldTypeName(int FieldType)
{
    static constexpr std::array<const char*, 42> names = {
        "Unknown", "String", "Smallint", "Integer", "Word", "Boolean", "Float", "Currency", "BCD",
        "Date", "Time", "DateTime", "Bytes", "VarBytes", "AutoInc", "Blob", "Memo", "Graphic",
        "FmtMemo", "ParadoxOle", "DBaseOle", "TypedBinary", "Cursor", "FixedChar", "WideString",
        "Largeint", "ADT", "Array", "Reference", "DataSet", "OraBlob", "OraClob", "Variant",
        "Interface", "IDispatch", "Guid", "TimeStamp", "FMTBcd", "FixedWideChar", "WideMemo",
        "OraTimeStamp", "OraInterval"};
    if (FieldType < 0 || FieldType >= static_cast<int>(names.size()))
        return {};
    return names[static_cast<size_t>(FieldType)];
}
