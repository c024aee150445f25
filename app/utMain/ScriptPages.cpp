// The main window's script pages: opening, finding and closing them.
#include "app/utMain/MainForm.h"

#include "app/common/MainState.h"
#include "app/utScriptEditor/ScriptEditorForm.h"
#include "core/utCommon/MessageBoxes.h"
#include "core/utCommon/StringRoutines.h"
#include "platform/classes/FilePaths.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/TextFileEncoding.h"

#include <sstream>

namespace {

// A script that another editor saved as UTF-8 or UTF-16 is read as what it is, not as code
// page 950 bytes (whose NULs and stray lead bytes the user could neither read nor save).
TDecodedText LoadScript(TfrmScriptEditor* page, const AnsiString& fileName)
{
    return page->ScriptEditor->Script->Editor().Lines().LoadFromTextFile(fileName);
}

// The component name a page's editor bears for its caption: every byte a name cannot hold
// (a blank, a quote, a dot, each byte of a Chinese character) as "_", a leading digit behind
// a "_", and a count behind it while another page's editor bears the name already. The
// caption itself stays as the user's object is spelled.
AnsiString PageFormName(const AnsiString& caption, const std::function<bool(const AnsiString&)>& taken)
{
    AnsiString base;
    for (size_t i = 0; i < caption.size(); ++i) {
        // Both bytes of a double-byte character go: a trail byte may be a letter.
        if (IsLeadByte(static_cast<unsigned char>(caption[i])) && i + 1 < caption.size()) {
            base += "__";
            ++i;
            continue;
        }
        const char c = caption[i];
        const bool nameChar = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        base += nameChar ? c : '_';
    }
    if (base.empty() || (base[0] >= '0' && base[0] <= '9'))
        base.insert(0, "_");
    AnsiString name = base;
    for (int n = 2; taken(name); ++n)
        name = base + "_" + IntToStr(n);
    return name;
}

}  // namespace

bool TfrmMain::OpenScriptPage(const AnsiString& Caption, const AnsiString& FileName, bool NameAfterCaption)
{
    const AnsiString caption = Trim(Caption);
    AnsiString fileName = caption == UntitledScriptName() ? UntitledScriptName() : Trim(FileName);
    TDecodedText read;
    try {
        AddScriptPage(caption, [&](TfrmScriptEditor* editor) {
            if (NameAfterCaption)
                editor->SetName(PageFormName(caption, [this](const AnsiString& name) { return PageFormNamed(name); }));
            if (fileName != UntitledScriptName() && FileExists(fileName))
                read = LoadScript(editor, fileName);
            else
                fileName = UntitledScriptName();
            editor->FileName = fileName;
            editor->ReadEncoding = read.Encoding;
            editor->ReadLost = read.Unrepresentable;
        });
    } catch (const std::exception& e) {
        ErrorBox(Ansi("錯誤!"), Format(Ansi("無法開啟頁面 [%s]: %s").c_str(), caption.c_str(), e.what()));
        return false;
    }
    if (read.Unrepresentable > 0)
        ErrorBox(Ansi("警告!"), Format(Ansi("檔案 [%s] 為 %s 文字, 其中 %d 個字元無法以 Big5 表示, 已換成 \"?\"!").c_str(),
                                       fileName.c_str(), TextFileEncodingName(read.Encoding), read.Unrepresentable));
    return true;
}

TfrmScriptEditor* TfrmMain::AddScriptPage(const AnsiString& Caption,
                                          const std::function<void(TfrmScriptEditor*)>& Prepare)
{
    const int pages = pcPages->PageCount();
    // An empty tab would stay behind without its editor: it goes with a failure.
    auto sheet = std::make_unique<TRzTabSheet>(Application);
    sheet->SetCaption(Caption);
    sheet->SetPageControl(pcPages);
    if (pcPages->PageCount() == pages)
        throw EComponentError("The page control took no page");
    auto* editor = new TfrmScriptEditor(sheet.get());
    editor->SetParent(sheet.get());
    editor->SetAlign(alClient);
    Prepare(editor);
    editor->Show();
    sheet.release();
    pcPages->SetTabIndex(pcPages->PageCount() - 1);
    return editor;
}

bool TfrmMain::PageFormNamed(const AnsiString& Name)
{
    for (int i = 0; i < pcPages->PageCount(); ++i) {
        TRzTabSheet* sheet = pcPages->Pages(i);
        for (int j = 0; j < sheet->ComponentCount(); ++j)
            if (auto* editor = dynamic_cast<TfrmScriptEditor*>(sheet->Components(j)); editor && SameText(editor->Name(), Name))
                return true;
    }
    return false;
}

int TfrmMain::FindPageByCaption(const AnsiString& Caption)
{
    const AnsiString wanted = Trim(Caption);
    for (int i = 0; i < pcPages->PageCount(); ++i)
        if (SameText(Trim(pcPages->Pages(i)->Caption()), wanted))
            return i;
    return -1;
}

TfrmScriptEditor* TfrmMain::PageByCaption(const AnsiString& Caption)
{
    const int index = FindPageByCaption(Caption);
    if (index < 0)
        return nullptr;
    TRzTabSheet* sheet = pcPages->Pages(index);
    for (int i = 0; i < sheet->ComponentCount(); ++i)
        if (auto* page = dynamic_cast<TfrmScriptEditor*>(sheet->Components(i)))
            return page;
    return nullptr;
}

AnsiString TfrmMain::ScriptCaptionFromFileName(const AnsiString& FileName)
{
    const AnsiString name = Trim(FileName);
    const int slash = LastPos(name, PathDelim);
    return slash > 0 ? name.substr(static_cast<size_t>(slash)) : AnsiString();
}

void TfrmMain::pcPagesClose(TObject*, bool& AllowClose)
{
    if (AppClosing) {
        AllowClose = true;
        return;
    }
    // A page that fails to close stays open; the user sees it still there.
    try {
        TRzTabSheet* page = pcPages->ActivePage();
        if (!page)
            return;
        if (!AskYesNo(Ansi("警告!"), Ansi("您是否要關閉[") + page->Caption() + "]!", 1)) {
            AllowClose = false;
            return;
        }
        for (int i = page->ComponentCount() - 1; i >= 0; --i)
            if (auto* editor = dynamic_cast<TfrmScriptEditor*>(page->Components(i)))
                editor->Close();
        AllowClose = true;
    } catch (const std::exception&) {
    }
}
