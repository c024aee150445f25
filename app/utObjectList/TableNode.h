// The table that a selection in the object tree stands for, as the table commands and a page
// opened for editing name it: the table node for a table, one of its folders or one of their
// entries, and its name with the schema and a dot before it.
#pragma once

#include "platform/controls/ComCtrls.h"
#include "platform/odbc/OdbcCatalog.h"

// The table node of Node (level 2 itself, level 3 its parent, level 4 its grandparent), or
// none for the root, a schema folder or a tree of one node.
TTreeNode* TableNodeOf(TTreeView* Tree, TTreeNode* Node);

// The schema (empty under the folder of objects without a schema) and the table exactly as
// the database holds them; from the node's texts for a node the fills did not make.
TCatalogTable TableNodeObject(TTreeNode* TableNode);

// The schema, a dot and the table, spelt for a statement under Rules (quoted where a name
// needs it); the table alone under the folder of objects without a schema. A bare name
// would reach the first table of that name in whichever schema the connection searches
// first.
AnsiString TableNodeName(TTreeNode* TableNode, const TIdentifierRules& Rules);
