// Random sessions, each from a seed: a few hundred seeds of a few hundred steps, every step
// checked against a model of the text (SynEditSessionDriver.h). VESK_SESSION_FIRST_SEED,
// VESK_SESSION_SEEDS and VESK_SESSION_STEPS run others and more.
#include "editor/tests/SynEditSessionDriver.h"
#include "editor/tests/SynEditTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

namespace {

int FromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// Runs seeds First .. First + Seeds - 1 of Steps steps each, up to the first failure.
void RunSessions(int first, int seeds, int steps)
{
    for (int seed = first; seed < first + seeds; ++seed) {
        TScopedMemoryClipboard clipboard;
        std::mt19937 random(static_cast<unsigned>(seed));
        TSynEdit editor;
        session::TSession s(editor, [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); });
        s.Start();
        for (int step = 0; step < steps && s.Step(); ++step) {
        }
        s.Finish();
        if (!s.Failure.empty()) {
            std::string log;
            // The last steps tell the story; the seed repeats all of them.
            const size_t shown = std::min<size_t>(s.Log.size(), 14);
            for (size_t i = s.Log.size() - shown; i < s.Log.size(); ++i)
                log += "  " + std::to_string(i + 1) + ". " + s.Log[i] + "\n";
            ADD_FAILURE() << "seed " << seed << ": " << s.Failure << "\nsteps:\n" << log;
            return;
        }
    }
}

}  // namespace

TEST(SynEditSession, RandomSessionsMakeTheTextsTheModelForetells)
{
    RunSessions(FromEnvironment("VESK_SESSION_FIRST_SEED", 1), FromEnvironment("VESK_SESSION_SEEDS", 300),
                FromEnvironment("VESK_SESSION_STEPS", 200));
}

// Seeds of long runs that once found a fault, in the editor or in the model.
TEST(SynEditSession, SeedsThatOnceFailedHold)
{
    struct Run {
        int seed, steps;
    };
    // 1052070: text dropped after a tab on a scrolled long line, the trim taking the tab.
    // 3008996: a blank typed over an empty rectangle of an empty text.
    // 5005814, 5026814: a rectangle, or lines, replaced with an end past the widest scroll.
    for (const Run r : {Run{1052070, 200}, Run{3008996, 200}, Run{5005814, 200}, Run{5026814, 200}})
        RunSessions(r.seed, 1, r.steps);
}
