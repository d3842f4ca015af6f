#pragma once

#include "engine/core/component.h"

namespace engine {

/// Sizes its element to what its content needs (its layout group's children or its text),
/// per axis: a scroll list's content grows with its rows, a label box with its text.
class ContentSizeFitter : public Component {
public:
    /// What an axis follows.
    enum class FitMode { Unconstrained, PreferredSize };

    /// How the width is set.
    FitMode HorizontalFit() const { return horizontal; }
    /// Sets how the width is set.
    void SetHorizontalFit(FitMode value) { horizontal = value; }
    /// How the height is set.
    FitMode VerticalFit() const { return vertical; }
    /// Sets how the height is set.
    void SetVerticalFit(FitMode value) { vertical = value; }
    /// Resizes the element (the canvas runs this before drawing and hit-testing).
    void ApplyLayout();

private:
    FitMode horizontal = FitMode::Unconstrained;
    FitMode vertical = FitMode::Unconstrained;
};

}  // namespace engine
