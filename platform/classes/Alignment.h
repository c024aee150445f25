// Text alignment, shared by the controls and the data fields that both show text.
#pragma once

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
