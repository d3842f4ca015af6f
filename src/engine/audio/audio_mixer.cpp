/*
 * Keeps the groups in one list, linked into a tree by their parents, and routes named parameters
 * to group levels. The constructor adds the master first, so the front entry serves as the default
 * parent and as the target of "Volume". Groups are not removed, so the raw pointers in the
 * parameter map last as long as the mixer.
 */
#include "engine/audio/audio_mixer.h"

#include <utility>

namespace engine {

AudioMixer::AudioMixer(std::string mixerName) : name(std::move(mixerName)) {
    groups.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr));
    exposed[VOLUME] = groups.front().get();
}

AudioMixerGroup& AudioMixer::AddGroup(const std::string& groupName, AudioMixerGroup* parent) {
    if (AudioMixerGroup* existing = FindGroup(groupName)) {
        return *existing;
    }
    // A parent from another mixer is replaced by the master, which keeps each chain of parents
    // inside one mixer.
    if (!parent || &parent->Mixer() != this) {
        parent = &Master();
    }
    groups.push_back(std::make_unique<AudioMixerGroup>(*this, groupName, parent));
    return *groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& groupName) const {
    for (const auto& group : groups) {
        if (group->Name() == groupName) {
            return group.get();
        }
    }
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::Groups() const {
    std::vector<AudioMixerGroup*> out;
    for (const auto& group : groups) {
        out.push_back(group.get());
    }
    return out;
}

bool AudioMixer::ExposeParameter(const std::string& parameter, AudioMixerGroup& group) {
    if (&group.Mixer() != this) {
        return false;
    }
    // Exposing a name again redirects it to the new group.
    exposed[parameter] = &group;
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    auto it = exposed.find(parameter);
    if (it == exposed.end()) {
        return false;
    }
    it->second->SetVolumeDb(value);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    auto it = exposed.find(parameter);
    if (it == exposed.end()) {
        return false;
    }
    value = it->second->VolumeDb();
    return true;
}

}  // namespace engine
