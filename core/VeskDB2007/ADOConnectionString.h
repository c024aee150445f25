// The ADO connection string of each database kind. The text is what the user sees and what
// the settings keep, with values joined in unquoted; the properties it was built from go to
// the connection with it, so that a value holding ";" or a quote cannot add a property.
#pragma once

#include "core/VeskDB2007/DatabaseKind.h"
#include "platform/odbc/ConnectionString.h"

#include <optional>

struct TADOConnectionText {
    AnsiString Text;
    TConnectionProperties Properties;
};

// MySQL's own port, used when a connect names none (0) or the connection dialog's fixed
// 3360, which stands for "no port given" and not for a server on that port.
inline constexpr int MySQLDefaultPort = 3306;
inline constexpr int DialogPlaceholderPort = 3360;
int MySQLPort(int Port);

// Nothing for a kind that ADO does not serve (0, 7 and unknown codes). Values are used as
// given; the engine trims them first.
std::optional<TADOConnectionText> ADOConnectionString(DatabaseKind Kind, const AnsiString& Server,
                                                      const AnsiString& Database, const AnsiString& User,
                                                      const AnsiString& Password, const AnsiString& Location,
                                                      int Port);
