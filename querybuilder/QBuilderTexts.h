// The fixed texts of the query builder: the cell values of the column grid and the
// SQL words that a link's operator and join type stand for. The grid's menus and
// the SQL assembly index the same tables, so a value means the same thing in both.
#pragma once

#include <array>

// Sort row values, by menu tag - 1.
inline constexpr std::array<const char*, 3> SortTexts = {"", "Asc", "Desc"};

// Function row values, by menu tag - 1.
inline constexpr std::array<const char*, 6> FunctionTexts = {"", "Avg", "Count", "Max", "Min", "Sum"};

// Link operators 0-5, in the order of the link options' "Join Operator" group.
inline constexpr std::array<const char*, 6> LinkOperatorTexts = {"=", "<", ">", "<=", ">=", "<>"};

// Join types 0-3. An inner join (0) is written as a WHERE condition, never in FROM.
enum TOQBJoinType { jtInner, jtLeftOuter, jtRightOuter, jtFullOuter };
inline constexpr std::array<const char*, 4> JoinTypeTexts = {
    "", " LEFT OUTER JOIN ", " RIGHT OUTER JOIN ", " FULL OUTER JOIN "};

// The texts that mark a grid column as shown and as grouped.
inline constexpr const char* ShowText = "Show";
inline constexpr const char* GroupText = "Group";

inline constexpr const char* SColumnsNotSelected = "Columns are not selected.";

inline constexpr const char* SDataNotSelected = "Data is not selected. Please, run query.";
inline constexpr const char* SSaveResultsTitle = "Save query results data to external table";
