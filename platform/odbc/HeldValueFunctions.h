// What the SQLite module of held-value functions and the statements that call it agree on:
// the functions' names, the code that tells each column's usual storage class, and the marks
// of a text holding a NUL byte. Plain constants: the module is built without the rest of the
// system.
#pragma once

#include <cstddef>

// A text that holds a NUL byte, which SQLite's quote() and its driver both end there, travels
// as the hexadecimal digits of its bytes: in a column that spells its class as NulTextMark'..'
// (a form quote() never writes), elsewhere after the row's letters, where NulTextLetter stands
// for typeof()'s "t".
inline constexpr char NulTextMark = 'T', NulTextLetter = 'z';

// A finite real travels as RealBitsMark and the 16 hexadecimal digits of its IEEE 754 bits:
// exact, and written and read back in a fraction of the time of its shortest digits.
inline constexpr char RealBitsMark = 'R';

// HeldValueFunction(x): x as quote() writes it, but a finite real by its bits and a text
// holding a NUL as NulTextMark'<hex>'.
inline constexpr const char* HeldValueFunction = "vesk_held_value";
// ClassesFunction(codes, x1, ..., xn): the row's storage classes as SqliteStorageClasses
// spells them, NULL where each value has its column's usual class. Codes holds a letter a
// column: the usual class's ('i', 'r', 't', 'b') or SpelledCode for a column that spells its
// class.
inline constexpr const char* ClassesFunction = "vesk_storage_classes";
inline constexpr char SpelledCode = 's';
// JoinedClassesFunction(per, codes, c1, ..., cm): the classes of a row too wide for one call,
// from ClassesFunction's answers for each Per columns in turn.
inline constexpr const char* JoinedClassesFunction = "vesk_joined_classes";

// SQLite's functions take at most 127 arguments as built by default.
inline constexpr size_t ArgumentsPerCall = 100;
