/*
 * Records a frame's drawing calls as commands and compares the finished list with the one last
 * sent to the output. Between BeginFrame and EndFrame the drawing calls only append to the list;
 * EndFrame either drops it as unchanged or replays it in order and keeps it for the next
 * comparison. Texture loading and creation bypass the recording.
 */
#include "engine/render/frame_recorder.h"

#include <memory>
#include <utility>

namespace engine {

TexturePtr FrameRecorder::LoadTexture(const std::string& path, int rasterHeight) {
    return target->LoadTexture(path, rasterHeight);
}

TexturePtr FrameRecorder::CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) {
    return target->CreateTexture(width, height, rgba);
}

void FrameRecorder::BeginFrame(Color color) {
    clearColor = color;
    frame.clear();
}

void FrameRecorder::DrawTexture(const Texture& texture, const TextureDraw& draw) {
    Command command;
    command.kind = Kind::Texture;
    // The command shares ownership of the texture, so the texture must already be held by a shared
    // pointer; otherwise shared_from_this throws. The cast is needed because TexturePtr is not a
    // pointer to const.
    command.texture = std::const_pointer_cast<Texture>(texture.shared_from_this());
    command.draw = draw;
    frame.push_back(std::move(command));
}

void FrameRecorder::FillRect(const PixelRect& rect, Color color, float rotationDegrees) {
    Command command;
    command.kind = Kind::Rect;
    command.rect = rect;
    command.color = color;
    command.value = rotationDegrees;
    frame.push_back(std::move(command));
}

void FrameRecorder::DrawLine(Vec2 a, Vec2 b, float width, Color from, Color to) {
    Command command;
    command.kind = Kind::Line;
    command.a = a;
    command.b = b;
    command.value = width;
    command.color = from;
    command.to = to;
    frame.push_back(std::move(command));
}

void FrameRecorder::SetClip(const PixelRect& rect) {
    Command command;
    command.kind = Kind::Clip;
    command.rect = rect;
    frame.push_back(std::move(command));
}

void FrameRecorder::EndFrame() {
    // Order counts in the list comparison, so the same calls made in another sequence are drawn
    // again. A changed output size also forces a redraw, even with identical commands.
    const bool same = hasShown && !invalid && clearColor == shownClearColor && frame == shown &&
                      shownWidth == target->OutputWidth() && shownHeight == target->OutputHeight();
    lastShown = !same;
    if (same) {
        ++skipped;
        frame.clear();
        return;
    }
    // Replay reads the new frame, so it has to run before the swap moves that frame into shown.
    Replay();
    // The frame shown keeps its textures until a different one replaces it.
    std::swap(frame, shown);
    // After the swap this holds the previously shown commands; clearing releases their textures.
    frame.clear();
    shownClearColor = clearColor;
    shownWidth = target->OutputWidth();
    shownHeight = target->OutputHeight();
    hasShown = true;
    invalid = false;
}

void FrameRecorder::Replay() {
    target->BeginFrame(clearColor);
    for (const Command& command : frame) {
        switch (command.kind) {
            case Kind::Texture:
                target->DrawTexture(*command.texture, command.draw);
                break;
            case Kind::Rect:
                target->FillRect(command.rect, command.color, command.value);
                break;
            case Kind::Line:
                target->DrawLine(command.a, command.b, command.value, command.color, command.to);
                break;
            case Kind::Clip:
                target->SetClip(command.rect);
                break;
        }
    }
    target->EndFrame();
}

}  // namespace engine
