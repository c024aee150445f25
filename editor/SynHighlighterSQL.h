// The SQL highlighter of the script pages, for eight SQL dialects. A line is cut into tokens
// by a table of scanners indexed by the token's first byte; words are classified through a
// keyword hash built from the dialect's lists and the user's table names. A block comment,
// a conditional comment or a string left open at a line's end carries over as the range.
#pragma once

#include "editor/SynEditHighlighter.h"
#include "editor/SynHighlighterHashEntries.h"
#include "platform/odbc/SqlDialects.h"

#include <array>
#include <cstdint>

enum TSQLTokenKind : uint8_t {
    tkComment,
    tkDataType,
    tkDefaultPackage,
    tkException,
    tkFunction,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkPLSQL,
    tkSQLPlus,
    tkString,
    tkSymbol,
    tkTableName,
    tkUnknown,
    tkVariable,
    tkConditionalComment,
    tkDelimitedIdentifier,
};

// Identifier bytes and their hash values. Letters hash alike in both cases, so the hash
// ignores case; the second pair, for the SQL Server dialects, adds "@" for @@ROWCOUNT and
// the like.
struct TSQLCharTables {
    bool ident[256];
    uint8_t hash[256];
};

enum TSQLRangeState : uint8_t { rsNone, rsComment, rsString, rsConditionalComment };

class TSynSQLSyn : public TSynCustomHighlighter {
public:
    explicit TSynSQLSyn(TComponent* owner = nullptr);

    static constexpr const char* DefaultSQLFilter = "SQL Files (*.sql)|*.sql";

    void Assign(const TPersistent* source) override;
    TSynHighlighterAttributes* GetDefaultAttribute(int index) const override;
    TSynCharSet GetIdentChars() const override;
    AnsiString GetSampleSource() const override;
    bool IsFilterStored() const override { return DefaultFilter() != DefaultSQLFilter; }
    AnsiString GetLanguageName() const override { return "SQL"; }
    bool GetEol() const override { return tokenId_ == tkNull; }
    TSynEditRange GetRange() const override { return range_; }
    AnsiString GetToken() const override;
    TSynHighlighterAttributes* GetTokenAttribute() const override;
    int GetTokenKind() const override { return tokenId_; }
    int GetTokenPos() const override { return tokenPos_; }
    bool IsKeyword(const AnsiString& word) override;
    void Next() override;
    void SetLine(const AnsiString& line, int lineNumber) override;
    void SetRange(TSynEditRange value) override { range_ = static_cast<TSQLRangeState>(value); }
    void ResetRange() override { range_ = rsNone; }
    bool LineEndRange(std::string_view line, TSynEditRange& range) const override;
    std::unique_ptr<TSynCustomHighlighter> RangeCopy() const override;

    TSQLDialect SQLDialect() const { return dialect_; }
    void SetSQLDialect(TSQLDialect value);
    const TStringList& TableNames() const { return tableNames_; }
    void SetTableNames(const TStrings& value) { tableNames_.Assign(value); }

    TSynHighlighterAttributes* CommentAttri;
    TSynHighlighterAttributes* ConditionalCommentAttri;
    TSynHighlighterAttributes* DataTypeAttri;
    TSynHighlighterAttributes* DefaultPackageAttri;
    TSynHighlighterAttributes* DelimitedIdentifierAttri;
    TSynHighlighterAttributes* ExceptionAttri;
    TSynHighlighterAttributes* FunctionAttri;
    TSynHighlighterAttributes* IdentifierAttri;
    TSynHighlighterAttributes* KeyAttri;
    TSynHighlighterAttributes* NumberAttri;
    TSynHighlighterAttributes* PLSQLAttri;
    TSynHighlighterAttributes* SpaceAttri;
    TSynHighlighterAttributes* SQLPlusAttri;
    TSynHighlighterAttributes* StringAttri;
    TSynHighlighterAttributes* SymbolAttri;
    TSynHighlighterAttributes* TableNameAttri;
    TSynHighlighterAttributes* VariableAttri;

private:
    using TProc = void (TSynSQLSyn::*)();

    TSynHighlighterAttributes* MakeAttribute(const char* name, TSynFontStyles style);
    void MakeMethodTables();
    void InitializeKeywordLists();
    void DoAddKeyword(std::string_view keyword, int kind);
    void PutTableNamesInKeywordList();
    void TableNamesChanged(TObject* sender);

    // The hash of the word at P and, in Length, its bytes; changes nothing.
    int WordHash(const char* p, int& length) const;
    TSQLTokenKind IdentKind(const char* p) const;
    // IdentKind that answers the word's length in Length instead of keeping it: it changes
    // nothing, so the range shortcut may ask it from several threads at once.
    TSQLTokenKind WordKind(const char* p, int& length) const;
    bool IsLead(int pos) const;
    bool AtLineEnd(int pos) const;
    void SkipChar();
    void ToLineEnd();

    void SymbolWithSecond(char first, char second);
    void AndSymbolProc();
    void AnsiCProc();
    void AsciiCharProc();
    void BacktickProc();
    void BracketProc();
    void CRProc();
    void EqualProc();
    void GreaterProc();
    void IdentProc();
    void LFProc();
    void LowerProc();
    void MinusProc();
    void HashProc();
    void NullProc();
    void NumberProc();
    void OrSymbolProc();
    void PlusProc();
    void SlashProc();
    void SpaceProc();
    void QuoteProc();
    void SymbolProc();
    void SymbolAssignProc();
    void VariableProc();
    void UnknownProc();
    void DelimitedIdentifier(char closer);

    TSQLRangeState range_ = rsNone;
    AnsiString line_;
    const char* p_ = "";
    int lineNumber_ = 0;
    std::array<TProc, 256> procTable_{};
    int run_ = 0;
    mutable int stringLen_ = 0;  // the length of the word the last keyword look-up read
    int tokenPos_ = 0;
    TSQLTokenKind tokenId_ = tkNull;
    TSynHashEntryList keywords_;
    TStringList tableNames_;
    TSQLDialect dialect_ = sqlStandard;
    const TSQLCharTables* tables_;
};
