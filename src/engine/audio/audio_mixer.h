#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer_group.h"

namespace engine {

/// A set of mixer groups under one "Master" group, with named float parameters exposed for
/// code. Every mixer exposes "Volume", the master's level in dB; further parameters can name
/// the level of any of its groups.
class AudioMixer {
public:
    static constexpr const char* VOLUME = "Volume";  ///< the parameter exposed on the master

    /// A mixer called `name` with its master group.
    explicit AudioMixer(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The mixer's name.
    const std::string& Name() const { return name; }
    /// The master group, the top of every other group.
    AudioMixerGroup& Master() { return *groups.front(); }
    /// Adds a group called `groupName` under `parent` (null: the master); a group of that name
    /// that exists already is returned instead.
    AudioMixerGroup& AddGroup(const std::string& groupName, AudioMixerGroup* parent = nullptr);
    /// The group called `groupName`, or null.
    AudioMixerGroup* FindGroup(const std::string& groupName) const;
    /// Every group, the master first.
    std::vector<AudioMixerGroup*> Groups() const;

    /// Exposes the level (dB) of `group` under `parameter`; false when `group` belongs to
    /// another mixer.
    bool ExposeParameter(const std::string& parameter, AudioMixerGroup& group);
    /// Sets an exposed parameter (a level in dB); false when no such parameter is exposed.
    bool SetFloat(const std::string& parameter, float value);
    /// Reads an exposed parameter into `value`; false when no such parameter is exposed.
    bool GetFloat(const std::string& parameter, float& value) const;

private:
    std::string name;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups;
    std::map<std::string, AudioMixerGroup*> exposed;
};

}  // namespace engine
