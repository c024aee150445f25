#include "editor/SynEditKeyCmds.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Strings.h"

const TIdentMapEntry EditorCommandNames[101] = {
    {ecNone, "ecNone"},
    {ecLeft, "ecLeft"},
    {ecRight, "ecRight"},
    {ecUp, "ecUp"},
    {ecDown, "ecDown"},
    {ecWordLeft, "ecWordLeft"},
    {ecWordRight, "ecWordRight"},
    {ecLineStart, "ecLineStart"},
    {ecLineEnd, "ecLineEnd"},
    {ecPageUp, "ecPageUp"},
    {ecPageDown, "ecPageDown"},
    {ecPageLeft, "ecPageLeft"},
    {ecPageRight, "ecPageRight"},
    {ecPageTop, "ecPageTop"},
    {ecPageBottom, "ecPageBottom"},
    {ecEditorTop, "ecEditorTop"},
    {ecEditorBottom, "ecEditorBottom"},
    {ecGotoXY, "ecGotoXY"},
    {ecSelLeft, "ecSelLeft"},
    {ecSelRight, "ecSelRight"},
    {ecSelUp, "ecSelUp"},
    {ecSelDown, "ecSelDown"},
    {ecSelWordLeft, "ecSelWordLeft"},
    {ecSelWordRight, "ecSelWordRight"},
    {ecSelLineStart, "ecSelLineStart"},
    {ecSelLineEnd, "ecSelLineEnd"},
    {ecSelPageUp, "ecSelPageUp"},
    {ecSelPageDown, "ecSelPageDown"},
    {ecSelPageLeft, "ecSelPageLeft"},
    {ecSelPageRight, "ecSelPageRight"},
    {ecSelPageTop, "ecSelPageTop"},
    {ecSelPageBottom, "ecSelPageBottom"},
    {ecSelEditorTop, "ecSelEditorTop"},
    {ecSelEditorBottom, "ecSelEditorBottom"},
    {ecSelGotoXY, "ecSelGotoXY"},
    {ecSelWord, "ecSelWord"},
    {ecSelectAll, "ecSelectAll"},
    {ecDeleteLastChar, "ecDeleteLastChar"},
    {ecDeleteChar, "ecDeleteChar"},
    {ecDeleteWord, "ecDeleteWord"},
    {ecDeleteLastWord, "ecDeleteLastWord"},
    {ecDeleteBOL, "ecDeleteBOL"},
    {ecDeleteEOL, "ecDeleteEOL"},
    {ecDeleteLine, "ecDeleteLine"},
    {ecClearAll, "ecClearAll"},
    {ecLineBreak, "ecLineBreak"},
    {ecInsertLine, "ecInsertLine"},
    {ecChar, "ecChar"},
    {ecImeStr, "ecImeStr"},
    {ecUndo, "ecUndo"},
    {ecRedo, "ecRedo"},
    {ecCut, "ecCut"},
    {ecCopy, "ecCopy"},
    {ecPaste, "ecPaste"},
    {ecScrollUp, "ecScrollUp"},
    {ecScrollDown, "ecScrollDown"},
    {ecScrollLeft, "ecScrollLeft"},
    {ecScrollRight, "ecScrollRight"},
    {ecInsertMode, "ecInsertMode"},
    {ecOverwriteMode, "ecOverwriteMode"},
    {ecToggleMode, "ecToggleMode"},
    {ecBlockIndent, "ecBlockIndent"},
    {ecBlockUnindent, "ecBlockUnindent"},
    {ecTab, "ecTab"},
    {ecShiftTab, "ecShiftTab"},
    {ecMatchBracket, "ecMatchBracket"},
    {ecCommentBlock, "ecCommentBlock"},
    {ecNormalSelect, "ecNormalSelect"},
    {ecColumnSelect, "ecColumnSelect"},
    {ecLineSelect, "ecLineSelect"},
    {ecAutoCompletion, "ecAutoCompletion"},
    {ecUserFirst, "ecUserFirst"},
    {ecContextHelp, "ecContextHelp"},
    {ecGotoMarker0, "ecGotoMarker0"},
    {ecGotoMarker0 + 1, "ecGotoMarker1"},
    {ecGotoMarker0 + 2, "ecGotoMarker2"},
    {ecGotoMarker0 + 3, "ecGotoMarker3"},
    {ecGotoMarker0 + 4, "ecGotoMarker4"},
    {ecGotoMarker0 + 5, "ecGotoMarker5"},
    {ecGotoMarker0 + 6, "ecGotoMarker6"},
    {ecGotoMarker0 + 7, "ecGotoMarker7"},
    {ecGotoMarker0 + 8, "ecGotoMarker8"},
    {ecGotoMarker9, "ecGotoMarker9"},
    {ecSetMarker0, "ecSetMarker0"},
    {ecSetMarker0 + 1, "ecSetMarker1"},
    {ecSetMarker0 + 2, "ecSetMarker2"},
    {ecSetMarker0 + 3, "ecSetMarker3"},
    {ecSetMarker0 + 4, "ecSetMarker4"},
    {ecSetMarker0 + 5, "ecSetMarker5"},
    {ecSetMarker0 + 6, "ecSetMarker6"},
    {ecSetMarker0 + 7, "ecSetMarker7"},
    {ecSetMarker0 + 8, "ecSetMarker8"},
    {ecSetMarker9, "ecSetMarker9"},
    {ecUpperCase, "ecUpperCase"},
    {ecLowerCase, "ecLowerCase"},
    {ecToggleCase, "ecToggleCase"},
    {ecTitleCase, "ecTitleCase"},
    {ecUpperCaseBlock, "ecUpperCaseBlock"},
    {ecLowerCaseBlock, "ecLowerCaseBlock"},
    {ecToggleCaseBlock, "ecToggleCaseBlock"},
    {ecString, "ecString"},
};

bool EditorCommandToIdent(int command, AnsiString& ident)
{
    for (const TIdentMapEntry& entry : EditorCommandNames)
        if (entry.Value == command) {
            ident = entry.Name;
            return true;
        }
    return false;
}

bool IdentToEditorCommand(std::string_view ident, int& command)
{
    for (const TIdentMapEntry& entry : EditorCommandNames)
        if (SameText(entry.Name, ident)) {
            command = entry.Value;
            return true;
        }
    return false;
}

AnsiString EditorCommandToCodeString(TSynEditorCommand command)
{
    AnsiString ident;
    if (!EditorCommandToIdent(command, ident))
        ident = IntToStr(command);
    return ident;
}

// ---- TSynEditKeyStroke ----

void TSynEditKeyStroke::Assign(const TSynEditKeyStroke& source)
{
    command_ = source.command_;
    key_ = source.key_;
    key2_ = source.key2_;
    shift_ = source.shift_;
    shift2_ = source.shift2_;
}

AnsiString TSynEditKeyStroke::DisplayName() const
{
    AnsiString name = EditorCommandToCodeString(command_) + " - " + ShortCutToText(GetShortCut());
    if (key2_ != 0)
        name += " " + ShortCutToText(GetShortCut2());
    return name.empty() ? AnsiString("TSynEditKeyStroke") : name;
}

void TSynEditKeyStroke::CheckDuplicate(TShortCut first, TShortCut second) const
{
    if (!collection_)
        return;
    int found = collection_->FindShortcut2(first, second);
    if (found >= 0 && &collection_->Items(found) != this)
        throw ESynKeyError("Shortcut already exists");
}

void TSynEditKeyStroke::SetShortCut(TShortCut value)
{
    if (value != 0)
        CheckDuplicate(value, GetShortCut2());
    ShortCutToKey(value, key_, shift_);
}

void TSynEditKeyStroke::SetShortCut2(TShortCut value)
{
    if (value != 0)
        CheckDuplicate(GetShortCut(), value);
    ShortCutToKey(value, key2_, shift2_);
}

// ---- TSynEditKeyStrokes ----

TSynEditKeyStroke& TSynEditKeyStrokes::Add()
{
    items_.push_back(std::make_unique<TSynEditKeyStroke>(this));
    return *items_.back();
}

void TSynEditKeyStrokes::AddKey(TSynEditorCommand command, uint16_t key, TShiftState shift)
{
    TSynEditKeyStroke& stroke = Add();
    stroke.SetKey(key);
    stroke.SetShift(shift);
    stroke.SetCommand(command);
}

void TSynEditKeyStrokes::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(Format(SListIndexError, index));
    items_.erase(items_.begin() + index);
}

void TSynEditKeyStrokes::Assign(const TSynEditKeyStrokes& source)
{
    if (&source == this)
        return;
    Clear();
    for (const auto& stroke : source.items_)
        Add().Assign(*stroke);
}

int TSynEditKeyStrokes::FindCommand(TSynEditorCommand command) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)]->Command() == command)
            return i;
    return -1;
}

int TSynEditKeyStrokes::FindKeycode(uint16_t key, TShiftState shift) const
{
    for (int i = 0; i < Count(); ++i) {
        const TSynEditKeyStroke& s = *items_[static_cast<size_t>(i)];
        if (s.Key() == key && s.Shift() == shift && s.Key2() == 0)
            return i;
    }
    return -1;
}

int TSynEditKeyStrokes::FindKeycode2(uint16_t key, TShiftState shift, uint16_t key2, TShiftState shift2) const
{
    for (int i = 0; i < Count(); ++i) {
        const TSynEditKeyStroke& s = *items_[static_cast<size_t>(i)];
        if (s.Key() == key && s.Shift() == shift && s.Key2() == key2 && s.Shift2() == shift2)
            return i;
    }
    return -1;
}

int TSynEditKeyStrokes::FindShortcut(TShortCut shortCut) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)]->GetShortCut() == shortCut)
            return i;
    return -1;
}

int TSynEditKeyStrokes::FindShortcut2(TShortCut shortCut, TShortCut shortCut2) const
{
    for (int i = 0; i < Count(); ++i) {
        const TSynEditKeyStroke& s = *items_[static_cast<size_t>(i)];
        if (s.GetShortCut() == shortCut && s.GetShortCut2() == shortCut2)
            return i;
    }
    return -1;
}

void TSynEditKeyStrokes::ResetDefaults()
{
    Clear();
    struct Row {
        uint16_t key;
        TSynEditorCommand plain, shift, ctrl, shiftCtrl;
    };
    static constexpr Row rows[] = {
        {VK_UP, ecUp, ecSelUp, ecScrollUp, ecNone},
        {VK_DOWN, ecDown, ecSelDown, ecScrollDown, ecNone},
        {VK_LEFT, ecLeft, ecSelLeft, ecWordLeft, ecSelWordLeft},
        {VK_RIGHT, ecRight, ecSelRight, ecWordRight, ecSelWordRight},
        {VK_NEXT, ecPageDown, ecSelPageDown, ecPageBottom, ecSelPageBottom},
        {VK_PRIOR, ecPageUp, ecSelPageUp, ecPageTop, ecSelPageTop},
        {VK_HOME, ecLineStart, ecSelLineStart, ecEditorTop, ecSelEditorTop},
        {VK_END, ecLineEnd, ecSelLineEnd, ecEditorBottom, ecSelEditorBottom},
    };
    for (const Row& row : rows) {
        AddKey(row.plain, row.key, {});
        AddKey(row.shift, row.key, ssShift);
        AddKey(row.ctrl, row.key, ssCtrl);
        if (row.shiftCtrl != ecNone)
            AddKey(row.shiftCtrl, row.key, ssShift | ssCtrl);
    }
    AddKey(ecToggleMode, VK_INSERT, {});
    AddKey(ecCopy, VK_INSERT, ssCtrl);
    AddKey(ecCut, VK_DELETE, ssShift);
    AddKey(ecPaste, VK_INSERT, ssShift);
    AddKey(ecDeleteChar, VK_DELETE, {});
    AddKey(ecDeleteLastChar, VK_BACK, {});
    AddKey(ecDeleteLastChar, VK_BACK, ssShift);
    AddKey(ecDeleteLastWord, VK_BACK, ssCtrl);
    AddKey(ecUndo, VK_BACK, ssAlt);
    AddKey(ecRedo, VK_BACK, ssAlt | ssShift);
    AddKey(ecLineBreak, VK_RETURN, {});
    AddKey(ecLineBreak, VK_RETURN, ssShift);
    AddKey(ecTab, VK_TAB, {});
    AddKey(ecShiftTab, VK_TAB, ssShift);
    AddKey(ecContextHelp, VK_F1, {});
    AddKey(ecSelectAll, 'A', ssCtrl);
    AddKey(ecCopy, 'C', ssCtrl);
    AddKey(ecPaste, 'V', ssCtrl);
    AddKey(ecCut, 'X', ssCtrl);
    AddKey(ecBlockIndent, 'I', ssCtrl | ssShift);
    AddKey(ecBlockUnindent, 'U', ssCtrl | ssShift);
    AddKey(ecLineBreak, 'M', ssCtrl);
    AddKey(ecInsertLine, 'N', ssCtrl);
    AddKey(ecDeleteWord, 'T', ssCtrl);
    AddKey(ecDeleteLine, 'Y', ssCtrl);
    AddKey(ecDeleteEOL, 'Y', ssCtrl | ssShift);
    AddKey(ecUndo, 'Z', ssCtrl);
    AddKey(ecRedo, 'Z', ssCtrl | ssShift);
    for (uint16_t i = 0; i < 10; ++i)
        AddKey(static_cast<TSynEditorCommand>(ecGotoMarker0 + i), static_cast<uint16_t>('0' + i), ssCtrl);
    for (uint16_t i = 0; i < 10; ++i)
        AddKey(static_cast<TSynEditorCommand>(ecSetMarker0 + i), static_cast<uint16_t>('0' + i), ssCtrl | ssShift);
    AddKey(ecNormalSelect, 'N', ssCtrl | ssShift);
    AddKey(ecColumnSelect, 'C', ssCtrl | ssShift);
    AddKey(ecLineSelect, 'L', ssCtrl | ssShift);
    AddKey(ecMatchBracket, 'B', ssCtrl | ssShift);
}

// ---- Stored differences ----

namespace {

bool SameBinding(const TSynEditKeyStroke& a, const TSynEditKeyStroke& b)
{
    return a.GetShortCut() == b.GetShortCut() && a.GetShortCut2() == b.GetShortCut2() && a.Command() == b.Command();
}

bool Contains(const TSynEditKeyStrokes& keys, const TSynEditKeyStroke& stroke)
{
    for (int i = 0; i < keys.Count(); ++i)
        if (SameBinding(keys.Items(i), stroke))
            return true;
    return false;
}

// Every binding of From that To lacks, appended to Out.
void Missing(const TSynEditKeyStrokes& from, const TSynEditKeyStrokes& to, TSynEditKeyStrokes& out)
{
    out.Clear();
    for (int i = 0; i < from.Count(); ++i)
        if (!Contains(to, from.Items(i)))
            out.Add().Assign(from.Items(i));
}

}  // namespace

bool KeystrokesDiffer(const TSynEditKeyStrokes& base, const TSynEditKeyStrokes& keys)
{
    if (base.Count() != keys.Count())
        return true;
    for (int i = 0; i < base.Count(); ++i)
        if (!SameBinding(base.Items(i), keys.Items(i)))
            return true;
    return false;
}

void WriteRemovedKeystrokes(const TSynEditKeyStrokes& base, const TSynEditKeyStrokes& keys, TSynEditKeyStrokes& removed)
{
    Missing(base, keys, removed);
}

void WriteAddedKeystrokes(const TSynEditKeyStrokes& base, const TSynEditKeyStrokes& keys, TSynEditKeyStrokes& added)
{
    Missing(keys, base, added);
}

void ReadRemovedKeystrokes(TSynEditKeyStrokes& keys, const TSynEditKeyStrokes& removed)
{
    for (int i = 0; i < removed.Count(); ++i) {
        const TSynEditKeyStroke& stroke = removed.Items(i);
        int found = keys.FindShortcut2(stroke.GetShortCut(), stroke.GetShortCut2());
        if (found >= 0 && keys.Items(found).Command() == stroke.Command())
            keys.Delete(found);
    }
}

// An added binding on a chord that is already bound takes the chord over: a second binding
// of one chord would never be found.
void ReadAddedKeystrokes(TSynEditKeyStrokes& keys, const TSynEditKeyStrokes& added)
{
    for (int i = 0; i < added.Count(); ++i) {
        const TSynEditKeyStroke& stroke = added.Items(i);
        const int bound = stroke.GetShortCut() == 0 ? -1 : keys.FindShortcut2(stroke.GetShortCut(), stroke.GetShortCut2());
        if (bound >= 0)
            keys.Items(bound).SetCommand(stroke.Command());
        else
            keys.Add().Assign(stroke);
    }
}
