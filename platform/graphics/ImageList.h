// TImageList: a row of equally sized images with transparency, drawn enabled or greyed
// (the classic embossed look). Controls that show its images keep a TChangeLink on it and
// repaint when it changes; the list never owns the controls, nor they the list.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <memory>
#include <vector>

class QImage;
class TCustomImageList;

class TChangeLink : public TObject {
public:
    ~TChangeLink() override;
    TCustomImageList* Sender() const { return sender_; }
    TNotifyEvent OnChange;

private:
    friend class TCustomImageList;
    TCustomImageList* sender_ = nullptr;
};

class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(TComponent* owner = nullptr) : TCustomImageList(16, 16, owner) {}
    TCustomImageList(int width, int height, TComponent* owner = nullptr);
    ~TCustomImageList() override;
    TCustomImageList(const TCustomImageList&) = delete;
    TCustomImageList& operator=(const TCustomImageList&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Changing the size clears the list, as the images no longer fit.
    void SetWidth(int width);
    void SetHeight(int height);
    int Count() const { return static_cast<int>(images_.size()); }

    // Adds the images of Image (one per Width pixels); Mask's white pixels are transparent.
    // Answers the index of the first image added.
    int Add(const TBitmap& image, const TBitmap* mask);
    // The same, with the pixels of MaskColor transparent.
    int AddMasked(const TBitmap& image, TColor maskColor);
    void Delete(int index);
    void Clear();
    void Replace(int index, const TBitmap& image, const TBitmap* mask);

    // Draws image Index; a disabled image is drawn embossed in the button colours.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;
    // Copies image Index onto Bitmap, its transparent pixels in clBtnFace.
    void GetBitmap(int index, TBitmap* bitmap) const;

    void RegisterChanges(TChangeLink* link);
    void UnRegisterChanges(TChangeLink* link);
    TNotifyEvent OnChange;

    const QImage& Image(int index) const;

protected:
    void Change();

private:
    int AddImages(const QImage& strip);
    int width_, height_;
    std::vector<std::unique_ptr<QImage>> images_;  // ARGB, transparent where masked
    std::vector<TChangeLink*> links_;
};

// Points Field, a control's image-list reference, at Value: the old list forgets the control's
// change link and free notification, the new one takes them. Answers false, doing nothing,
// when Field already was Value.
bool ReplaceImageList(TCustomImageList*& field, TCustomImageList* value, TComponent* owner, TChangeLink* link);

class TImageList : public TCustomImageList {
public:
    using TCustomImageList::TCustomImageList;
};
