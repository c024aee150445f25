// The horizontal alignment of a text, shared by controls and data fields.
#pragma once

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
