/*
 * Feeds hand-made SDL mouse and touch events to a translator and checks the pointer event that
 * comes out. Mouse positions arrive in window points and finger positions as fractions, and both
 * must end up in output pixels. The translator remembers which fingers are down between calls, so
 * the order of the finger events matters. A false result means that the event is to be ignored.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/sdl/sdl_event_translator.h"

namespace {

using engine::PointerEvent;
using engine::PointerPhase;
using engine::SdlEventTranslator;
using engine::Vec2;

// SDL_Event is a union, so just the member that belongs to the type is filled. Motion has no
// single button, and the button argument is ignored for it.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.which = which;
    } else {
        event.button.x = x;
        event.button.y = y;
        event.button.which = which;
        event.button.button = button;
    }
    return event;
}

// SDL gives x and y as fractions of the window from 0 to 1, not as points as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A high-DPI window: 270 x 480 points, 540 x 960 output pixels.
constexpr int WINDOW_W = 270, WINDOW_H = 480, OUT_W = 540, OUT_H = 960;

TEST(SdlEventTranslatorTest, TheLeftMouseButtonIsPointerZeroInOutputPixels) {
    SdlEventTranslator translator;
    PointerEvent out;
    // The output is twice the window in each direction (540 / 270 and 960 / 480), so point (100,
    // 200) becomes pixel (200, 400).
    ASSERT_TRUE(translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), WINDOW_W, WINDOW_H,
                                     OUT_W, OUT_H, out));
    EXPECT_EQ(out.phase, PointerPhase::Down);
    EXPECT_EQ(out.position, Vec2(200, 400));
    EXPECT_EQ(out.pointerId, 0);
    ASSERT_TRUE(translator.Translate(Mouse(SDL_MOUSEMOTION, 10, 20), WINDOW_W, WINDOW_H, OUT_W,
                                     OUT_H, out));
    EXPECT_EQ(out.phase, PointerPhase::Move);
    EXPECT_EQ(out.position, Vec2(20, 40));
    EXPECT_FALSE(translator.Translate(Mouse(SDL_MOUSEBUTTONUP, 1, 1, 0, SDL_BUTTON_RIGHT), WINDOW_W,
                                      WINDOW_H, OUT_W, OUT_H, out));
    // SDL marks mouse events that it makes up from touches with SDL_TOUCH_MOUSEID. Accepting them
    // would report one touch twice, as a finger and as the mouse.
    EXPECT_FALSE(translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), WINDOW_W,
                                      WINDOW_H, OUT_W, OUT_H, out));
    EXPECT_FALSE(translator.Translate(Mouse(SDL_MOUSEMOTION, 1, 1, SDL_TOUCH_MOUSEID), WINDOW_W,
                                      WINDOW_H, OUT_W, OUT_H, out));
}

TEST(SdlEventTranslatorTest, FingersAreScaledToTheOutputAndNumberedFromOne) {
    SdlEventTranslator translator;
    PointerEvent out;
    // 0.5 of 540 is 270 and 0.25 of 960 is 240. SDL's own id 77 is replaced by pointer 1, as 0
    // belongs to the mouse.
    ASSERT_TRUE(translator.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), WINDOW_W, WINDOW_H,
                                     OUT_W, OUT_H, out));
    EXPECT_EQ(out.pointerId, 1);
    EXPECT_EQ(out.position, Vec2(270, 240));
    ASSERT_TRUE(translator.Translate(Finger(SDL_FINGERDOWN, 12, 1.0f, 1.0f), WINDOW_W, WINDOW_H,
                                     OUT_W, OUT_H, out));
    EXPECT_EQ(out.pointerId, 2);
    // Finger 77 moves after finger 12 went down, which shows that the number is looked up by SDL's
    // id and not taken from the latest finger.
    ASSERT_TRUE(translator.Translate(Finger(SDL_FINGERMOTION, 77, 0.0f, 0.5f), WINDOW_W, WINDOW_H,
                                     OUT_W, OUT_H, out));
    EXPECT_EQ(out.phase, PointerPhase::Move);
    EXPECT_EQ(out.pointerId, 1);
    EXPECT_EQ(out.position, Vec2(0, 480));
    ASSERT_TRUE(translator.Translate(Finger(SDL_FINGERUP, 77, 0.0f, 0.5f), WINDOW_W, WINDOW_H,
                                     OUT_W, OUT_H, out));
    EXPECT_EQ(out.phase, PointerPhase::Up);
    // Lifting 77 leaves finger 12 down, still holding number 2.
    EXPECT_EQ(translator.FingersDown(), 1);
    // The first finger's number is free again for the next finger down.
    ASSERT_TRUE(translator.Translate(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), WINDOW_W, WINDOW_H,
                                     OUT_W, OUT_H, out));
    EXPECT_EQ(out.pointerId, 1);
    // A finger that never went down has no number, so its motion gives no event.
    EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f), WINDOW_W, WINDOW_H,
                                      OUT_W, OUT_H, out));
}

}  // namespace
