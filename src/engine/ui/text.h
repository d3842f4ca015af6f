#pragma once

#include <string>

#include "engine/text/text_alignment.h"
#include "engine/text/text_request.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

namespace engine {

class TextRasterizer;

/// A label: UTF-8 text in DejaVu Sans, sized in canvas units, regular or bold, aligned in its
/// element and wrapped to its width, optionally shrunk or grown to fit (best fit). The text is
/// rasterised once per change of text, size, style or width and then reused every frame.
class Text : public Graphic {
public:
    /// Regular or bold face.
    enum class FontStyle { Normal, Bold };

    /// The text shown (UTF-8).
    const std::string& GetText() const { return text; }
    /// Sets the text.
    void SetText(std::string value) { text = std::move(value); }
    /// Em size, canvas units.
    float FontSize() const { return fontSize; }
    /// Sets the em size in canvas units.
    void SetFontSize(float units) { fontSize = units; }
    /// The face.
    FontStyle GetFontStyle() const { return fontStyle; }
    /// Sets the face.
    void SetFontStyle(FontStyle value) { fontStyle = value; }
    /// True for the bold face.
    bool Bold() const { return fontStyle == FontStyle::Bold; }
    /// Chooses the bold (true) or regular face.
    void SetBold(bool value) { fontStyle = value ? FontStyle::Bold : FontStyle::Normal; }
    /// Where the text sits in the element.
    TextAlignment Alignment() const { return alignment; }
    /// Sets where the text sits.
    void SetAlignment(TextAlignment value) { alignment = value; }
    /// True when lines wrap at the element's width (otherwise they run past it).
    bool Wrapping() const { return wrapping; }
    /// Sets wrapping.
    void SetWrapping(bool value) { wrapping = value; }
    /// True when the size is chosen between the best-fit limits so the text fills the element.
    bool BestFit() const { return bestFit; }
    /// Turns best fit on or off.
    void SetBestFit(bool value) { bestFit = value; }
    /// Smallest best-fit size, canvas units.
    float BestFitMinSize() const { return bestFitMin; }
    /// Largest best-fit size, canvas units.
    float BestFitMaxSize() const { return bestFitMax; }
    /// Sets the best-fit limits, canvas units.
    void SetBestFitSizes(float minUnits, float maxUnits);
    /// Best fit that only shrinks: the text keeps its font size while it fits and goes down
    /// to `smallestShare` of it (0.1..1) when it would not (long translations, words too
    /// long to wrap).
    void SetShrinkToFit(float smallestShare = 0.5f);
    /// True when best fit never grows the text past its font size.
    bool ShrinksOnly() const { return shrinkOnly; }

    /// The size the text is drawn at in its element now (best fit applied), canvas units.
    float ResolvedFontSize();
    /// Width the text takes on one line per paragraph, canvas units.
    float PreferredWidth();
    /// Height the text takes wrapped at the element's width, canvas units.
    float PreferredHeight();
    /// Where a caret after the last character goes, in the element's own units.
    Rect CaretRect(float widthUnits);

    void Draw(UiPainter& painter, const UiNode& node) override;

private:
    TextRequest MakeRequest(float size, float scale, float wrapUnits) const;
    float FitSize(TextRasterizer& rasterizer, const Rect& rect, float scale);
    float CanvasScale() const;
    TextRasterizer& Rasterizer() const;
    Rect Place(const Rect& rect, Vec2 blockUnits) const;

    std::string text;
    float fontSize = 40.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrapping = true;
    bool bestFit = false;
    bool shrinkOnly = false;
    float shrinkShare = 0.5f;
    float bestFitMin = 10.0f;
    float bestFitMax = 80.0f;
    // What the best-fit size was last worked out for; the same inputs give the same size.
    struct FitInputs {
        std::string text;
        float width = -1.0f;
        float height = -1.0f;
        float scale = 0.0f;
        float smallest = 0.0f;
        float largest = 0.0f;
        bool bold = false;
        bool wrapping = false;
    };
    FitInputs fitInputs;
    float fitSize = 0.0f;
};

}  // namespace engine
