#include "editor/view/SynCompletionPaint.h"

#include <algorithm>

namespace {

void ApplyStyle(TFont& font, const TFormatStyle& style)
{
    const TFontStyle s = style.Style == 'I' ? fsItalic : style.Style == 'S' ? fsStrikeOut
                       : style.Style == 'U' ? fsUnderline : fsBold;
    TFontStyles styles = font.Style();
    const bool on = style.Action > 0 || (style.Action == 0 && !styles.Contains(s));
    if (on)
        styles += TFontStyles{s};
    else
        styles -= TFontStyles{s};
    font.SetStyle(styles);
}

}  // namespace

int FormattedTextPaint(TCanvas& canvas, const TRect& rect, const TFormatChunkList& chunks, bool measureOnly,
                       const TCustomImageList* images, const TProposalColumns* columns)
{
    TFont saved;
    saved.Assign(*canvas.Font());
    const TBrushStyle brush = canvas.Brush()->Style();
    canvas.Brush()->SetStyle(bsClear);
    int x = rect.Left;
    size_t column = 0;
    int columnStart = rect.Left;
    if (columns && !columns->empty())
        canvas.Font()->SetStyle((*columns)[0].DefaultFontStyle);
    for (const TFormatChunk& chunk : chunks) {
        switch (chunk.Kind) {
        case fkText:
            if (!measureOnly)
                canvas.TextOut(x, rect.Top, chunk.Str);
            x += canvas.TextWidth(chunk.Str);
            break;
        case fkColor:
            if (!measureOnly)
                canvas.Font()->SetColor(chunk.Color);
            break;
        case fkStyle: ApplyStyle(*canvas.Font(), chunk.Style); break;
        case fkColumn:
            // The last column's stop still ends it: a list of one column (the templates'
            // token) shows the text after it at the stop, not run on. Text wider than its
            // column pushes the next one a blank further rather than under it.
            if (columns && column < columns->size()) {
                columnStart += canvas.TextWidth((*columns)[column].BiggestWord + " ");
                ++column;
                x = std::max(columnStart, x + canvas.TextWidth(" "));
                columnStart = x;
                if (column < columns->size())
                    canvas.Font()->SetStyle((*columns)[column].DefaultFontStyle);
            }
            break;
        case fkHSpace: x += chunk.Number; break;
        case fkImage:
            if (images) {
                if (!measureOnly)
                    images->Draw(&canvas, x, rect.Top, chunk.Number);
                x += images->Width();
            }
            break;
        }
        if (x > rect.Right)
            break;
    }
    canvas.Font()->Assign(saved);
    canvas.Brush()->SetStyle(brush);
    return x;
}

void PaintItemText(TCanvas& canvas, const TRect& rect, const AnsiString& text, bool selected,
                   const TProposalColumns* columns, const TCustomImageList* images)
{
    FormattedTextPaint(canvas, rect, FormattedTextParse(text, selected ? 1u << fkColor : 0), false, images, columns);
}

int ItemTextWidth(TCanvas& canvas, const AnsiString& text, const TProposalColumns* columns,
                  const TCustomImageList* images)
{
    const TRect unbounded{0, 0, 1 << 20, 1 << 20};
    return FormattedTextPaint(canvas, unbounded, FormattedTextParse(text, 1u << fkColor), true, images, columns);
}
