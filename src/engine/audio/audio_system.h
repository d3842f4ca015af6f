#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/frame_system.h"

namespace engine {

class AudioSource;

/// The world's sound: the backend, the loaded clips, the mixers and the live audio sources.
/// At the start of each frame it lets the backend's clock run, starts delayed plays that are
/// due (real time) and forgets finished sounds; in the animation phase it sends changed
/// volumes and mixer levels to the playing sounds.
class AudioSystem : public FrameSystem {
public:
    /// A system on `backend`, which it opens; when that fails (no device) a warning is logged
    /// and the null backend is used instead. A null `backend` means the null backend.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    /// Adds an AudioSystem on `backend` to `world` unless it has one; returns the world's
    /// system (an existing one keeps its backend).
    static AudioSystem& Install(World& world, std::unique_ptr<AudioBackend> backend);
    /// The running world's AudioSystem, or null when there is none.
    static AudioSystem* Current();

    /// The backend in use (the null one after a fallback).
    AudioBackend& Backend() const { return *backend; }
    /// The clip at `path`, loaded once and then shared; null (error logged) when unreadable.
    AudioClipPtr LoadClip(const std::string& path);
    /// The mixer called `name`, made on first use.
    AudioMixer& CreateMixer(const std::string& name);
    /// The mixer called `name`, or null.
    AudioMixer* FindMixer(const std::string& name) const;

    /// Adds a source to the per-frame work (its OnEnable or first play does this).
    void Register(AudioSource* source);
    /// Removes a source from the per-frame work (its OnDisable does this).
    void Unregister(AudioSource* source);
    /// Number of registered sources.
    size_t SourceCount() const { return sources.size(); }

    /// Advances the backend's clock, starts due delayed plays, forgets finished sounds.
    void ReadInput(World& world) override;
    /// Sends changed gains to playing sounds.
    void Animate(World& world) override;

private:
    std::unique_ptr<AudioBackend> backend;
    std::map<std::string, AudioClipPtr> clips;
    std::vector<std::unique_ptr<AudioMixer>> mixers;
    std::vector<AudioSource*> sources;
};

}  // namespace engine
