// The navigator's twenty default bitmaps, drawn here as pictures: '#' is ink, anything else
// the transparent clFuchsia. A disabled bitmap is its enabled picture in grey with a white
// shadow one pixel down and right, the way disabled glyphs look engraved.
#include "controls/containers/RzDBNav.h"

#include <cstring>

namespace {

using TPicture = const char* [16];

constexpr TPicture kFirst = {
    "................", "................", "................", "................",
    "...##.....#.....", "...##....##.....", "...##...###.....", "...##..####.....",
    "...##..####.....", "...##...###.....", "...##....##.....", "...##.....#.....",
    "................", "................", "................", "................"};
constexpr TPicture kPrior = {
    "................", "................", "................", "................",
    ".........#......", "........##......", ".......###......", "......####......",
    "......####......", ".......###......", "........##......", ".........#......",
    "................", "................", "................", "................"};
constexpr TPicture kNext = {
    "................", "................", "................", "................",
    "......#.........", "......##........", "......###.......", "......####......",
    "......####......", "......###.......", "......##........", "......#.........",
    "................", "................", "................", "................"};
constexpr TPicture kLast = {
    "................", "................", "................", "................",
    ".....#.....##...", ".....##....##...", ".....###...##...", ".....####..##...",
    ".....####..##...", ".....###...##...", ".....##....##...", ".....#.....##...",
    "................", "................", "................", "................"};
constexpr TPicture kInsert = {
    "................", "................", "................", "................",
    ".......##.......", ".......##.......", ".......##.......", "....########....",
    "....########....", ".......##.......", ".......##.......", ".......##.......",
    "................", "................", "................", "................"};
constexpr TPicture kDelete = {
    "................", "................", "................", "................",
    "................", "................", "................", "....########....",
    "....########....", "................", "................", "................",
    "................", "................", "................", "................"};
constexpr TPicture kEdit = {
    "................", "................", "................", "................",
    "................", ".......##.......", "......####......", ".....######.....",
    "....########....", "...##########...", "................", "................",
    "................", "................", "................", "................"};
constexpr TPicture kPost = {
    "................", "................", "................", "................",
    "...........##...", "..........##....", ".........##.....", "...##...##......",
    "....##.##.......", ".....###........", "......#.........", "................",
    "................", "................", "................", "................"};
constexpr TPicture kCancel = {
    "................", "................", "................", "................",
    "....##....##....", ".....##..##.....", "......####......", ".......##.......",
    "......####......", ".....##..##.....", "....##....##....", "................",
    "................", "................", "................", "................"};
constexpr TPicture kRefresh = {
    "................", "................", "................", "......####.#....",
    ".....#....##....", "....#....###....", "....#...........", "....#.......#...",
    "....#.......#...", "...........#....", "....###....#....", "....##....#.....",
    "....#.####......", "................", "................", "................"};

struct TNamedPicture {
    const char* Name;
    const TPicture* Picture;
};
constexpr TNamedPicture kPictures[] = {
    {"RZDBNAV_FIRST", &kFirst},   {"RZDBNAV_PREVIOUS", &kPrior}, {"RZDBNAV_NEXT", &kNext},
    {"RZDBNAV_LAST", &kLast},     {"RZDBNAV_INSERT", &kInsert},  {"RZDBNAV_DELETE", &kDelete},
    {"RZDBNAV_EDIT", &kEdit},     {"RZDBNAV_POST", &kPost},      {"RZDBNAV_CANCEL", &kCancel},
    {"RZDBNAV_REFRESH", &kRefresh}};

constexpr const char* kDisabledSuffix = "_DISABLED";
constexpr TColor kInk = clBlack;
constexpr TColor kDisabledInk = clGray;
constexpr TColor kDisabledShadow = clWhite;

void Plot(TBitmap& bitmap, const TPicture& picture, int dx, int dy, TColor color)
{
    TCanvas* c = bitmap.Canvas();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (picture[y][x] == '#' && x + dx < 16 && y + dy < 16)
                c->SetPixel(x + dx, y + dy, color);
}

}  // namespace

bool LoadNavigatorBitmap(const AnsiString& name, TBitmap& bitmap)
{
    AnsiString base = name;
    const size_t suffix = std::strlen(kDisabledSuffix);
    const bool disabled = base.size() > suffix && base.compare(base.size() - suffix, suffix, kDisabledSuffix) == 0;
    if (disabled)
        base.resize(base.size() - suffix);
    for (const TNamedPicture& p : kPictures) {
        if (base != p.Name)
            continue;
        bitmap.SetSize(16, 16);
        bitmap.Canvas()->Brush()->SetStyle(bsSolid);
        bitmap.Canvas()->Brush()->SetColor(clFuchsia);
        bitmap.Canvas()->FillRect(Rect(0, 0, 16, 16));
        if (disabled) {
            Plot(bitmap, *p.Picture, 1, 1, kDisabledShadow);
            Plot(bitmap, *p.Picture, 0, 0, kDisabledInk);
        } else {
            Plot(bitmap, *p.Picture, 0, 0, kInk);
        }
        return true;
    }
    return false;
}
