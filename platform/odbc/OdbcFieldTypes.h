// The rule that turns an ODBC column description into a field kind and a data size.
#pragma once

#include "platform/data/FieldTypes.h"

#include <cstdint>
#include <string>

// What a column description says about one result column.
struct TColumnShape {
    int sqlType = 0;         // SQL_VARCHAR, SQL_INTEGER ...
    uint64_t columnSize = 0; // characters for text, precision for numbers
    int decimalDigits = 0;
    bool isUnsigned = false;
    bool autoIncrement = false;
    std::string typeName;    // the driver's own name of the type ("decimal", "int4" ...)
};

TFieldType FieldTypeOfColumn(const TColumnShape& shape);

// PostgreSQL's money: its driver describes it as a double and hands it over in the session's
// currency format, but it holds whole cents past a double's 15 digits. It is an exact
// decimal, read as the server's numeric text of it.
bool IsMoneyColumn(const TColumnShape& shape);

// The size a field reports: the declared length of text and byte kinds, the scale of BCD
// kinds, 0 for everything else.
int FieldSizeOfColumn(TFieldType type, const TColumnShape& shape);
