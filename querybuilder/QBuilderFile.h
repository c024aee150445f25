// Query files (".qb"): the whole design of the builder window as text lines, code page
// 950 with CR LF line ends, fields separated by "," and data lines closed by ";". A name
// that holds "," or ";" (or starts with a double quote) is written in double quotes, the
// quote doubled inside; other names stay bare, as older files have them all. The
// reader checks every line against the design it builds (numbers, indexes, counts, known
// tables, cell texts) and skips a line that does not fit with a message, so a damaged
// file never raises halfway or leaves a design that the SQL assembly cannot trust.
#pragma once

#include "querybuilder/QBuilderDesign.h"
#include "querybuilder/QBuilderEngine.h"

// The builder window's panes, as line 3 and 4 of a query file keep them.
struct TOQBWindowLayout {
    bool Maximized = false;
    int Top = 0, Left = 0, Height = 0, Width = 0;
    bool TablesShown = true;
    int TablesWidth = 231;
    bool PagesShown = true;
    int PagesHeight = 155;
};

// What reading a file does outside the design: the window clears itself, takes the
// layout, opens the database once its name is read, and places each table window.
class TOQBQueryFileHost {
public:
    virtual ~TOQBQueryFileHost() = default;
    virtual void ClearModel() = 0;
    virtual void ApplyLayout(const TOQBWindowLayout& layout) = 0;
    virtual void OpenDatabase() = 0;
    // Places a window of the table with the engine's fields, as the area does; nullptr
    // when its field list cannot be read (the error has been shown).
    virtual const TOQBDesignTable* ActivateTable(const AnsiString& name, int left, int top);

    TOQBDesign* Design = nullptr;
    TOQBEngine* Engine = nullptr;
};

// Reads the table's fields through the engine and adds its window to the design, with the
// table's alias; nullptr, after showing the database error, when the fields cannot be read.
const TOQBDesignTable* ActivateDesignTable(TOQBDesign& design, TOQBEngine& engine, const AnsiString& name, int left,
                                           int top);

inline constexpr const char* QueryFileFilter = "QBuilder file (*.qb)|*.qb|All files (*.*)|*.*";
inline constexpr const char* QueryFileExt = "qb";

// Field := the text before the first "," (or, without one, the first ";"), removed from
// Line with its separator; without either, Field is empty and Line stays.
void CutNextField(AnsiString& line, AnsiString& field);

void WriteQueryFile(TStrings& lines, const TOQBDesign& design, const TOQBEngine& engine,
                    const TOQBWindowLayout& layout);
// False, with a message and nothing changed, when the text is no query file.
bool ReadQueryFile(const TStrings& lines, const AnsiString& fileName, TOQBQueryFileHost& host);

// The toolbar's "Save" and "Open Model": the file dialogs, then writing or reading.
bool SaveQueryFile(const TOQBDesign& design, const TOQBEngine& engine, const TOQBWindowLayout& layout);
bool OpenQueryFile(TOQBQueryFileHost& host);
