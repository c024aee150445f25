// The form reader with the control set's and the editor's classes registered: any text
// either reads into a form or raises the parser's or the reader's own error, never another
// exception or a crash, and the form it leaves behind is freed whole. Needs the Qt build.
#include "controls/base/RzCommonColors.h"
#include "controls/containers/RzContainerClasses.h"
#include "editor/view/SynEditControl.h"
#include "platform/controls/Forms.h"
#include "platform/forms/FormReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static TApplication application(*argc, *argv);
    RzCommonInitialize();
    RzRegisterContainerClasses();
    // Linking the editor's control registers it; registering twice would double its setters.
    if (!TFormRegistry::Instance().HasClass("TSynEdit"))
        RegisterSynEditFormProperties();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    TForm form(nullptr);
    try {
        TFormReader::ReadForm(&form, std::string_view(reinterpret_cast<const char*>(bytes), size));
    } catch (const EParserError&) {
    } catch (const EReadError&) {
    }
    return 0;
}
