#include "app/utObjectList/TableNode.h"

#include "app/utObjectList/ObjectListFrame.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/text/AnsiStrings.h"

namespace {

constexpr int TableLevel = 2;
constexpr int FolderLevel = 3;
constexpr int EntryLevel = 4;

}  // namespace

TTreeNode* TableNodeOf(TTreeView* Tree, TTreeNode* Node)
{
    if (!Tree || !Node || Tree->Items()->Count() <= 1)
        return nullptr;
    switch (Node->Level()) {
    case TableLevel: return Node;
    case FolderLevel: return Node->Parent();
    case EntryLevel: return Node->Parent()->Parent();
    default: return nullptr;
    }
}

TCatalogTable TableNodeObject(TTreeNode* TableNode)
{
    if (const TCatalogTable* name = TfraObjectList::CatalogName(TableNode))
        return *name;
    TTreeNode* schema = TableNode->Parent();
    if (!schema || SameText(schema->Text(), NoSchemaName))
        return {{}, TableNode->Text(), {}};
    return {schema->Text(), TableNode->Text(), {}};
}

AnsiString TableNodeName(TTreeNode* TableNode, const TIdentifierRules& Rules)
{
    const TCatalogTable table = TableNodeObject(TableNode);
    return SqlQualifiedName(Rules, table.schema, table.name);
}
