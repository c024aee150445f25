// How a database reads the quotes and comments of its statements, and a scan by those rules.
// Where a statement ends, which words stand in its code and which characters are text or
// comment differ from one database to the next: MariaDB escapes with a backslash inside
// quotes and has "#" comments, PostgreSQL nests block comments and has $tag$…$tag$ and
// E'…' texts. A ";" or "/" read by the wrong rules cuts a statement or runs half of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct TSqlLexis {
    bool backslashEscapes = false;    // a backslash escapes the next character inside '…' and "…"
    bool escapeStrings = false;       // E'…' takes backslash escapes, other texts none
    bool dollarQuotes = false;        // $tag$…$tag$ holds text without any escape
    bool nestedComments = false;      // a block comment holds block comments
    bool hashComments = false;        // "#" opens a comment to the line's end
    bool dashCommentNeedsBlank = false;  // "--" opens a comment only before a blank or control character
    bool bracketNames = false;        // [name] is a quoted name
    bool executableComments = false;  // "/*!" and "/*M!" hold statement text the server runs
};

// The pieces of statement text, read one after the other from where the last one ended. A
// scan is fed line by line, or a statement whole; a quote or block comment may stay open at
// the end of what it was fed and is read on from there.
class TSqlScan {
public:
    enum class TPiece : uint8_t {
        Code,     // one character (two bytes of a double-byte one) of the statement's code
        Quoted,   // a quoted text or name, its quotes and prefix included ('a', "a", `a`, [a], E'a', $$a$$)
        Comment,  // its marks included
    };
    explicit TSqlScan(const TSqlLexis& lexis) : lexis_(lexis) {}

    // The piece of Text that starts at At, its kind in Kind; answers where it ends. Text ends
    // where a line ends or a statement does: a piece never runs past it, and a quote or block
    // comment not closed by then stays open for the next call's Text.
    size_t Next(std::string_view text, size_t at, TPiece& kind);
    // Whether a quote or block comment is open: the statement goes on past the line's end.
    bool Open() const { return state_ == TState::Quote || state_ == TState::Block || state_ == TState::Dollar; }
    // Where the last piece handed out began, for a quote or comment read on from a piece
    // of the text before: 0 then.
    size_t PieceStart() const { return pieceStart_; }

    // The index of Text's last character that stands in code and is no blank, read from
    // where the scan stands; npos when none. Quotes, comments and their marks are no code:
    // "select 1 /* a */" ends in code at its "1".
    size_t LastCodeChar(std::string_view text);

private:
    enum class TState : uint8_t { Code, Quote, Block, Line, Dollar };
    size_t ReadQuote(std::string_view text, size_t at);
    size_t ReadBlock(std::string_view text, size_t at);
    size_t ReadDollar(std::string_view text, size_t at);
    size_t OpenAt(std::string_view text, size_t at);

    TSqlLexis lexis_;
    TState state_ = TState::Code;
    char quote_ = 0;          // the closing quote of an open quote
    bool escapes_ = false;    // the open quote takes backslash escapes
    int depth_ = 0;           // open block comments
    std::string tag_;         // "$tag$" of an open dollar quote
    size_t pieceStart_ = 0;
};

// The index of the statement's last character that stands in code by Lexis and is no blank;
// npos when none.
size_t LastCodeChar(std::string_view sql, const TSqlLexis& lexis);
