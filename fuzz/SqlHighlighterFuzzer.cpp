// The SQL highlighter on any bytes, in every dialect: each token of a line is not empty,
// starts where the last one ended, and the tokens cover the line; the scan of an editor's
// lines always ends. The first byte picks the dialect, the rest is the text.
#include "FuzzSupport.h"

#include "editor/SynEdit.h"
#include "editor/SynHighlighterSQL.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size == 0)
        return 0;
    static TSynSQLSyn syn;
    syn.SetSQLDialect(static_cast<TSQLDialect>(bytes[0] % (sqlMSSQL2K + 1)));
    const std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);

    // Lines split as the line store splits them, NUL bytes kept inside.
    syn.ResetRange();
    size_t start = 0;
    for (int index = 0; start <= text.size(); ++index) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        syn.SetLine(line, index);
        size_t covered = 0;
        for (size_t steps = 0; !syn.GetEol(); syn.Next(), ++steps) {
            FUZZ_CHECK(steps <= line.size());
            FUZZ_CHECK(syn.GetTokenPos() == static_cast<int>(covered));
            const size_t length = syn.GetToken().size();
            FUZZ_CHECK(length > 0);
            covered += length;
        }
        FUZZ_CHECK(covered == line.size());
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }

    // The editor scans every line when its text is set, and again after an edit.
    auto editor = std::make_unique<TSynEdit>(nullptr);
    editor->SetHighlighter(&syn);
    editor->SetText(text);
    if (editor->Lines().Count() > 0)
        editor->Lines().Delete(0);
    editor->SetHighlighter(nullptr);
    return 0;
}
