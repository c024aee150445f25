// Word keys on one long line: Ctrl+Backspace, Ctrl+Shift+Left, Ctrl+Del and Ctrl+Right, each
// pressed in the middle of a line of N characters (words, blanks, punctuation and Big5 whose
// trail bytes look like "\" and "|"). One process per figure:
//   bench_editor_words N   prints the seconds of the four keys, then what they did
// The keys must do their work: the line loses the word before the caret and the word after
// it, the selection holds the word before, and the caret moves past the next word; a run
// that finds otherwise exits with status 1.
#include "editor/SynEdit.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_editor_words CHARACTERS\n");
        return 2;
    }
    const size_t characters = std::strtoul(argv[1], nullptr, 10);
    // 許 (B3 5C) and 功 (A5 5C) end in "\", 尤 (A4 7C) in "|".
    const std::string chunk = "select \xB3\x5C\xA5\x5C, x|y \xA4\x7C(a.b) ";
    std::string line;
    while (line.size() < characters)
        line += chunk;
    line.resize(characters - characters % chunk.size());
    const int middle = static_cast<int>(line.size() / 2 / chunk.size() * chunk.size()) + 1;  // a chunk's start
    TSynEdit editor;
    editor.Lines().Add(line);
    const auto started = std::chrono::steady_clock::now();
    editor.SetCaretXY({middle, 1});
    editor.CommandProcessor(ecDeleteLastWord, 0, nullptr);
    const std::string afterBackspace = editor.Lines().Get(0);
    const int caretAfterBackspace = editor.CaretX();
    editor.CommandProcessor(ecSelWordLeft, 0, nullptr);
    const std::string selected = editor.SelText();
    editor.SetCaretXY({caretAfterBackspace, 1});
    editor.CommandProcessor(ecDeleteWord, 0, nullptr);
    const std::string afterDelete = editor.Lines().Get(0);
    editor.CommandProcessor(ecWordRight, 0, nullptr);
    const int caretAfterRight = editor.CaretX();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The work, checked against what the keys do in the middle of three chunks alone: the long
    // line is those three with more chunks on either side.
    TSynEdit reference;
    reference.Lines().Add(chunk + chunk + chunk);
    const int at = static_cast<int>(chunk.size()) + 1;
    reference.SetCaretXY({at, 1});
    reference.CommandProcessor(ecDeleteLastWord, 0, nullptr);
    const std::string shortBackspace = reference.Lines().Get(0);
    const int shortCaret = reference.CaretX();
    reference.CommandProcessor(ecSelWordLeft, 0, nullptr);
    const std::string shortSelected = reference.SelText();
    reference.SetCaretXY({shortCaret, 1});
    reference.CommandProcessor(ecDeleteWord, 0, nullptr);
    const std::string shortDelete = reference.Lines().Get(0);
    reference.CommandProcessor(ecWordRight, 0, nullptr);
    const int shift = middle - at;
    const std::string head = line.substr(0, static_cast<size_t>(shift));
    const std::string tail = line.substr(static_cast<size_t>(middle - 1) + 2 * chunk.size());
    const bool done = caretAfterBackspace == shortCaret + shift && !selected.empty() && selected == shortSelected &&
                      afterBackspace == head + shortBackspace + tail && afterDelete == head + shortDelete + tail &&
                      caretAfterRight == reference.CaretX() + shift && afterDelete.size() < line.size();
    std::printf("%.6f seconds for the four keys on %zu characters; %s\n", seconds, line.size(),
                done ? "each did its work" : "a key did not do its work");
    return done ? 0 : 1;
}
