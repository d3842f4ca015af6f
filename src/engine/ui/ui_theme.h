#pragma once

#include "engine/core/color.h"

namespace engine {

/// The look of the interface's standard widgets: a dark space palette with a bright blue
/// accent, rounded corners and large, readable text for a phone held upright.
class UiTheme {
public:
    static constexpr Color BACKGROUND{0.043f, 0.063f, 0.125f, 1.0f};     ///< screen backdrop
    static constexpr Color PANEL{0.102f, 0.133f, 0.251f, 1.0f};          ///< panels, lists
    static constexpr Color PANEL_OUTLINE{0.243f, 0.302f, 0.494f, 1.0f};  ///< panel rims
    static constexpr Color ACCENT{0.298f, 0.553f, 1.0f, 1.0f};           ///< buttons, fills
    static constexpr Color TRACK{0.165f, 0.208f, 0.345f, 1.0f};          ///< slider tracks
    static constexpr Color FIELD{0.059f, 0.086f, 0.188f, 1.0f};          ///< text field wells
    static constexpr Color FIELD_OUTLINE{0.290f, 0.353f, 0.541f, 1.0f};  ///< text field rims
    static constexpr Color TEXT{1.0f, 1.0f, 1.0f, 1.0f};                 ///< labels
    static constexpr Color TEXT_MUTED{0.667f, 0.714f, 0.847f, 1.0f};     ///< secondary labels
    static constexpr Color PLACEHOLDER{0.471f, 0.525f, 0.678f, 1.0f};    ///< empty-field hints
    static constexpr Color HANDLE{1.0f, 1.0f, 1.0f, 1.0f};               ///< slider handles
    static constexpr Color HIGHLIGHT{0.298f, 0.553f, 1.0f, 0.35f};       ///< selected list row
    static constexpr Color SHADE{0.0f, 0.0f, 0.0f, 0.35f};               ///< behind open lists

    static constexpr float PANEL_RADIUS = 36.0f;   ///< panel corner radius, canvas units
    static constexpr float BUTTON_RADIUS = 28.0f;  ///< button corner radius, canvas units
    static constexpr float FIELD_RADIUS = 20.0f;   ///< field corner radius, canvas units
    static constexpr float OUTLINE = 3.0f;         ///< rim width, canvas units
    static constexpr float FONT_SIZE = 44.0f;      ///< body text, canvas units
    static constexpr float TITLE_SIZE = 72.0f;     ///< titles, canvas units
    static constexpr float ROW_HEIGHT = 110.0f;    ///< list row height, canvas units
};

}  // namespace engine
