#include "editor/SynHighlighterSQL.h"

#include "editor/SynHighlighterSQLKeywords.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <typeinfo>


namespace {

constexpr TSQLCharTables MakeIdentTable(bool withAt)
{
    TSQLCharTables t{};
    for (int c = 0; c < 256; ++c) {
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        t.ident[c] = letter || (c >= '0' && c <= '9') || c == '_' || c == '#' || c == '$' || (withAt && c == '@');
        if (c == '_')
            t.hash[c] = 1;
        else if (c >= 'A' && c <= 'Z')
            t.hash[c] = static_cast<uint8_t>(c - 'A' + 2);
        else if (c >= 'a' && c <= 'z')
            t.hash[c] = static_cast<uint8_t>(c - 'a' + 2);
        else if (withAt && c == '@')
            t.hash[c] = 28;
    }
    return t;
}

constexpr TSQLCharTables kPlainTables = MakeIdentTable(false);
constexpr TSQLCharTables kAtSignTables = MakeIdentTable(true);

inline unsigned char UpCase(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

inline bool IsLineEnd(char c) { return c == '\0' || c == '\r' || c == '\n'; }

// A lead byte at P that has its trail byte: the two are one identifier character.
inline bool IsDoubleByteAt(const char* p) { return IsLeadByte(static_cast<unsigned char>(*p)) && !IsLineEnd(p[1]); }

// The whole identifier must match, letter case aside: INT9 is not INT. A double-byte
// character matches only itself; its trail byte may look like a letter of either case.
inline bool SameIdent(const AnsiString& keyword, const char* p, int length)
{
    for (int i = 0; i < length; ++i) {
        unsigned char k = static_cast<unsigned char>(keyword[static_cast<size_t>(i)]);
        if (i + 1 < length && IsLeadByte(k)) {
            if (k != static_cast<unsigned char>(p[i]) || keyword[static_cast<size_t>(i) + 1] != p[i + 1])
                return false;
            ++i;
        } else if (UpCase(k) != UpCase(static_cast<unsigned char>(p[i]))) {
            return false;
        }
    }
    return true;
}

inline bool SameText(const AnsiString& keyword, std::string_view word)
{
    return keyword.size() == word.size() && SameIdent(keyword, word.data(), static_cast<int>(word.size()));
}

TSynCustomHighlighter* CreateSQLSyn(TComponent* owner) { return new TSynSQLSyn(owner); }

const bool registered = (RegisterPlaceableHighlighter({"TSynSQLSyn", &CreateSQLSyn}), true);

}  // namespace

TSynSQLSyn::TSynSQLSyn(TComponent* owner) : TSynCustomHighlighter(owner), tables_(&kPlainTables)
{
    (void)registered;
    tableNames_.OnChange = TNotifyEvent(this, &TSynSQLSyn::TableNamesChanged);
    CommentAttri = MakeAttribute("Comment", synStyleItalic);
    ConditionalCommentAttri = MakeAttribute("Conditional Comment", synStyleItalic);
    DataTypeAttri = MakeAttribute("Data Type", synStyleBold);
    DefaultPackageAttri = MakeAttribute("Default Packages", synStyleBold);
    DelimitedIdentifierAttri = MakeAttribute("Delimited Identifier", 0);
    ExceptionAttri = MakeAttribute("Exception", synStyleItalic);
    FunctionAttri = MakeAttribute("Function", synStyleBold);
    IdentifierAttri = MakeAttribute("Identifier", 0);
    KeyAttri = MakeAttribute("Reserved Word", synStyleBold);
    NumberAttri = MakeAttribute("Number", 0);
    PLSQLAttri = MakeAttribute("PL/SQL Reserved Word", synStyleBold);
    SpaceAttri = MakeAttribute("Space", 0);
    SQLPlusAttri = MakeAttribute("SQL*Plus Command", synStyleBold);
    StringAttri = MakeAttribute("String", 0);
    SymbolAttri = MakeAttribute("Symbol", 0);
    TableNameAttri = MakeAttribute("Table Name", 0);
    VariableAttri = MakeAttribute("Variable", 0);
    SetAttributeHandlers(HighlightChangedHandler());
    MakeMethodTables();
    SetDefaultFilter(DefaultSQLFilter);
    InitializeKeywordLists();
}

TSynHighlighterAttributes* TSynSQLSyn::MakeAttribute(const char* name, TSynFontStyles style)
{
    auto attribute = std::make_unique<TSynHighlighterAttributes>(name);
    attribute->SetStyle(style);
    return AddAttribute(std::move(attribute));
}

void TSynSQLSyn::Assign(const TPersistent* source)
{
    TSynCustomHighlighter::Assign(source);
    if (auto* sql = dynamic_cast<const TSynSQLSyn*>(source))
        SetSQLDialect(sql->SQLDialect());
}

TSynHighlighterAttributes* TSynSQLSyn::GetDefaultAttribute(int index) const
{
    switch (index) {
    case SYN_ATTR_COMMENT: return CommentAttri;
    case SYN_ATTR_IDENTIFIER: return IdentifierAttri;
    case SYN_ATTR_KEYWORD: return KeyAttri;
    case SYN_ATTR_STRING: return StringAttri;
    case SYN_ATTR_WHITESPACE: return SpaceAttri;
    case SYN_ATTR_SYMBOL: return SymbolAttri;
    default: return nullptr;
    }
}

TSynCharSet TSynSQLSyn::GetIdentChars() const
{
    TSynCharSet set = CharRange('0', '9') | CharRange('A', 'Z') | CharRange('a', 'z') | CharSet("_") |
                      CharRange(192, 255);
    set.reset(215);
    set.reset(247);
    if (dialect_ == sqlMSSQL7 || dialect_ == sqlMSSQL2K)
        set.set('@');
    else if (dialect_ == sqlOracle)
        set |= CharSet("#$");
    return set;
}

void TSynSQLSyn::SetSQLDialect(TSQLDialect value)
{
    if (value == dialect_)
        return;
    dialect_ = value;
    InitializeKeywordLists();
}

void TSynSQLSyn::TableNamesChanged(TObject*) { InitializeKeywordLists(); }

// The words that may end a line's code (Oracle's REM) come from the dialect and the table names.
std::unique_ptr<TSynCustomHighlighter> TSynSQLSyn::RangeCopy() const
{
    auto copy = std::make_unique<TSynSQLSyn>();
    copy->SetSQLDialect(dialect_);
    copy->SetTableNames(tableNames_);
    return copy;
}

// ---- Keyword table ----

int TSynSQLSyn::WordHash(const char* p, int& length) const
{
    unsigned h = 0;
    const char* start = p;
    for (;;) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (tables_->ident[c]) {
            h = ((h << 1) + tables_->hash[c]) & 0xFF;
            ++p;
        } else if (IsDoubleByteAt(p)) {
            // Every double-byte character is a word character, so Chinese table names are
            // words; its bytes spread the hash.
            h = ((h << 1) + c + static_cast<unsigned char>(p[1])) & 0xFF;
            p += 2;
        } else {
            break;
        }
    }
    length = static_cast<int>(p - start);
    return static_cast<int>(h);
}

TSQLTokenKind TSynSQLSyn::WordKind(const char* p, int& length) const
{
    const int h = WordHash(p, length);
    if (dialect_ == sqlStandard && p[length] == '-' && tables_->ident[static_cast<unsigned char>(p[length + 1])]) {
        // The standard list holds one hyphenated word, END-EXEC, entered under the hash of
        // its first part; it is taken whole only when the whole text matches.
        int whole = length + 1;
        while (tables_->ident[static_cast<unsigned char>(p[whole])])
            ++whole;
        for (const TSynHashEntry* e = keywords_.Chain(h); e && e->KeyLen <= whole; e = e->Next.get())
            if (e->KeyLen == whole && SameIdent(e->Keyword, p, whole)) {
                length = whole;
                return static_cast<TSQLTokenKind>(e->Kind);
            }
    }
    for (const TSynHashEntry* e = keywords_.Chain(h); e && e->KeyLen <= length; e = e->Next.get())
        if (e->KeyLen == length && SameIdent(e->Keyword, p, length))
            return static_cast<TSQLTokenKind>(e->Kind);
    return tkIdentifier;
}

TSQLTokenKind TSynSQLSyn::IdentKind(const char* p) const
{
    int length = 0;
    const TSQLTokenKind kind = WordKind(p, length);
    stringLen_ = length;
    return kind;
}

bool TSynSQLSyn::IsKeyword(const AnsiString& word)
{
    TSQLTokenKind kind = IdentKind(word.c_str());
    if (stringLen_ != static_cast<int>(word.size()))
        return false;
    return kind == tkDataType || kind == tkDefaultPackage || kind == tkException || kind == tkFunction ||
           kind == tkKey || kind == tkPLSQL;
}

void TSynSQLSyn::DoAddKeyword(std::string_view keyword, int kind)
{
    AnsiString word(keyword);
    int length = 0;
    const int h = WordHash(word.c_str(), length);
    for (const TSynHashEntry* e = keywords_.Chain(h); e; e = e->Next.get())
        if (SameText(e->Keyword, word))
            throw Exception(Format("Keyword \"%s\" already in list", word.c_str()));
    keywords_.Add(h, std::make_unique<TSynHashEntry>(word, kind));
}

void TSynSQLSyn::PutTableNamesInKeywordList()
{
    for (int i = 0; i < tableNames_.Count(); ++i) {
        const AnsiString& name = tableNames_.At(i);
        if (name.empty())
            continue;
        int length = 0;
        const int h = WordHash(name.c_str(), length);
        bool known = false;
        // Letter case aside, as keywords are found: a table named like a keyword of a
        // lower-case list keeps the keyword's kind.
        for (const TSynHashEntry* e = keywords_.Chain(h); e && !known; e = e->Next.get())
            known = SameText(e->Keyword, name);
        if (!known)
            keywords_.Add(h, std::make_unique<TSynHashEntry>(name, tkTableName));
    }
}

void TSynSQLSyn::InitializeKeywordLists()
{
    keywords_.Clear();
    tables_ = dialect_ == sqlMSSQL7 || dialect_ == sqlMSSQL2K ? &kAtSignTables : &kPlainTables;
    TSynCharSet identChars = GetIdentChars();
    if (dialect_ == sqlStandard)
        identChars.set('-');  // for end-exec
    auto add = [this](int kind, std::string_view word) { DoAddKeyword(word, kind); };
    auto enter = [&](const char* list, TSQLTokenKind kind) { EnumerateKeywords(kind, list, identChars, add); };
    switch (dialect_) {
    case sqlStandard:
        enter(StandardKW, tkKey);
        break;
    case sqlInterbase6:
        enter(InterbaseTypes, tkDataType);
        enter(InterbaseFunctions, tkFunction);
        enter(InterbaseKW, tkKey);
        break;
    case sqlMSSQL7:
        enter(MSSQL7KW, tkKey);
        enter(MSSQL7Types, tkDataType);
        enter(MSSQL7Functions, tkFunction);
        break;
    case sqlMySQL:
        enter(MySqlKW, tkKey);
        enter(MySqlTypes, tkDataType);
        enter(MySqlFunctions, tkFunction);
        break;
    case sqlOracle:
        enter(OracleKW, tkKey);
        enter(OracleTypes, tkDataType);
        enter(OracleExceptions, tkException);
        enter(OracleFunctions, tkFunction);
        enter(OracleCommentKW, tkComment);
        enter(OraclePackages, tkDefaultPackage);
        enter(OraclePLSQLKW, tkPLSQL);
        enter(OracleSQLPlusCommands, tkSQLPlus);
        break;
    case sqlSybase:
        enter(SybaseKW, tkKey);
        break;
    case sqlIngres:
        enter(IngresTypes, tkDataType);
        enter(IngresKW, tkKey);
        enter(IngresFunctions, tkFunction);
        break;
    case sqlMSSQL2K:
        enter(MSSQL2000KW, tkKey);
        enter(MSSQL2000Types, tkDataType);
        enter(MSSQL2000Functions, tkFunction);
        break;
    }
    PutTableNamesInKeywordList();
    HighlightChanged(this);
}

// ---- Scanning ----

void TSynSQLSyn::MakeMethodTables()
{
    for (int c = 0; c < 256; ++c) {
        TProc proc = &TSynSQLSyn::UnknownProc;
        if (c == 0)
            proc = &TSynSQLSyn::NullProc;
        else if (c == '\n')
            proc = &TSynSQLSyn::LFProc;
        else if (c == '\r')
            proc = &TSynSQLSyn::CRProc;
        else if (c <= 32)
            proc = &TSynSQLSyn::SpaceProc;
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
            proc = &TSynSQLSyn::IdentProc;
        else if (c >= '0' && c <= '9')
            proc = &TSynSQLSyn::NumberProc;
        else {
            switch (c) {
            case '\'': proc = &TSynSQLSyn::AsciiCharProc; break;
            case '"': proc = &TSynSQLSyn::QuoteProc; break;
            case '`': proc = &TSynSQLSyn::BacktickProc; break;
            case '[': proc = &TSynSQLSyn::BracketProc; break;
            case '#': proc = &TSynSQLSyn::HashProc; break;
            case '-': proc = &TSynSQLSyn::MinusProc; break;
            case '/': proc = &TSynSQLSyn::SlashProc; break;
            case '&': proc = &TSynSQLSyn::AndSymbolProc; break;
            case '|': proc = &TSynSQLSyn::OrSymbolProc; break;
            case '+': proc = &TSynSQLSyn::PlusProc; break;
            case '=': proc = &TSynSQLSyn::EqualProc; break;
            case '>': proc = &TSynSQLSyn::GreaterProc; break;
            case '<': proc = &TSynSQLSyn::LowerProc; break;
            case '!': case '%': case '*': case '^': proc = &TSynSQLSyn::SymbolAssignProc; break;
            case '(': case ')': case ',': case '.': case ';': case '?': case ']': case '{': case '}': case '~':
                proc = &TSynSQLSyn::SymbolProc;
                break;
            case ':': case '@': proc = &TSynSQLSyn::VariableProc; break;
            default: break;
            }
        }
        procTable_[static_cast<size_t>(c)] = proc;
    }
}

void TSynSQLSyn::SetLine(const AnsiString& line, int lineNumber)
{
    line_ = line;
    p_ = line_.c_str();
    lineNumber_ = lineNumber;
    run_ = 0;
    Next();
}

void TSynSQLSyn::Next()
{
    tokenPos_ = run_;
    switch (range_) {
    case rsComment:
    case rsConditionalComment: AnsiCProc(); break;
    case rsString: AsciiCharProc(); break;
    default: (this->*procTable_[static_cast<unsigned char>(p_[run_])])(); break;
    }
}

AnsiString TSynSQLSyn::GetToken() const
{
    return line_.substr(static_cast<size_t>(tokenPos_), static_cast<size_t>(run_ - tokenPos_));
}

TSynHighlighterAttributes* TSynSQLSyn::GetTokenAttribute() const
{
    switch (tokenId_) {
    case tkComment: return CommentAttri;
    case tkConditionalComment: return ConditionalCommentAttri;
    case tkDataType: return DataTypeAttri;
    case tkDefaultPackage: return DefaultPackageAttri;
    case tkDelimitedIdentifier: return DelimitedIdentifierAttri;
    case tkException: return ExceptionAttri;
    case tkFunction: return FunctionAttri;
    case tkIdentifier:
    case tkUnknown: return IdentifierAttri;
    case tkKey: return KeyAttri;
    case tkNumber: return NumberAttri;
    case tkPLSQL: return PLSQLAttri;
    case tkSpace: return SpaceAttri;
    case tkSQLPlus: return SQLPlusAttri;
    case tkString: return StringAttri;
    case tkSymbol: return SymbolAttri;
    case tkTableName: return TableNameAttri;
    case tkVariable: return VariableAttri;
    default: return nullptr;
    }
}

// A double-byte character is one unit: its trail byte may equal "\", "]" or "`" and must
// never be read as one.
bool TSynSQLSyn::IsLead(int pos) const
{
    return IsLeadByte(static_cast<unsigned char>(p_[pos])) && !AtLineEnd(pos + 1);
}

// The line's length decides where it ends: a NUL byte inside the line is a character.
bool TSynSQLSyn::AtLineEnd(int pos) const
{
    return pos >= static_cast<int>(line_.size()) || p_[pos] == '\r' || p_[pos] == '\n';
}

void TSynSQLSyn::SkipChar() { run_ += IsLead(run_) ? 2 : 1; }

void TSynSQLSyn::ToLineEnd()
{
    while (!AtLineEnd(run_))
        ++run_;
}

void TSynSQLSyn::NullProc()
{
    if (run_ < static_cast<int>(line_.size()))
        UnknownProc();
    else
        tokenId_ = tkNull;
}

void TSynSQLSyn::CRProc()
{
    tokenId_ = tkSpace;
    ++run_;
    if (p_[run_] == '\n')
        ++run_;
}

void TSynSQLSyn::LFProc()
{
    tokenId_ = tkSpace;
    ++run_;
}

void TSynSQLSyn::SpaceProc()
{
    tokenId_ = tkSpace;
    do
        ++run_;
    while (p_[run_] > 0 && p_[run_] <= 32 && p_[run_] != '\r' && p_[run_] != '\n');
}

void TSynSQLSyn::IdentProc()
{
    tokenId_ = IdentKind(p_ + run_);
    if (stringLen_ == 0) {
        // A lead byte whose trail is a NUL inside the line hashes as nothing: it is one
        // unknown character, so that the scan moves on.
        tokenId_ = tkUnknown;
        SkipChar();
        return;
    }
    run_ += stringLen_;
    if (tokenId_ == tkComment)  // REM and REMARK comment out the rest of the line
        ToLineEnd();
}

void TSynSQLSyn::NumberProc()
{
    tokenId_ = tkNumber;
    ++run_;
    while ((p_[run_] >= '0' && p_[run_] <= '9') || p_[run_] == '.' || p_[run_] == '-') {
        // 1..2 is a range and 1-- starts a comment: neither belongs to the number.
        if ((p_[run_] == '.' && p_[run_ + 1] == '.') || (p_[run_] == '-' && p_[run_ + 1] == '-'))
            break;
        ++run_;
    }
}

void TSynSQLSyn::AnsiCProc()
{
    if (run_ >= static_cast<int>(line_.size())) {
        NullProc();
        return;
    }
    switch (p_[run_]) {
    case '\r': CRProc(); return;
    case '\n': LFProc(); return;
    default: break;
    }
    tokenId_ = range_ == rsConditionalComment ? tkConditionalComment : tkComment;
    while (!AtLineEnd(run_)) {
        if (p_[run_] == '*' && p_[run_ + 1] == '/') {
            run_ += 2;
            range_ = rsNone;
            return;
        }
        SkipChar();
    }
}

void TSynSQLSyn::SlashProc()
{
    if (p_[run_ + 1] == '*') {
        bool conditional = dialect_ == sqlMySQL && p_[run_ + 2] == '!';
        range_ = conditional ? rsConditionalComment : rsComment;
        tokenId_ = conditional ? tkConditionalComment : tkComment;
        run_ += 2;
        while (!AtLineEnd(run_)) {
            if (p_[run_] == '*' && p_[run_ + 1] == '/') {
                run_ += 2;
                range_ = rsNone;
                return;
            }
            SkipChar();
        }
        return;
    }
    tokenId_ = tkSymbol;
    run_ += p_[run_ + 1] == '=' ? 2 : 1;
}

void TSynSQLSyn::AsciiCharProc()
{
    if (run_ >= static_cast<int>(line_.size())) {
        NullProc();
        return;
    }
    switch (p_[run_]) {
    case '\r': CRProc(); return;
    case '\n': LFProc(); return;
    default: break;
    }
    tokenId_ = tkString;
    if (range_ == rsString && p_[run_] == '\'') {
        ++run_;
        range_ = rsNone;
        return;
    }
    if (range_ != rsString) {
        range_ = rsString;
        ++run_;  // the opening quote
    }
    const bool backslashEscapes = dialect_ == sqlMySQL;
    while (!AtLineEnd(run_)) {
        char c = p_[run_];
        if (c == '\'') {
            ++run_;
            range_ = rsNone;
            return;
        }
        if (backslashEscapes && c == '\\' && !AtLineEnd(run_ + 1)) {
            ++run_;  // the escaped character, whatever it is, stays inside the string
        }
        SkipChar();
    }
}

void TSynSQLSyn::DelimitedIdentifier(char closer)
{
    tokenId_ = tkDelimitedIdentifier;
    ++run_;
    while (!AtLineEnd(run_)) {
        if (p_[run_] == closer) {
            if (p_[run_ + 1] != closer) {
                ++run_;
                return;
            }
            run_ += 2;  // a doubled closer belongs to the identifier
            continue;
        }
        SkipChar();
    }
}

void TSynSQLSyn::QuoteProc() { DelimitedIdentifier('"'); }

void TSynSQLSyn::BacktickProc()
{
    if (dialect_ == sqlMySQL)
        DelimitedIdentifier('`');
    else
        UnknownProc();
}

void TSynSQLSyn::BracketProc()
{
    if (dialect_ == sqlMSSQL7 || dialect_ == sqlMSSQL2K)
        DelimitedIdentifier(']');
    else
        SymbolProc();
}

void TSynSQLSyn::HashProc()
{
    if (dialect_ == sqlMySQL) {
        tokenId_ = tkComment;
        ToLineEnd();
    } else {
        UnknownProc();
    }
}

void TSynSQLSyn::MinusProc()
{
    if (p_[run_ + 1] == '-') {
        tokenId_ = tkComment;
        ToLineEnd();
    } else {
        SymbolProc();
    }
}

// A one-character symbol, or two characters when the next is First or Second ("&&", ">=").
void TSynSQLSyn::SymbolWithSecond(char first, char second)
{
    tokenId_ = tkSymbol;
    run_ += p_[run_ + 1] == first || p_[run_ + 1] == second ? 2 : 1;
}

void TSynSQLSyn::AndSymbolProc() { SymbolWithSecond('&', '='); }

void TSynSQLSyn::OrSymbolProc() { SymbolWithSecond('|', '='); }

void TSynSQLSyn::PlusProc() { SymbolWithSecond('+', '='); }

void TSynSQLSyn::EqualProc() { SymbolWithSecond('=', '>'); }

void TSynSQLSyn::GreaterProc() { SymbolWithSecond('=', '>'); }

void TSynSQLSyn::LowerProc()
{
    tokenId_ = tkSymbol;
    if (p_[run_ + 1] == '<')
        run_ += p_[run_ + 2] == '=' ? 3 : 2;
    else
        run_ += p_[run_ + 1] == '=' ? 2 : 1;
}

void TSynSQLSyn::SymbolAssignProc()
{
    tokenId_ = tkSymbol;
    run_ += p_[run_ + 1] == '=' ? 2 : 1;
}

void TSynSQLSyn::SymbolProc()
{
    tokenId_ = tkSymbol;
    ++run_;
}

void TSynSQLSyn::VariableProc()
{
    char c = p_[run_];
    bool sqlServer = dialect_ == sqlMSSQL7 || dialect_ == sqlMSSQL2K;
    if (sqlServer && c == '@' && p_[run_ + 1] == '@') {
        IdentProc();
        return;
    }
    if (c == '@' && (dialect_ == sqlMySQL || dialect_ == sqlOracle)) {
        SymbolProc();
        return;
    }
    if (c == ':' && dialect_ != sqlOracle && dialect_ != sqlIngres) {
        SymbolProc();
        return;
    }
    tokenId_ = tkVariable;
    ++run_;
    while (tables_->ident[static_cast<unsigned char>(p_[run_])])
        ++run_;
}

void TSynSQLSyn::UnknownProc()
{
    if (IsLead(run_)) {
        IdentProc();
        return;
    }
    tokenId_ = tkUnknown;
    ++run_;
}

AnsiString TSynSQLSyn::GetSampleSource() const
{
    switch (dialect_) {
    case sqlStandard:
        return "-- ANSI SQL sample source\r\n"
               "SELECT name, salary FROM employee\r\n"
               "WHERE salary > 1000 AND dept = 'SALES';";
    case sqlInterbase6:
        return "/* Interbase sample source */\r\n"
               "SET TERM !! ;\r\n"
               "CREATE PROCEDURE HelloWorld RETURNS (msg VARCHAR(20)) AS\r\n"
               "BEGIN msg = 'Hello'; SUSPEND; END !!";
    case sqlMSSQL7:
        return "/* SQL Server 7 example source */\r\n"
               "DECLARE @count INT\r\n"
               "SELECT @count = COUNT(*) FROM [Order Details]\r\n"
               "IF @@ERROR <> 0 PRINT 'failed'";
    case sqlMySQL:
        return "/* MySQL sample source*/\r\n"
               "SELECT `name`, CONCAT('it''s ', 'a \\'quote\\'') FROM users # comment\r\n"
               "/*!40101 SET NAMES utf8 */;";
    case sqlOracle:
        return "PROMPT Oracle sample source\r\n"
               "REM a remark\r\n"
               "BEGIN\r\n"
               "  SELECT ename INTO :name FROM emp WHERE empno = 7839;\r\n"
               "EXCEPTION WHEN NO_DATA_FOUND THEN DBMS_OUTPUT.PUT_LINE('none');\r\n"
               "END;";
    case sqlSybase:
        return "/* SyBase example source */\r\n"
               "select title, price from titles\r\n"
               "where price between 10 and 20";
    case sqlIngres:
        return "/* Ingres example source */\r\n"
               "SELECT name, DATE_PART('year', hired) FROM staff\r\n"
               "WHERE :dept = dept";
    case sqlMSSQL2K:
        return "/* SQL Server2000 example source */\r\n"
               "SELECT fn_helpcollations FROM [dbo].[Items]\r\n"
               "SET @rows = @@ROWCOUNT";
    }
    return {};
}
