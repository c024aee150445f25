// A user's session with the editor whose every choice is a byte of the input: keys, clicks,
// input-method strings, pastes in every mode, templates, undo and redo, word wrap on and
// off (editor/tests/SynEditSessionDriver.h). Every step is checked as the seeded test checks
// it; a broken check prints the last steps and stops the run.
#include "FuzzSupport.h"

#include "editor/tests/SynEditSessionDriver.h"

#include <algorithm>

namespace {

// Three times the seeded test's sessions; longer inputs repeat what shorter ones reach and
// only slow the search.
constexpr int kMaxSteps = 600;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    TScopedMemoryClipboard clipboard;
    TSynEdit editor(nullptr);
    size_t at = 0;
    // Past the input's end every choice is the first one, and the session stops after the
    // step that ran out.
    session::TSession s(editor, [&](int n) { return at < size ? bytes[at++] % n : 0; });
    s.Start();
    for (int step = 0; step < kMaxSteps && at < size && s.Step(); ++step) {
    }
    s.Finish();
    if (!s.Failure.empty()) {
        const size_t shown = std::min<size_t>(s.Log.size(), 14);
        for (size_t i = s.Log.size() - shown; i < s.Log.size(); ++i)
            std::fprintf(stderr, "  %zu. %s\n", i + 1, s.Log[i].c_str());
        std::fprintf(stderr, "%s\n", s.Failure.c_str());
        std::abort();
    }
    return 0;
}
