// Connection strings: "name=value" pairs separated by ";". Values may be quoted with double
// or single quotes (the quote doubled inside) or with braces ("}" doubled inside), as both
// ADO and ODBC strings allow. Building an ODBC string puts every value that could change its
// meaning into braces, so that a value can never add a property.
#pragma once

#include "platform/text/System.h"

#include <string_view>
#include <vector>

struct TConnectionProperty {
    AnsiString name;   // trimmed, as written
    AnsiString value;  // unquoted
};

using TConnectionProperties = std::vector<TConnectionProperty>;

// Raises EOdbcError "Invalid connection string" for an unterminated quote or text after a
// closing quote.
TConnectionProperties ParseConnectionString(std::string_view text);
// The properties of the value of the first property named Name of Text, itself a connection
// string (ADO's "Extended Properties"); empty when Text holds none. Raises as
// ParseConnectionString, naming a fault's place in Text, as the user wrote it.
TConnectionProperties ParseNestedConnectionString(std::string_view text, std::string_view name);

// The value of the first property named Name (without regard to case); empty when absent.
AnsiString PropertyValue(const TConnectionProperties& props, std::string_view name);
bool HasProperty(const TConnectionProperties& props, std::string_view name);

// Value as an ODBC connection-string value: bare when harmless (no separator, quote, brace or
// blank), else in braces with "}" doubled; a value that ends in a lone lead byte goes in
// double quotes instead ("}" may be a trail byte, the quote never), with the quote doubled.
AnsiString OdbcQuoteValue(std::string_view value);

// "NAME=value;..." with every value quoted by OdbcQuoteValue.
AnsiString BuildOdbcConnectionString(const TConnectionProperties& props);

// The string as the driver gets it, in UTF-16: each name and value converted on its own and
// quoted again in braces, so that a value's lone lead byte (U+FFFD on its own) can never
// take the brace or ";" after it. Raises as ParseConnectionString.
WideString OdbcDriverConnectionString(std::string_view text);
