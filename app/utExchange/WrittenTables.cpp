#include "app/utExchange/WrittenTables.h"

#include "app/utExchange/ImportStatements.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/Exceptions.h"

#include <algorithm>
#include <optional>
#include <set>
#include <span>

namespace {

bool WordByte(unsigned char c)
{
    return c >= 0x80 || c == '_' || c == '$' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

// A word, a quoted text or name, or one character of punctuation of a statement's code.
struct TToken {
    enum Kind : uint8_t { Word, Quoted, Symbol } kind;
    size_t start, end;
};

// The tokens of Sql's statements, comments and blanks left out; a statement ends at each
// ";" (which stands as a token of its own). Unreadable tells of a quote never closed or a
// comment the server runs as code.
std::vector<TToken> Tokens(std::string_view sql, const TSqlLexis& lexis, bool& unreadable)
{
    std::vector<TToken> tokens;
    TSqlScan scan(lexis);
    TSqlScan::TPiece kind;
    unreadable = false;
    for (size_t i = 0; i < sql.size();) {
        const size_t end = scan.Next(sql, i, kind);
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        if (kind == TSqlScan::TPiece::Quoted) {
            // A quote never closed names nothing for certain.
            const size_t n = tokens.size();
            if (scan.Open())
                unreadable = true;
            else if (n >= 2 && tokens[n - 1].kind == TToken::Symbol && sql[tokens[n - 1].start] == '&' &&
                     tokens[n - 1].end == i && tokens[n - 2].kind == TToken::Word &&
                     tokens[n - 2].end == tokens[n - 1].start && tokens[n - 2].end - tokens[n - 2].start == 1 &&
                     (sql[tokens[n - 2].start] | 0x20) == 'u') {
                // U&"…": one name with its characters escaped.
                tokens.pop_back();
                tokens.back() = {TToken::Quoted, tokens.back().start, end};
            } else {
                tokens.push_back({TToken::Quoted, i, end});
            }
        } else if (kind == TSqlScan::TPiece::Comment) {
            const std::string_view comment = sql.substr(i, end - i);
            unreadable = unreadable ||
                         (lexis.executableComments && (comment.starts_with("/*!") || comment.starts_with("/*M!")));
        } else if (WordByte(c)) {
            if (!tokens.empty() && tokens.back().kind == TToken::Word && tokens.back().end == i)
                tokens.back().end = end;
            else
                tokens.push_back({TToken::Word, i, end});
        } else if (c > ' ') {
            tokens.push_back({TToken::Symbol, i, end});
        }
        i = end;
    }
    return tokens;
}

// Reads what one statement (its tokens) writes.
class TWritesReader {
public:
    TWritesReader(std::string_view sql, std::span<const TToken> tokens, TStatementWrites& out)
        : sql_(sql), t_(tokens), out_(out)
    {
    }
    void Read()
    {
        if (t_.empty())
            return;
        if (Is("with") && !SkipWith())
            return Unsure();
        if (Is("insert")) {
            ++p_;
            SkipOr();
            SkipWords({"low_priority", "delayed", "high_priority", "ignore", "into"});
            return Add(Name());
        }
        if (Is("replace")) {
            ++p_;
            SkipWords({"low_priority", "delayed", "into"});
            return Add(Name());
        }
        if (Is("update")) {
            ++p_;
            SkipOr();
            SkipWords({"low_priority", "ignore", "only"});
            return ReadUpdateTables();
        }
        if (Is("delete")) {
            ++p_;
            SkipWords({"low_priority", "quick", "ignore"});
            return ReadDeleteTables();
        }
        if (Is("select") || Is("values") || Is("table") || Is("explain") || Is("show") || Is("describe") ||
            Is("desc") || Sym('('))
            return WritesNothing() ? void() : Unsure();
        if (std::all_of(t_.begin(), t_.end(), [this](const TToken& token) {
                return token.kind == TToken::Word && AnyOf(Text(token), TransactionWords);
            }))
            return;
        // A statement of any other verb that may write, or change which table a name stands
        // for, is not read; one that begins with no verb of any database fails as it runs.
        if (t_[0].kind != TToken::Word || AnyOf(Text(t_[0]), OtherVerbs))
            Unsure();
    }

private:
    static constexpr std::initializer_list<const char*> TransactionWords = {"begin",  "start", "transaction", "work",
                                                                             "commit", "end",   "rollback"};
    // Verbs of SQLite, MariaDB and PostgreSQL statements besides those read above.
    static constexpr std::initializer_list<const char*> OtherVerbs = {
        "alter",    "analyze",  "analyse", "attach",  "begin",    "call",     "checkpoint", "cluster",  "comment",
        "commit",   "copy",     "create",  "deallocate", "declare", "detach", "discard",    "do",       "drop",
        "end",      "execute",  "exec",    "flush",   "grant",    "handler",  "import",     "install",  "load",
        "lock",     "merge",    "optimize", "pragma", "prepare",  "purge",    "reassign",   "refresh",  "reindex",
        "release",  "rename",   "repair",  "reset",   "revoke",   "rollback", "savepoint",  "security", "set",
        "start",    "truncate", "uninstall", "unlock", "use",     "vacuum",   "xa",
    };
    std::string_view Text(const TToken& token) const { return sql_.substr(token.start, token.end - token.start); }
    static bool AnyOf(std::string_view word, std::initializer_list<const char*> words)
    {
        for (const char* w : words)
            if (SameText(word, w))
                return true;
        return false;
    }
    bool Is(const char* word, size_t at) const
    {
        return at < t_.size() && t_[at].kind == TToken::Word && SameText(Text(t_[at]), word);
    }
    bool Is(const char* word) const { return Is(word, p_); }
    bool Sym(char c, size_t at) const { return at < t_.size() && t_[at].kind == TToken::Symbol && sql_[t_[at].start] == c; }
    bool Sym(char c) const { return Sym(c, p_); }
    void SkipWords(std::initializer_list<const char*> words)
    {
        while (p_ < t_.size() && t_[p_].kind == TToken::Word && AnyOf(Text(t_[p_]), words))
            ++p_;
    }
    // SQLite's "OR REPLACE", "OR IGNORE" and the like.
    void SkipOr()
    {
        if (Is("or"))
            p_ += 2;
    }
    void Unsure() { out_.sure = false; }
    void Add(std::string_view table)
    {
        if (table.empty())
            Unsure();
        else
            out_.tables.push_back(table);
    }
    bool NamePart(size_t at) const
    {
        if (at >= t_.size())
            return false;
        if (t_[at].kind == TToken::Word)
            return true;
        const std::string_view text = Text(t_[at]);
        const char quote = text.starts_with("U&") || text.starts_with("u&") ? text[2] : text[0];
        return t_[at].kind == TToken::Quoted && (quote == '"' || quote == '`' || quote == '[');
    }
    // A table's name at the reading point, its parts joined by "."; empty when none stands there.
    std::string_view Name()
    {
        if (!NamePart(p_))
            return {};
        const size_t first = p_++;
        while (Sym('.') && NamePart(p_ + 1))
            p_ += 2;
        return sql_.substr(t_[first].start, t_[p_ - 1].end - t_[first].start);
    }
    // From "(" at the reading point past its ")"; False when it is never closed or the
    // words inside write.
    bool SkipParentheses()
    {
        int depth = 0;
        bool writes = false;
        do {
            if (Sym('('))
                ++depth;
            else if (Sym(')'))
                --depth;
            else if (t_[p_].kind == TToken::Word)
                writes = writes || AnyOf(Text(t_[p_]), {"insert", "update", "delete", "replace", "merge"});
            ++p_;
        } while (depth > 0 && p_ < t_.size());
        return depth == 0 && !writes;
    }
    // WITH [RECURSIVE] name [(columns)] AS [NOT] [MATERIALIZED] (query), …: to the
    // statement after it. False when a query of its own writes or it cannot be read.
    bool SkipWith()
    {
        ++p_;
        SkipWords({"recursive"});
        for (;;) {
            if (!NamePart(p_))
                return false;
            ++p_;
            if (Sym('(') && !SkipParentheses())
                return false;
            if (!Is("as"))
                return false;
            ++p_;
            SkipWords({"not", "materialized"});
            if (!Sym('(') || !SkipParentheses())
                return false;
            if (!Sym(','))
                return true;
            ++p_;
        }
    }
    // Every table of UPDATE's list and joins, up to its SET: a join's table is written
    // where SET names its columns, which an alias may hide.
    void ReadUpdateTables()
    {
        Add(Name());
        int depth = 0;
        for (; p_ < t_.size(); ++p_) {
            if (Sym('('))
                ++depth;
            else if (Sym(')'))
                --depth;
            else if (depth == 0 && Is("set"))
                return;
            else if (depth == 0 && (Sym(',') || Is("join") || Is("straight_join"))) {
                ++p_;
                if (Sym('('))
                    return Unsure();
                Add(Name());
                --p_;
            }
        }
        Unsure();  // no SET: not an UPDATE read for sure
    }
    // DELETE FROM t …; DELETE FROM t1, t2 USING …; DELETE t1, t2 FROM …
    void ReadDeleteTables()
    {
        const bool from = Is("from");
        if (from) {
            ++p_;
            SkipWords({"only"});
        }
        for (;;) {
            Add(Name());
            if (Sym('.') && Sym('*', p_ + 1))
                p_ += 2;
            if (!Sym(','))
                break;
            ++p_;
        }
        if (!from && !Is("from"))
            Unsure();
    }
    // A query writes nothing unless a word of it does (a data-changing WITH, SELECT INTO a
    // new table); a row lock's FOR UPDATE writes nothing.
    bool WritesNothing() const
    {
        for (size_t i = 0; i < t_.size(); ++i) {
            if (t_[i].kind != TToken::Word)
                continue;
            const std::string_view word = Text(t_[i]);
            if (SameText(word, "update") && i > 0 && (Is("for", i - 1) || Is("key", i - 1)))
                continue;
            if (AnyOf(word, {"insert", "update", "delete", "replace", "merge", "into"}))
                return false;
        }
        return true;
    }

    std::string_view sql_;
    std::span<const TToken> t_;
    TStatementWrites& out_;
    size_t p_ = 0;
};

std::optional<AnsiString> Ask(TOdbcConnection& connection, const char* sql)
{
    try {
        TOdbcStatement stmt(connection);
        stmt.ExecDirect(sql);
        return stmt.FetchRow() ? stmt.GetText(1) : std::nullopt;
    } catch (const Exception&) {
        // A database without the variable keeps the general rules, under which a name
        // that differs only in letter case is asked about rather than passed unseen.
        return std::nullopt;
    }
}

// Whether two parts of names, as statements spell them, stand for the same name.
bool SamePart(const TTableNaming& naming, const AnsiString& a, bool aQuoted, const AnsiString& b, bool bQuoted)
{
    if (naming.ignoresCase)
        return SameText(a, b);
    auto held = [&naming](const AnsiString& part, bool quoted) {
        if (quoted)
            return part;
        switch (naming.unquoted) {
        case TUnquotedCase::Lower: return LowerCase(part);
        case TUnquotedCase::Upper: return UpperCase(part);
        case TUnquotedCase::Sensitive:
        case TUnquotedCase::Ignored: break;
        }
        return part;
    };
    if (naming.unquoted == TUnquotedCase::Ignored && (!aQuoted || !bQuoted))
        return SameText(a, b);
    return held(a, aQuoted) == held(b, bQuoted);
}

}  // namespace

TStatementWrites WrittenTables(std::string_view sql, const TSqlLexis& lexis)
{
    TStatementWrites writes;
    bool unreadable = false;
    const std::vector<TToken> tokens = Tokens(sql, lexis, unreadable);
    if (unreadable)
        writes.sure = false;
    size_t start = 0;
    for (size_t i = 0; i <= tokens.size(); ++i) {
        if (i < tokens.size() && !(tokens[i].kind == TToken::Symbol && sql[tokens[i].start] == ';'))
            continue;
        TWritesReader(sql, std::span(tokens).subspan(start, i - start), writes).Read();
        start = i + 1;
    }
    return writes;
}

TTableNaming TableNamingOf(TOdbcConnection& connection)
{
    TTableNaming naming;
    const TDatabaseTraits& traits = connection.Traits();
    naming.unquoted = traits.unquotedNames;
    naming.ignoresCase = connection.NamesIgnoreCase();
    if (traits.namesIgnoreCaseQuery)
        naming.unquoted = naming.ignoresCase ? TUnquotedCase::Ignored : TUnquotedCase::Sensitive;
    // Asked each time: a "use" statement moves the session to another database.
    naming.defaultSchema = traits.defaultSchemaQuery ? Ask(connection, traits.defaultSchemaQuery).value_or("")
                                                     : AnsiString(traits.defaultSchema);
    return naming;
}

bool NamesTable(const TTableNaming& naming, std::string_view written, std::string_view target)
{
    const TNameParts a = SplitQualifiedName(written), b = SplitQualifiedName(target);
    if (!SamePart(naming, a.name, a.nameExact, b.name, b.nameExact))
        return false;
    if (a.schema.empty() && b.schema.empty())
        return true;
    // A name without schema lands in the default one, which the database holds as it is.
    const bool aDefault = a.schema.empty(), bDefault = b.schema.empty();
    if ((aDefault || bDefault) && naming.defaultSchema.empty())
        return false;
    return SamePart(naming, aDefault ? naming.defaultSchema : a.schema, aDefault || a.schemaExact,
                    bDefault ? naming.defaultSchema : b.schema, bDefault || b.schemaExact);
}

// The start of a statement not read for sure that the question shows.
constexpr size_t MaxUnsureText = 200;

TOtherWrittenTables OtherWrittenTables(const AnsiString& fileName, const TSqlLexis& lexis, const TTableNaming& naming,
                                       std::string_view target, const std::function<bool()>& stopped)
{
    TImportStatements file(lexis);
    if (!file.Open(fileName))
        throw EInOutError(Ansi("無法開啟檔案 ") + fileName);
    TOtherWrittenTables others;
    std::set<AnsiString, std::less<>> judged;
    // A file's statements mostly name one table after another of the same: the last one
    // met spares the set a look-up per statement.
    AnsiString last;
    std::string_view statement;
    for (int64_t number = 1; file.Read(statement); ++number) {
        if (number % 65536 == 0 && stopped())
            break;
        const TStatementWrites writes = WrittenTables(statement, lexis);
        if (!writes.sure && others.unsureStatement == 0) {
            others.unsureStatement = number;
            size_t length = std::min<size_t>(statement.size(), MaxUnsureText);
            if (length < statement.size() && ByteType(statement, length) == mbTrailByte)
                --length;  // a double-byte character is not cut in two
            others.unsureText = AnsiString(statement.substr(0, length));
        }
        for (std::string_view table : writes.tables) {
            if (table == last)
                continue;
            last = AnsiString(table);
            if (judged.insert(last).second && !NamesTable(naming, last, target))
                others.tables.push_back(last);
        }
        file.Compact();
    }
    return others;
}
