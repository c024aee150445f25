// The utility routines that stand on the windowing layer: showing a window by its form name
// and taking one image of an image list as a bitmap.
#pragma once

#include "platform/controls/Forms.h"
#include "platform/graphics/ImageList.h"

#include <cstdint>
#include <functional>
#include <memory>

// The form's index among the application's components, or -1 after an information box.
// CreateForm makes the form when no component of the application has the name.
int ShowFormByNameWith(const std::function<void()>& CreateForm, const AnsiString& FormName, uint8_t Mode);

// Finds the application's form named FormName (any letter case), making one of class Form
// into FormVar when there is none, and shows it (Mode 0), shows it modally (1) or hides it
// (3); any other Mode leaves it as it is.
template <class Form>
int ShowFormByName(Form*& FormVar, const AnsiString& FormName, uint8_t Mode)
{
    return ShowFormByNameWith([&FormVar] { Application->CreateForm(FormVar); }, FormName, Mode);
}

// A new bitmap holding image Index of ImageList.
std::unique_ptr<TBitmap> GetImageListBitmap(const TCustomImageList& ImageList, int Index);
