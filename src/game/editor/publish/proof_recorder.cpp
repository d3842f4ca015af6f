/*
 * Captures pointer input against a frame counter and packs it, with the random seed and a mean
 * frame rate, into a proof. BeginFlight sets the static seed before the scene exists, the instance
 * then gathers steps and time, and Proof copies both into one result without ending the recording.
 */
#include "game/editor/publish/proof_recorder.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/mission/input_manager.h"

std::optional<std::uint32_t> ProofRecorder::ReplaySeed;
std::uint32_t ProofRecorder::flightSeed = 1;

void ProofRecorder::BeginFlight() {
    if (ReplaySeed) {
        flightSeed = *ReplaySeed;
    } else {
        std::random_device device;
        // Kept below 2^31, the range a stored proof reads back.
        flightSeed = device() & 0x7fffffffu;
    }
    engine::Random::InitState(flightSeed);
}

void ProofRecorder::Awake() {
    // The callbacks capture this, so the subscriptions are kept as members and reset in OnDestroy;
    // otherwise a later pointer event would reach a destroyed recorder.
    press = InputManager::OnPositionPress.Subscribe(
        [this](engine::Vec2 at) { Add("press", at.x, at.y); });
    move = InputManager::OnPositionChange.Subscribe(
        [this](engine::Vec2 at) { Add("move", at.x, at.y); });
    release = InputManager::OnRelease.Subscribe([this] { Add("release", 0.0f, 0.0f); });
}

void ProofRecorder::Update() {
    ++frame;
    // Unscaled time keeps the measured frame rate independent of any change to the game's time
    // scale.
    seconds += engine::Time::UnscaledDeltaTime();
}

void ProofRecorder::OnDestroy() {
    press.Reset();
    move.Reset();
    release.Reset();
}

void ProofRecorder::Add(const char* kind, float x, float y) {
    // Once STEPS_MAX steps are held, later input is dropped and the earlier steps stay as they
    // are.
    if (steps.size() >= Quorvell::Data::ProofData::STEPS_MAX) {
        return;
    }
    Quorvell::Data::ProofStepData step;
    step.frame = frame;
    step.kind = kind;
    step.x = x;
    step.y = y;
    steps.push_back(std::move(step));
}

Quorvell::Data::ProofData ProofRecorder::Proof() const {
    using Quorvell::Data::ProofData;
    ProofData proof;
    proof.seed = static_cast<int>(flightSeed & 0x7fffffffu);
    // A window's frames vary; the replay runs at their mean rate.
    const int measured =
        seconds > 0.0 && frame > 0 ? static_cast<int>(std::lround(frame / seconds)) : 60;
    proof.fps = std::clamp(measured, ProofData::FPS_MIN, ProofData::FPS_MAX);
    proof.landingFrame = frame;
    proof.steps = steps;
    return proof;
}
