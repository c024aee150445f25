// Working out the highlighter's range at the end of many lines at once, as a jump to the end
// of a freshly opened large script asks for: the lines are cut into spans scanned side by
// side. Every span but the first starts from the plain state, the one most lines end in; a
// span whose true start differs is scanned again from it only until its lines end in the
// state they were given, as from there on both scans agree.
#pragma once

#include "editor/SynEditTypes.h"

#include <atomic>

class TSynCustomHighlighter;
class TSynEditStringList;

// Sets the ranges of the lines from First to Last that the highlighter's shortcut
// (LineEndRange) can work out, starting from Range, and answers the first line it did not
// set, Range then being the state at the end of the line before it. Lines from there on may
// hold ranges of a guess: the caller scans them. Spans too short to share are left whole to
// the caller (First is answered). Once Stop is set, the spans end where they are: the lines
// set up to the answer are still right.
int ScanRangesSideBySide(TSynEditStringList& lines, const TSynCustomHighlighter& highlighter, int first, int last,
                         TSynEditRange& range, const std::atomic<bool>* stop = nullptr);
