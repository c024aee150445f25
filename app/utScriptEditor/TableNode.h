// The table that a selection in the object tree stands for, as the table commands and a page
// opened for editing name it: the table node for a table, one of its folders or one of their
// entries, and its name with the schema and a dot before it.
#pragma once

#include "platform/controls/ComCtrls.h"

// The table node of Node (level 2 itself, level 3 its parent, level 4 its grandparent), or
// none for the root, a schema folder or a tree of one node.
TTreeNode* TableNodeOf(TTreeView* Tree, TTreeNode* Node);

// The schema, a dot and the table; the table alone under the folder of objects without a
// schema. A bare name would reach the first table of that name in whichever schema the
// connection searches first.
AnsiString TableNodeName(TTreeNode* TableNode);
