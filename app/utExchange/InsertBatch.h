// Consecutive single-row INSERT statements of one shape joined into one multi-row INSERT, so
// that a large import costs one parse, one round trip and one savepoint per block of rows
// instead of per row. Only a statement whose row reads the same alone and joined is taken:
// a parenthesized list that the statement ends with, holding no ";", comment, quoted name
// or backslash before a quote (each could move where the database sees the row end).
// When the joined statement fails, the caller runs its rows one by one again.
#pragma once

#include "platform/text/System.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A single-row INSERT split into the text up to its VALUES clause's row and the row itself
// ("(...)" and any white space after it): Head + Row is the statement unchanged.
struct TInsertShape {
    std::string_view head;
    std::string_view row;
};
// False when Statement is no INSERT of one row that can be joined safely.
bool SplitSingleRowInsert(std::string_view statement, TInsertShape& shape);
// SplitSingleRowInsert for statements that mostly share one head, as an import's do: the
// head found last is not looked for again.
class TInsertSplitter {
public:
    bool Split(std::string_view statement, TInsertShape& shape);

private:
    std::string head_;
};
// The table a split head inserts into, "schema.table" or "table" as written ("insert into"
// and its blanks skipped); empty when the head names none plainly.
std::string_view InsertTable(std::string_view head);

class TInsertBatch {
public:
    TInsertBatch(size_t maxRows, size_t maxBytes) : maxRows_(maxRows), maxBytes_(maxBytes) {}

    // True when a statement of this shape may join the batch (an empty batch takes any).
    bool Accepts(const TInsertShape& shape) const;
    // False for a statement that alone fills a batch: it gains nothing from joining, and
    // joining would only copy it twice.
    bool Worth(const TInsertShape& shape) const { return shape.head.size() + shape.row.size() < maxBytes_ / 2; }
    void Add(const TInsertShape& shape, int64_t line);
    bool Empty() const { return lines_.empty(); }
    size_t Rows() const { return lines_.size(); }
    // Head + the rows joined with ",".
    const AnsiString& Sql() const { return sql_; }
    // Row I's own statement and the file line it came from.
    AnsiString Statement(size_t i) const;
    int64_t Line(size_t i) const { return lines_[i]; }
    const std::vector<int64_t>& Lines() const { return lines_; }
    void Clear();

private:
    size_t maxRows_, maxBytes_;
    size_t headSize_ = 0;
    AnsiString sql_;
    std::vector<size_t> starts_;  // each row's offset in sql_
    std::vector<int64_t> lines_;
};
