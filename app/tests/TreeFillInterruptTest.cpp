// Fills pump messages between objects: what arrives meanwhile (the program closing, another
// fill, the window freed) stops the running fill at its next step without harm.
#include "ConnectionFixture.h"

#include "core/VeskDB2007/VeskADO.h"
#include "platform/controls/Threads.h"

namespace {

class TreeFillInterrupt : public ConnectionDialog {
protected:
    void SetUp() override
    {
        ConnectionDialog::SetUp();
        const AnsiString file = testdb::NewDatabaseFile(Folder() + "many.db");
        const AnsiString adoString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file;
        Execute(adoString, {"create table t1 (a int)", "create table t2 (a int)", "create table t3 (a int)",
                            "create table t4 (a int)", "create table t5 (a int)"});
        ASSERT_TRUE(ConnectADO("MANY", adoString));
        Application->ProcessMessages();
    }
    int ObjectNodes() const
    {
        TTreeNode* schema = Node({"My Schema"});
        return schema ? schema->Count() : 0;
    }
};

TEST_F(TreeFillInterrupt, ClosingTheProgramStopsTheFillAtTheNextObject)
{
    QueueInTest([] { AppClosing = true; });
    main_->DoFillTreeADO();
    EXPECT_EQ(ObjectNodes(), 1);
    EXPECT_FALSE(Tree()->ProgressBar->Visible());
    AppClosing = false;
}

// What arrives during a fill is handled right after its first object, with the progress of
// that object shown, and the fill then runs to its end.
TEST_F(TreeFillInterrupt, TheFirstObjectShowsItsProgressAndHandlesWhatWaits)
{
    int percent = -1, nodes = -1;
    QueueInTest([&] {
        percent = Tree()->ProgressBar->Percent();
        nodes = ObjectNodes();
    });
    main_->DoFillTreeADO();
    EXPECT_EQ(nodes, 1);
    EXPECT_EQ(percent, 20);
    EXPECT_EQ(ObjectNodes(), 5);
    EXPECT_FALSE(Tree()->ProgressBar->Visible());
}

TEST_F(TreeFillInterrupt, ASecondFillOvertakesTheFirst)
{
    QueueInTest([this] { main_->DoFillTreeADO(); });
    main_->DoFillTreeADO();
    // One tree, as the second fill left it: no object twice, no node of the first left over.
    EXPECT_EQ(Tree()->tvDB->Items()->Count(), 7);
    EXPECT_EQ(ObjectNodes(), 5);
    EXPECT_EQ(Tree()->ObjectNames->Count(), 5);
    EXPECT_FALSE(Tree()->ProgressBar->Visible());
}

TEST_F(TreeFillInterrupt, FreeingTheWindowDuringAFillEndsItQuietly)
{
    TfraObjectList* tree = Tree();
    QueueInTest([this] {
        delete main_;
        main_ = nullptr;
        form_ = nullptr;
        frmMain = nullptr;
    });
    tree->FillObjectTreeADO(Current().ADOAccess(), "");
    EXPECT_EQ(main_, nullptr);
    Open();
}

TEST_F(TreeFillInterrupt, ASchemaFolderIsFoundAmongTheFoldersOnly)
{
    TTreeNodes* nodes = Tree()->tvDB->Items();
    TTreeNode* schema = Node({"My Schema"});
    nodes->AddChild(schema, "SALES");
    TTreeNode* sales = nodes->AddChild(Node({}), "SALES");
    EXPECT_EQ(Tree()->FindSchemaNode("sales"), sales->AbsoluteIndex());
    EXPECT_EQ(Tree()->FindSchemaNode("my schema"), schema->AbsoluteIndex());
    EXPECT_EQ(Tree()->FindSchemaNode("T1"), 0);
}

}  // namespace
