// Editor commands and the key bindings that map key chords (one, or a sequence of two)
// to them, with the default key map of every new editor.
#pragma once

#include "platform/classes/Keys.h"
#include "platform/text/Exceptions.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

using TSynEditorCommand = uint16_t;

enum : TSynEditorCommand {
    ecNone = 0,
    ecLeft = 1, ecRight, ecUp, ecDown, ecWordLeft, ecWordRight, ecLineStart, ecLineEnd, ecPageUp, ecPageDown,
    ecPageLeft, ecPageRight, ecPageTop, ecPageBottom, ecEditorTop, ecEditorBottom, ecGotoXY,
    // Each selecting move is its plain move plus ecSelection.
    ecSelection = 100,
    ecSelLeft = 101, ecSelRight, ecSelUp, ecSelDown, ecSelWordLeft, ecSelWordRight, ecSelLineStart, ecSelLineEnd,
    ecSelPageUp, ecSelPageDown, ecSelPageLeft, ecSelPageRight, ecSelPageTop, ecSelPageBottom, ecSelEditorTop,
    ecSelEditorBottom, ecSelGotoXY,
    ecSelWord = 198, ecSelectAll = 199, ecCopy = 201,
    ecScrollUp = 211, ecScrollDown, ecScrollLeft, ecScrollRight,
    ecInsertMode = 221, ecOverwriteMode, ecToggleMode,
    ecNormalSelect = 231, ecColumnSelect, ecLineSelect,
    ecMatchBracket = 250, ecCommentBlock = 251,
    ecGotoMarker0 = 301, ecGotoMarker9 = 310,
    ecSetMarker0 = 351, ecSetMarker9 = 360,
    // Sent to the hooked handlers when the window gains or loses the focus; the editor itself
    // ignores them and the command name table leaves them out.
    ecGotFocus = 480, ecLostFocus = 481,
    ecContextHelp = 490,
    ecDeleteLastChar = 501, ecDeleteChar, ecDeleteWord, ecDeleteLastWord, ecDeleteBOL, ecDeleteEOL, ecDeleteLine,
    ecClearAll, ecLineBreak, ecInsertLine, ecChar,
    ecImeStr = 550,
    ecUndo = 601, ecRedo, ecCut, ecPaste,
    ecBlockIndent = 610, ecBlockUnindent, ecTab, ecShiftTab,
    ecUpperCase = 620, ecLowerCase, ecToggleCase, ecTitleCase,
    ecUpperCaseBlock = 625, ecLowerCaseBlock, ecToggleCaseBlock,
    ecString = 630,
    ecAutoCompletion = 650,
    ecUserFirst = 1001,
};

struct TIdentMapEntry {
    int Value;
    const char* Name;
};

// The 101 named commands, in the order in which lookups scan them.
extern const TIdentMapEntry EditorCommandNames[101];

bool EditorCommandToIdent(int command, AnsiString& ident);
bool IdentToEditorCommand(std::string_view ident, int& command);
// The identifier, or the decimal number for a command without one.
AnsiString EditorCommandToCodeString(TSynEditorCommand command);

VESK_DECLARE_EXCEPTION(ESynKeyError, Exception)

class TSynEditKeyStrokes;

class TSynEditKeyStroke : public TObject {
public:
    explicit TSynEditKeyStroke(TSynEditKeyStrokes* collection = nullptr) : collection_(collection) {}

    void Assign(const TSynEditKeyStroke& source);
    AnsiString DisplayName() const;

    uint16_t Key() const { return key_; }
    void SetKey(uint16_t value) { key_ = value; }
    TShiftState Shift() const { return shift_; }
    void SetShift(TShiftState value) { shift_ = value; }
    uint16_t Key2() const { return key2_; }
    void SetKey2(uint16_t value) { key2_ = value; }
    TShiftState Shift2() const { return shift2_; }
    void SetShift2(TShiftState value) { shift2_ = value; }
    TSynEditorCommand Command() const { return command_; }
    void SetCommand(TSynEditorCommand value) { command_ = value; }

    // Raise ESynKeyError when another binding of the collection has the resulting chord pair.
    TShortCut GetShortCut() const { return ::ShortCut(key_, shift_); }
    void SetShortCut(TShortCut value);
    TShortCut GetShortCut2() const { return ::ShortCut(key2_, shift2_); }
    void SetShortCut2(TShortCut value);

private:
    void CheckDuplicate(TShortCut first, TShortCut second) const;

    TSynEditKeyStrokes* collection_;
    uint16_t key_ = 0;
    TShiftState shift_;
    uint16_t key2_ = 0;
    TShiftState shift2_;
    TSynEditorCommand command_ = ecNone;
};

class TSynEditKeyStrokes : public TObject {
public:
    explicit TSynEditKeyStrokes(TObject* owner = nullptr) : owner_(owner) {}
    TSynEditKeyStrokes(const TSynEditKeyStrokes&) = delete;
    TSynEditKeyStrokes& operator=(const TSynEditKeyStrokes&) = delete;

    TObject* Owner() const { return owner_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TSynEditKeyStroke& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }
    TSynEditKeyStroke& Add();
    void AddKey(TSynEditorCommand command, uint16_t key, TShiftState shift);
    void Delete(int index);
    void Clear() { items_.clear(); }
    void Assign(const TSynEditKeyStrokes& source);

    int FindCommand(TSynEditorCommand command) const;
    int FindKeycode(uint16_t key, TShiftState shift) const;
    int FindKeycode2(uint16_t key, TShiftState shift, uint16_t key2, TShiftState shift2) const;
    int FindShortcut(TShortCut shortCut) const;
    int FindShortcut2(TShortCut shortCut, TShortCut shortCut2) const;

    void ResetDefaults();

private:
    TObject* owner_;
    std::vector<std::unique_ptr<TSynEditKeyStroke>> items_;
};

// Form files hold only how an editor's bindings differ from its base map (the ancestor
// form's bindings, or a fresh default map): "RemovedKeystrokes", then "AddedKeystrokes".
// Two bindings are the same when both chords and the command are equal.
bool KeystrokesDiffer(const TSynEditKeyStrokes& base, const TSynEditKeyStrokes& keys);
void WriteRemovedKeystrokes(const TSynEditKeyStrokes& base, const TSynEditKeyStrokes& keys, TSynEditKeyStrokes& removed);
void WriteAddedKeystrokes(const TSynEditKeyStrokes& base, const TSynEditKeyStrokes& keys, TSynEditKeyStrokes& added);
void ReadRemovedKeystrokes(TSynEditKeyStrokes& keys, const TSynEditKeyStrokes& removed);
void ReadAddedKeystrokes(TSynEditKeyStrokes& keys, const TSynEditKeyStrokes& added);
