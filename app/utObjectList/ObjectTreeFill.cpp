// The whole-tree and schema-folder fills of the object tree.
#include "app/utObjectList/FillRun.h"
#include "app/utObjectList/ObjectListFrame.h"

#include "core/VeskDB2007/ObjectList.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "core/utCommon/MessageBoxes.h"
#include "core/utCommon/StringRoutines.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

namespace {

struct TObjectEntry {
    AnsiString Type, Name, Schema, Object;
};

TObjectEntry SplitEntry(const AnsiString& entry)
{
    const AnsiString upper = UpperCase(entry);
    TObjectEntry e;
    e.Type = WideToAnsi(GetField(upper, 1, ObjectTypeSeparator, false));
    e.Name = WideToAnsi(GetField(upper, 2, ObjectTypeSeparator, false));
    const size_t dot = e.Name.find('.');
    e.Schema = dot == AnsiString::npos ? AnsiString(NoSchemaName) : Trim(e.Name.substr(0, dot));
    e.Object = dot == AnsiString::npos ? e.Name : e.Name.substr(dot + 1);
    return e;
}

bool InFolder(const AnsiString& name, const AnsiString& folder)
{
    const size_t dot = name.find('.');
    return SameText(dot == AnsiString::npos ? AnsiString(NoSchemaName) : Trim(name.substr(0, dot)), folder);
}

// The ADO engine matches a schema pattern against the provider's schema column, where the
// objects without schema have none: their folder is filled from the whole list.
AnsiString SchemaPattern(TVeskADO*, const AnsiString& folder)
{
    return folder.empty() || SameText(folder, NoSchemaName) ? AnsiString("*") : folder;
}

AnsiString SchemaPattern(TVeskBDE*, const AnsiString& folder) { return folder.empty() ? AnsiString("*") : folder; }

}  // namespace

int TfraObjectList::FindSchemaNode(const AnsiString& Text)
{
    TTreeNode* root = tvDB->Items()->GetFirstNode();
    if (!root)
        return 0;
    for (TTreeNode* folder = root->GetFirstChild(); folder; folder = folder->GetNextSibling())
        if (SameText(folder->Text(), Text))
            return folder->AbsoluteIndex();
    return 0;
}

template <class Engine>
void TfraObjectList::FillObjectTree(Engine* engine, const AnsiString& folder, const AnsiString& rootName)
{
    TFillRun run(*this);
    ProgressBar->Show();
    tvDB->SetCursor(crHourGlass);
    TStringList entries;
    ProgressBar->SetPercent(0);
    try {
        engine->GetObjectList(&entries, false, true, SchemaPattern(engine, folder));
        TTreeNode* root = tvDB->Items()->GetFirstNode();
        if (folder.empty()) {
            ObjectNames->Clear();
            tvDB->Items()->Clear();
            root = tvDB->Items()->AddChild(nullptr, rootName + "(" + IntToStr(entries.Count()) + ")");
            root->SetImageIndex(oiRoot);
            root->SetSelectedIndex(oiRoot);
        } else {
            // The other schemas keep their names: only this folder's are read again.
            for (int i = ObjectNames->Count() - 1; i >= 0; --i)
                if (InFolder((*ObjectNames)[i], folder))
                    ObjectNames->Delete(i);
        }
        const int count = entries.Count();
        for (int i = 0; i < count && root; ++i) {
            const TObjectEntry e = SplitEntry(entries[i]);
            const bool wanted = folder.empty() || SameText(folder, e.Schema);
            if (!wanted)
                continue;
            if (AppClosing)
                break;
            ObjectNames->Add(e.Name);
            TTreeNode* schemaNode = nullptr;
            if (const int index = FindSchemaNode(e.Schema))
                schemaNode = tvDB->Items()->Item(index);
            else {
                schemaNode = tvDB->Items()->AddChild(root, e.Schema);
                const int image = e.Schema == NoSchemaName ? oiNoSchema : oiSchema;
                schemaNode->SetImageIndex(image);
                schemaNode->SetSelectedIndex(image);
            }
            TTreeNode* node = tvDB->Items()->AddChild(schemaNode, e.Object);
            const int image = SameText(e.Type, "TABLE") ? oiTable : oiView;
            node->SetImageIndex(image);
            node->SetSelectedIndex(image);
            ProgressBar->SetPercent((i + 1) * 100 / count);
            if (!run.Pump())
                break;
        }
        if (run.Current())
            if (TTreeNode* first = tvDB->Items()->GetFirstNode())
                first->Expand(false);
    } catch (const std::exception& e) {
        if (run.FrameAlive())
            ErrorBox(Ansi("錯誤!"), e.what());
    }
    if (!run.FrameAlive())
        return;
    tvDB->SetCursor(crHandPoint);
    ProgressBar->Hide();
}

void TfraObjectList::FillObjectTreeADO(TVeskADO* Engine, const AnsiString& Folder)
{
    FillObjectTree(Engine, Trim(Folder), "ADO:");
}

void TfraObjectList::FillObjectTreeBDE(TVeskBDE* Engine, const AnsiString& Folder)
{
    if (Trim(Folder).empty())
        BDETable->SetDatabaseName(Engine->Database->DatabaseName());
    FillObjectTree(Engine, Trim(Folder), "BDE:" + Engine->AliasName);
}
