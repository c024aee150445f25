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

// The folder of a schema; objects without one share the folder "My Schema".
AnsiString FolderText(const TIdentifierRules& rules, const TCatalogTable& object)
{
    return Trim(object.schema).empty() ? AnsiString(NoSchemaName) : ShownName(rules, object.schema);
}

TIdentifierRules NameRules(TVeskADO* engine) { return engine->Connection->Odbc().IdentifierRules(); }
TIdentifierRules NameRules(TVeskBDE* engine) { return engine->Database->Odbc().IdentifierRules(); }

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

const TCatalogTable* TfraObjectList::CatalogName(const TTreeNode* Node)
{
    return Node ? static_cast<const TCatalogTable*>(Node->Data) : nullptr;
}

TTreeNode* TfraObjectList::SchemaFolder(TTreeNode* root, const AnsiString& schema)
{
    for (TTreeNode* folder = root->GetFirstChild(); folder; folder = folder->GetNextSibling()) {
        const TCatalogTable* name = CatalogName(folder);
        if (name ? name->schema == schema : SameText(folder->Text(), schema.empty() ? AnsiString(NoSchemaName) : schema))
            return folder;
    }
    return nullptr;
}

TTreeNode* TfraObjectList::AddCatalogNode(TTreeNode* parent, const AnsiString& text, TCatalogTable name)
{
    TTreeNode* node = tvDB->Items()->AddChild(parent, text);
    catalogNames_.push_back(std::move(name));
    node->Data = &catalogNames_.back();
    return node;
}

template <class Engine>
void TfraObjectList::FillObjectTree(Engine* engine, const AnsiString& folder, const AnsiString& rootName)
{
    TFillRun run(*this);
    ProgressBar->Show();
    tvDB->SetCursor(crHourGlass);
    ProgressBar->SetPercent(0);
    try {
        // A folder is read again by its schema exactly as the database holds it: two schemas
        // whose names differ only in case are two folders.
        TTreeNode* selected = tvDB->Selected();
        const TCatalogTable* folderName = folder.empty() || !selected || selected->Level() != 1 ? nullptr
                                                                                                 : CatalogName(selected);
        // The folder's text shows the schema, which may be quoted: it is listed by its name.
        const AnsiString schemaText = folderName && !folderName->schema.empty() ? folderName->schema : folder;
        const std::vector<TCatalogTable> objects = engine->ListObjects(false, SchemaPattern(engine, schemaText));
        const TIdentifierRules rules = NameRules(engine);
        TTreeNode* root = tvDB->Items()->GetFirstNode();
        if (folder.empty()) {
            ObjectNames->Clear();
            tvDB->Items()->Clear();
            catalogNames_.clear();
            root = tvDB->Items()->AddChild(nullptr, rootName + "(" + IntToStr(int(objects.size())) + ")");
            root->SetImageIndex(oiRoot);
            root->SetSelectedIndex(oiRoot);
        } else {
            // The other schemas keep their names: only this folder's are read again.
            const AnsiString prefix = SameText(schemaText, NoSchemaName) ? AnsiString() : UpperCase(schemaText) + ".";
            for (int i = ObjectNames->Count() - 1; i >= 0; --i) {
                const AnsiString& entry = (*ObjectNames)[i];
                const bool inFolder = prefix.empty() ? entry.find('.') == AnsiString::npos : entry.starts_with(prefix);
                if (inFolder)
                    ObjectNames->Delete(i);
            }
        }
        const int count = int(objects.size());
        TTreeNode* schemaNode = nullptr;
        for (int i = 0; i < count && root; ++i) {
            const TCatalogTable& object = objects[size_t(i)];
            const AnsiString schema = Trim(object.schema).empty() ? AnsiString() : object.schema;
            const bool wanted = folder.empty() || (folderName ? folderName->schema == schema
                                                              : SameText(folder, FolderText(rules, object)));
            if (!wanted)
                continue;
            if (AppClosing)
                break;
            ObjectNames->Add(ObjectListEntry(object.type, schema, object.name, false));
            // The engines list a schema's objects together: the previous object's folder
            // is the likely one, and looking among all folders stays the exception.
            const TCatalogTable* lastFolder = CatalogName(schemaNode);
            if (!lastFolder || lastFolder->schema != schema)
                schemaNode = SchemaFolder(root, schema);
            if (!schemaNode) {
                schemaNode = AddCatalogNode(root, FolderText(rules, object), {schema, {}, {}});
                const int image = schema.empty() ? oiNoSchema : oiSchema;
                schemaNode->SetImageIndex(image);
                schemaNode->SetSelectedIndex(image);
            }
            TTreeNode* node = AddCatalogNode(schemaNode, ShownName(rules, object.name), {schema, object.name, object.type});
            const int image = SameText(object.type, "TABLE") ? oiTable : oiView;
            node->SetImageIndex(image);
            node->SetSelectedIndex(image);
            if (!run.Step(i + 1, count))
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
