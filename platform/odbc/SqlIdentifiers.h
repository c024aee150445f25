// Names of tables, schemas and columns as SQL text spells them. The catalog hands out a
// name exactly as the database holds it; a statement must spell it so that the database
// reads back that very name and nothing more: bare where it reads a bare name as the same
// name, between the database's identifier quotes (a quote inside doubled) otherwise. A name
// is never pasted into a statement as it is: one named "z; drop table y; --" would run.
#pragma once

#include "platform/text/System.h"

#include <string_view>

// What the database does with the letters of a name written without quotes.
enum class TUnquotedCase {
    Upper,      // folds them to upper case (a lower-case letter needs quotes)
    Lower,      // folds them to lower case (PostgreSQL: "MixedCase" needs quotes)
    Sensitive,  // keeps them and tells cases apart
    Ignored,    // keeps them but matches without regard to case
};

struct TIdentifierRules {
    char quote = '"';  // ' ' where the database quotes no identifiers
    TUnquotedCase unquoted = TUnquotedCase::Ignored;
    // A quoted name may be written U&"…" with a control character as \XXXX (PostgreSQL), so
    // that a name holding a line break still stands on one line.
    bool unicodeEscapes = false;
};

// Name between Quote characters, each quote character of its own doubled; a trail byte of
// a double-byte character that looks like a quote is left alone. Name itself when Quote is
// blank.
AnsiString QuoteIdentifier(std::string_view name, char quote);
// Whether SQLite, MariaDB or PostgreSQL refuses Word (any case) as a bare name somewhere a
// table, column or alias name stands.
bool IsReservedWord(std::string_view word);
// Whether a name the database reads bare would come back as Name: letters (double-byte
// characters count as letters), digits and "_", not beginning with a digit, not a reserved
// word, and no letter the database would fold to the other case.
bool IsBareIdentifier(const TIdentifierRules& rules, std::string_view name);
// Name as a statement spells it: bare where it may be, quoted otherwise; a name holding a
// control character U&"…" with it escaped where the rules allow.
AnsiString SqlIdentifier(const TIdentifierRules& rules, std::string_view name);
// Whether Text holds a CR or LF: a name so spelt cannot stand in a line of a line-based file.
bool HoldsLineBreak(std::string_view text);
// Schema + "." + name, each spelt as above; the name alone when Schema is empty.
AnsiString SqlQualifiedName(const TIdentifierRules& rules, std::string_view schema, std::string_view name);
// Whether the letters of a bare name may be upper-cased in a statement without naming
// another object.
bool BareNamesIgnoreCase(const TIdentifierRules& rules);
// Spelt (a name as SqlIdentifier or SqlQualifiedName write it) with its bare parts
// upper-cased where that still names the same object, as the object tree shows names: not
// inside quotes, nor where the database tells the cases of bare names apart.
AnsiString UpperCasedName(const TIdentifierRules& rules, const AnsiString& spelt);
// A name as the object tree and the object picker show it: upper-cased where it may stand
// bare and the database matches bare names without regard to case, otherwise as a statement
// spells it, so that two names that differ only in case ("MixedCase" and mixedcase on
// PostgreSQL; MyTable and mytable where the database tells them apart) never look alike.
AnsiString ShownName(const TIdentifierRules& rules, std::string_view name);
// Schema + "." + name, each shown as above; the name alone when Schema is empty.
AnsiString ShownQualifiedName(const TIdentifierRules& rules, std::string_view schema, std::string_view name);

// A table name as a statement or a user writes it, taken apart: "name", "schema.name",
// each part bare or quoted with '"', '`' or '[...]'. A quoted part is exact (its doubled
// quotes undone); a bare one is as written and may need matching without regard to case.
struct TNameParts {
    AnsiString schema, name;
    bool schemaExact = false, nameExact = false;
};
TNameParts SplitQualifiedName(std::string_view text);
