// What the application's windows ask of the main window: its object tree, its status panes,
// its connection state and its script pages. The main window implements it, so that a
// window's folder stands on this shared folder and never on the main window's own.
#pragma once

#include "platform/controls/Forms.h"
#include "platform/odbc/SqlIdentifiers.h"

class TCurrentConnection;
class TfraObjectList;
class TfrmScriptEditor;
class TRzGlyphStatus;
class TRzStatusPane;
class TSaveDialog;

class TMainWindow : public TForm {
public:
    using TForm::TForm;

    // The object tree on the left.
    virtual TfraObjectList* ObjectTree() const = 0;
    // The dialog that names the file an export writes.
    virtual TSaveDialog* ExportFileDialog() const = 0;
    // The program's file version, as the window's version component read it.
    virtual AnsiString FileVersion() const = 0;

    // The status bar's panes.
    virtual TRzGlyphStatus* gsDBState() const = 0;
    virtual TRzStatusPane* spMessage() const = 0;
    virtual TRzStatusPane* spDBRow() const = 0;
    virtual TRzStatusPane* spBack() const = 0;
    virtual TRzStatusPane* spEditorPos() const = 0;

    // The current connection, which the main window owns and whose news it shows.
    virtual TCurrentConnection& Connection() = 0;
    // With no link: an empty tree and the window caption without a link's name.
    virtual void ShowDisconnected() = 0;
    // The status glyph (giConnected or giNotConnected) and its hint.
    virtual void ShowConnectionState(int ImageIndex, const AnsiString& Hint) = 0;
    // After a tree fill: the root node and the window caption name the engine and alias.
    virtual void UpdateConnectionCaption(TObject* Sender) = 0;
    // How the database of the current engine spells names in statements; raises when the engine
    // cannot reach it.
    virtual TIdentifierRules NameRules() = 0;

    // Adds a script page for FileName (loaded when it exists) and makes it current. With
    // NameAfterCaption the page's editor takes a component name made from Caption (the
    // caption itself stays as given), unique among the pages. When any step fails it says
    // why in an error box, leaves no page behind and answers False.
    virtual bool OpenScriptPage(const AnsiString& Caption, const AnsiString& FileName, bool NameAfterCaption) = 0;
    // Index of the first page whose trimmed caption equals trim(Caption) in any case; -1.
    virtual int FindPageByCaption(const AnsiString& Caption) = 0;
    // The script page of the first tab FindPageByCaption finds for Caption; none without one.
    virtual TfrmScriptEditor* PageByCaption(const AnsiString& Caption) = 0;
};
