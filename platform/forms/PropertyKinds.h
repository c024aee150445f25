// Registration helpers for the kinds of property many classes share: a value handed to a
// setter, a font's sub-properties under a prefix ("Font", "Gutter.Font", "TitleFont"), and
// references to other components of the form, which are set once the whole form is read (the
// target may come later in the file).
#pragma once

#include "platform/forms/FormReader.h"
#include "platform/graphics/Graphics.h"

#include <functional>

// Readers of the common value kinds, for RegisterSetter.
inline TColor ReadColor(const TFormValue& v) { return AsColor(v); }
inline bool ReadBool(const TFormValue& v) { return AsBoolean(v); }
inline int ReadInt(const TFormValue& v) { return static_cast<int>(AsInteger(v)); }

// Set is any setter T has (its own or a base's); Read turns the form value into its argument.
template <class T, class Set, class Read>
void RegisterSetter(TFormRegistry& r, const AnsiString& name, Set set, Read read)
{
    r.RegisterProperty<T>(name, [set, read](T* t, const TFormValue& v, TReadContext&) { (t->*set)(read(v)); });
}

template <class T>
void RegisterFontProperties(TFormRegistry& r, const AnsiString& prefix, std::function<TFont*(T*)> font)
{
    r.RegisterProperty<T>(prefix + ".Name", [font](T* t, const TFormValue& v, TReadContext&) { font(t)->SetName(AsString(v)); });
    r.RegisterProperty<T>(prefix + ".Height", [font](T* t, const TFormValue& v, TReadContext&) {
        font(t)->SetHeight(static_cast<int>(AsInteger(v)));
    });
    r.RegisterProperty<T>(prefix + ".Size", [font](T* t, const TFormValue& v, TReadContext&) {
        font(t)->SetSize(static_cast<int>(AsInteger(v)));
    });
    r.RegisterProperty<T>(prefix + ".Color", [font](T* t, const TFormValue& v, TReadContext&) { font(t)->SetColor(AsColor(v)); });
    r.RegisterProperty<T>(prefix + ".Charset", [font](T* t, const TFormValue& v, TReadContext&) {
        if (v.ValueKind == TFormValue::Integer)
            font(t)->SetCharset(static_cast<TFontCharset>(AsInteger(v)));
        else
            font(t)->SetCharset(static_cast<TFontCharset>(AsEnum(v, {"ANSI_CHARSET", "DEFAULT_CHARSET", "SYMBOL_CHARSET"})));
    });
    r.RegisterProperty<T>(prefix + ".Style", [font](T* t, const TFormValue& v, TReadContext&) {
        font(t)->SetStyle(TFontStyles::FromBits(AsSetBits(v, {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})));
    });
    r.RegisterProperty<T>(prefix + ".Pitch", [font](T* t, const TFormValue& v, TReadContext&) {
        font(t)->SetPitch(static_cast<TFontPitch>(AsEnum(v, {"fpDefault", "fpVariable", "fpFixed"})));
    });
}

template <class T>
void RegisterReference(TFormRegistry& r, const AnsiString& name, std::function<void(T*, TComponent*)> set)
{
    r.RegisterProperty<T>(name, [set](T* t, const TFormValue& v, TReadContext& ctx) {
        const AnsiString target = AsIdent(v);
        ctx.Fixup([set, t, target, &ctx] { set(t, ctx.FindComponent(target)); });
    });
}
