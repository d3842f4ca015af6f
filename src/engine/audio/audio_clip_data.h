#pragma once

namespace engine {

/// What an audio backend keeps for a loaded clip (its decoded samples); backends derive from
/// it. Clips of the null backend have none.
class AudioClipData {
public:
    virtual ~AudioClipData() = default;
};

}  // namespace engine
