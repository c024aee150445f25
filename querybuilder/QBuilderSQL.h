// The builder window's "Generate SQL": turns the design into the engine's SQL part lists
// and lays them out as the statement text.
#pragma once

#include "querybuilder/QBuilderDesign.h"
#include "querybuilder/QBuilderEngine.h"

#include <optional>

// Answers the statement text, or nothing when the grid shows no column; the window then
// tells the user SColumnsNotSelected. An empty grid leaves the part lists untouched; a
// grid without a shown column leaves them empty.
std::optional<AnsiString> AssembleSQL(const TOQBDesign& design, TOQBEngine& engine);
