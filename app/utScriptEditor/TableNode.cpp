#include "app/utScriptEditor/TableNode.h"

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

AnsiString TableNodeName(TTreeNode* TableNode)
{
    TTreeNode* schema = TableNode->Parent();
    if (!schema || SameText(schema->Text(), NoSchemaName))
        return TableNode->Text();
    return schema->Text() + "." + TableNode->Text();
}
