/*
 * Writes small WAV, Ogg and text files for the audio tests, byte by byte, so no sound files need
 * to be kept with the tests. Each writer builds the whole content in memory and passes it to Save,
 * which stores it in a folder of this run and returns the path. That folder is made on first use
 * and deleted at program exit.
 */
#include "engine/audio/test_wav.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

namespace engine_test {

namespace {

// Appends the lowest bytes first, whatever the machine's own byte order: 0x1234 in 2 bytes becomes
// 34 12. At most 8 bytes make sense, as shifting a 64-bit value further is undefined.
void PutLe(std::vector<char>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void PutText(std::vector<char>& out, const char* text, size_t size) {
    out.insert(out.end(), text, text + size);
}

// One Ogg page holding `packet` as a single segment (the packet is under 255 bytes).
void PutOggPage(std::vector<char>& out, uint8_t type, uint64_t granule, uint32_t sequence,
                const std::vector<char>& packet) {
    PutText(out, "OggS", 4);
    out.push_back(0);  // version
    out.push_back(static_cast<char>(type));
    // For Vorbis this position counts samples per channel, so the last page's value gives the
    // length of the stream.
    PutLe(out, granule, 8);
    PutLe(out, 1, 4);  // stream serial number
    PutLe(out, sequence, 4);
    PutLe(out, 0, 4);  // checksum, not checked by the header reader
    out.push_back(1);  // one segment
    // A segment length below 255 ends the packet; 255 would mean that it goes on in a further
    // segment, hence the limit on the packet's size.
    out.push_back(static_cast<char>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
}

// Replaces any older file of the same name. The stream closes on return, so the caller can open
// the path straight away.
std::string Save(const std::string& fileName, const std::vector<char>& bytes) {
    std::string path = TestWav::PathOf(fileName);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace

// The run's folder, removed when the test program ends.
class RunFolder {
public:
    // The process id keeps test programs that run at the same time out of each other's folders.
    RunFolder()
        : path(std::filesystem::temp_directory_path() /
               ("quorvell-audio-tests-" + std::to_string(::getpid()))) {}
    ~RunFolder() {
        // The overload with an error code does not throw on a failed removal, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

std::string TestWav::PathOf(const std::string& fileName) {
    // Made on the first call and destroyed at program exit, so files stay available to every test
    // in between.
    static RunFolder folder;
    std::filesystem::create_directories(folder.path);
    return (folder.path / fileName).string();
}

std::string TestWav::WriteTone(const std::string& fileName, float seconds, int sampleRate,
                               int channels, float toneHz) {
    auto frames = static_cast<uint32_t>(std::lround(seconds * static_cast<float>(sampleRate)));
    // One frame holds a 16-bit sample per channel: 2 bytes for mono, 4 for stereo.
    uint32_t blockAlign = 2 * static_cast<uint32_t>(channels);
    uint32_t dataBytes = frames * blockAlign;
    std::vector<char> out;
    PutText(out, "RIFF", 4);
    // The size leaves out the first 8 bytes of the file. The 36 are "WAVE" (4), the format chunk
    // (24) and the data chunk's header (8). One second of mono at 22050 has 44100 data bytes, so
    // 44136 is written.
    PutLe(out, 36 + dataBytes, 4);
    PutText(out, "WAVE", 4);
    PutText(out, "fmt ", 4);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, static_cast<uint64_t>(channels), 2);
    PutLe(out, static_cast<uint64_t>(sampleRate), 4);
    PutLe(out, static_cast<uint64_t>(sampleRate) * blockAlign, 4);
    PutLe(out, blockAlign, 2);
    PutLe(out, 16, 2);
    PutText(out, "data", 4);
    PutLe(out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        // The phase is worked out from the frame index each time, so no rounding error builds up
        // over a long tone.
        double phase = 2.0 * std::numbers::pi * toneHz * i / sampleRate;
        // A peak of 8000 stays well inside the 16-bit limit of 32767.
        auto sample = static_cast<int16_t>(std::lround(std::sin(phase) * 8000.0));
        for (int c = 0; c < channels; ++c) {
            PutLe(out, static_cast<uint16_t>(sample), 2);
        }
    }
    return Save(fileName, out);
}

std::string TestWav::WriteOggHeaders(const std::string& fileName, int sampleRate, int channels,
                                     uint64_t totalSamples) {
    std::vector<char> id;
    // The escape ends after 01, as v is no hexadecimal digit, so this is one byte of value 1
    // followed by six letters.
    PutText(id, "\x01vorbis", 7);
    PutLe(id, 0, 4);  // version
    id.push_back(static_cast<char>(channels));
    PutLe(id, static_cast<uint64_t>(sampleRate), 4);
    for (int i = 0; i < 3; ++i) {
        PutLe(id, 0, 4);  // maximum, nominal and minimum bit rate
    }
    id.push_back(static_cast<char>(0xB8));
    id.push_back(1);  // framing
    // Zero bytes fill the place of real audio, so the file suits a reader of headers and positions
    // but cannot be decoded as sound.
    std::vector<char> audio(40, 0);
    std::vector<char> out;
    PutOggPage(out, 0x02, 0, 0, id);
    PutOggPage(out, 0x00, totalSamples / 2, 1, audio);
    // The last page carries the full count: 132300 samples at 44100 per second read as 3 seconds.
    PutOggPage(out, 0x04, totalSamples, 2, audio);
    return Save(fileName, out);
}

std::string TestWav::WriteText(const std::string& fileName, const std::string& text) {
    // Copies by the string's size, so zero bytes inside the text are written too.
    return Save(fileName, std::vector<char>(text.begin(), text.end()));
}

}  // namespace engine_test
