// The program's command line, kept from main() so that any module can read it later
// through ParamCount and ParamStr, as it could on the original platform.
#pragma once

#include "platform/text/System.h"

// Called once by the program's entry; tests call it to stage a command line.
void SetCommandLine(int argc, const char* const* argv);

// The number of parameters after the program's name.
int ParamCount();
// 0 answers the program's full file name (the running module); 1..ParamCount the
// parameters; anything else an empty text.
AnsiString ParamStr(int index);
// The whole command line as one text: the items joined by blanks, those holding a blank
// (or nothing) in double quotes.
AnsiString CmdLine();
