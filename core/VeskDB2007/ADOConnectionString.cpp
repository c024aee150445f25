#include "core/VeskDB2007/ADOConnectionString.h"

#include "platform/text/AnsiStrings.h"

namespace {

// The provider name the engine writes for a kind.
const AnsiString& Provider(DatabaseKind Kind) { return KindRow(Kind)->Providers.front(); }

// Joins "name=value" pieces with ";" into the text, and keeps each value apart.
class TPieces {
public:
    TPieces& Add(const char* name, const AnsiString& value) { return Add(name, value, value); }
    // A value shown otherwise than it is meant: the extended properties in their quotes.
    TPieces& Add(const char* name, const AnsiString& shown, const AnsiString& value)
    {
        if (!result_.Text.empty())
            result_.Text += ';';
        result_.Text += AnsiString(name) + "=" + shown;
        result_.Properties.push_back({name, value});
        return *this;
    }
    TPieces& ClosingSemicolon()
    {
        result_.Text += ';';
        return *this;
    }
    TADOConnectionText Result() const { return result_; }

private:
    TADOConnectionText result_;
};

TADOConnectionText SQLServer(const AnsiString& Server, const AnsiString& Database, const AnsiString& User,
                             const AnsiString& Password)
{
    TPieces s;
    s.Add("Provider", Provider(DatabaseKind::MSSQL));
    if (User.empty() && Password.empty())
        return s.Add("Integrated Security", "SSPI")
            .Add("Persist Security Info", "False")
            .Add("Initial Catalog", Database)
            .Add("Data Source", Server)
            .Result();
    if (LowerCase(Server) == "(local)")
        s.Add("Integrated Security", "SSPI");
    s.Add("Data Source", Server).Add("Initial Catalog", Database);
    s.Add("Persist Security Info", "False").Add("User ID", User).Add("Password", Password);
    if (LowerCase(Server) == "(local)")
        s.ClosingSemicolon();
    return s.Result();
}

TADOConnectionText Oracle(DatabaseKind Kind, const AnsiString& Server, const AnsiString& User,
                          const AnsiString& Password)
{
    return TPieces()
        .Add("Provider", Provider(Kind))
        .Add("User ID", User)
        .Add("Password", Password)
        .Add("Data Source", Server)
        .Add("Persist Security Info", "False")
        .Result();
}

TADOConnectionText ODBC(const AnsiString& Server, const AnsiString& User, const AnsiString& Password,
                        const AnsiString& Location)
{
    TPieces s;
    s.Add("Provider", Provider(DatabaseKind::ODBC)).Add("Persist Security Info", "True");
    if (!Location.empty())
        s.Add("Location", Location);
    if (!Server.empty())
        s.Add("Data Source", Server);
    // The ODBC keywords inside the extended properties; "DATABASE" takes the location.
    TADOConnectionText odbc = TPieces()
                                  .Add("SERVER", Server)
                                  .Add("UID", User)
                                  .Add("PWD", Password)
                                  .Add("DATABASE", Location)
                                  .Add("CHARSET", "big5")
                                  .Result();
    return s.Add("Extended Properties", "\"" + odbc.Text + "\"", BuildOdbcConnectionString(odbc.Properties))
        .Result();
}

}  // namespace

int MySQLPort(int Port)
{
    return Port <= 0 || Port > 65535 || Port == DialogPlaceholderPort ? MySQLDefaultPort : Port;
}

std::optional<TADOConnectionText> ADOConnectionString(DatabaseKind Kind, const AnsiString& Server,
                                                      const AnsiString& Database, const AnsiString& User,
                                                      const AnsiString& Password, const AnsiString& Location,
                                                      int Port)
{
    switch (Kind) {
    case DatabaseKind::MSSQL:
        return SQLServer(Server, Database, User, Password);
    case DatabaseKind::Access:
        return TPieces()
            .Add("Provider", Provider(Kind))
            .Add("Data Source", Server)
            .Add("Persist Security Info", "False")
            .Result();
    case DatabaseKind::Oracle:
    case DatabaseKind::OracleOLEDB:
        return Oracle(Kind, Server, User, Password);
    case DatabaseKind::MySQL:
        return TPieces()
            .Add("Provider", Provider(Kind))
            .Add("User ID", User)
            .Add("Password", Password)
            .Add("Location", Location)
            .Add("Data Source", Server)
            .Add("PORT", IntToStr(MySQLPort(Port)))
            .Add("Extended Properties", "\"\"", "")
            .Result();
    case DatabaseKind::ODBC:
        return ODBC(Server, User, Password, Location);
    default:
        return std::nullopt;
    }
}
