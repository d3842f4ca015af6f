/*
 * Works out channels, sample rate and length from a sound file's headers. Read chooses the parser
 * by the first bytes: ReadWav walks the chunks up to the sample data, while ReadOgg takes the
 * format from the first page and the length from the last. Both fetch bytes through ReadRange,
 * which can return fewer than asked, so sizes are checked before bytes are indexed.
 */
#include "engine/audio/null/audio_file_info.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

constexpr size_t OGG_PAGE_HEADER = 27;          // bytes before a page's segment table
constexpr size_t OGG_TAIL_BYTES = 65536 + 282;  // the largest Ogg page, so the last one fits
constexpr uint32_t OPUS_RATE = 48000;           // Opus granule positions count 48 kHz samples

// Reads a little-endian number of up to 4 bytes, highest byte first: 44 AC (hex) becomes 0xAC44 =
// 44100. The caller makes sure that the bytes are there.
uint32_t ReadLe(const std::vector<char>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

uint64_t ReadLe64(const std::vector<char>& bytes, size_t at) {
    return static_cast<uint64_t>(ReadLe(bytes, at, 4)) |
           (static_cast<uint64_t>(ReadLe(bytes, at + 4, 4)) << 32);
}

bool Has(const std::vector<char>& bytes, size_t at, const char* text) {
    size_t n = std::strlen(text);
    // Text that would run past the end counts as no match, so short reads need no separate check.
    return at + n <= bytes.size() && std::memcmp(bytes.data() + at, text, n) == 0;
}

std::vector<char> ReadRange(std::ifstream& in, uint64_t offset, uint64_t count) {
    std::vector<char> bytes(count);
    // An earlier read past the end leaves the stream failed, and the seek would then fail too.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return bytes;
}

std::optional<AudioFileInfo> ReadWav(std::ifstream& in, uint64_t fileSize, std::string& error) {
    AudioFileInfo info;
    uint32_t byteRate = 0;
    // The first chunk follows "RIFF", a 4-byte size and "WAVE".
    uint64_t at = 12;
    while (at + 8 <= fileSize) {
        std::vector<char> header = ReadRange(in, at, 8);
        if (header.size() < 8) {
            break;
        }
        uint64_t size = ReadLe(header, 4, 4);
        uint64_t body = at + 8;
        if (Has(header, 0, "fmt ")) {
            // The first 16 bytes hold all that is needed, so longer format blocks work as well.
            std::vector<char> fmt = ReadRange(in, body, 16);
            if (fmt.size() < 16) {
                error = "its format block is cut short";
                return std::nullopt;
            }
            info.channels = static_cast<int>(ReadLe(fmt, 2, 2));
            info.frequency = static_cast<int>(ReadLe(fmt, 4, 4));
            byteRate = ReadLe(fmt, 8, 4);
        } else if (Has(header, 0, "data")) {
            // The format has to come before the data, and a byte rate of 0 would divide by zero
            // below.
            if (byteRate == 0 || info.frequency <= 0) {
                error = "its sample format is missing or invalid";
                return std::nullopt;
            }
            // Streamed files may give a size past the end; count what is there.
            uint64_t bytes = std::min(size, fileSize - body);
            // 88200 bytes at 176400 bytes per second (44.1 kHz, 16-bit stereo) last 0.5 s.
            info.length = static_cast<float>(static_cast<double>(bytes) / byteRate);
            return info;
        }
        // Chunks are padded to an even size: one of 5 bytes at offset 12 has its body at 20 and
        // the next chunk at 26. The 64-bit sum cannot wrap for a 32-bit size.
        at = body + size + (size & 1);
    }
    error = "it has no sample data";
    return std::nullopt;
}

std::optional<AudioFileInfo> ReadOgg(std::ifstream& in, uint64_t fileSize, std::string& error) {
    std::vector<char> head = ReadRange(in, 0, std::min<uint64_t>(fileSize, 4096));
    if (head.size() < OGG_PAGE_HEADER) {
        error = "its first page is cut short";
        return std::nullopt;
    }
    // Byte 26 counts the one-byte entries of the segment table, and the first packet follows them;
    // with one entry it starts at 28.
    size_t packet = OGG_PAGE_HEADER + static_cast<uint8_t>(head[26]);
    AudioFileInfo info;
    uint64_t preSkip = 0;
    uint32_t granuleRate = 0;
    if (Has(head, packet, "\x01vorbis") && packet + 16 <= head.size()) {
        info.channels = static_cast<uint8_t>(head[packet + 11]);
        info.frequency = static_cast<int>(ReadLe(head, packet + 12, 4));
        granuleRate = static_cast<uint32_t>(info.frequency);
    } else if (Has(head, packet, "OpusHead") && packet + 16 <= head.size()) {
        info.channels = static_cast<uint8_t>(head[packet + 9]);
        // Opus positions include these lead-in samples, which are not heard, so they come off the
        // length.
        preSkip = ReadLe(head, packet + 10, 2);
        info.frequency = static_cast<int>(OPUS_RATE);
        granuleRate = OPUS_RATE;
    } else {
        // The rate and channel count stay 0 for an unknown codec.
        info.length = AudioFileInfo::NOMINAL_LENGTH;
        return info;
    }
    uint64_t tailStart = fileSize > OGG_TAIL_BYTES ? fileSize - OGG_TAIL_BYTES : 0;
    std::vector<char> tail = ReadRange(in, tailStart, fileSize - tailStart);
    // Searches backwards so that the last page is met first. With 30 bytes the first position
    // tried is 3, the last where a 27-byte header fits; a shorter tail skips the loop.
    for (size_t i = tail.size() >= OGG_PAGE_HEADER ? tail.size() - OGG_PAGE_HEADER + 1 : 0;
         i-- > 0;) {
        if (Has(tail, i, "OggS")) {
            uint64_t granule = ReadLe64(tail, i + 6);
            // All ones marks a page on which no packet ends, so it is not a position.
            if (granuleRate > 0 && granule != UINT64_MAX) {
                // An Opus position of 48312 with 312 samples to skip leaves 48000, or 1 s.
                uint64_t samples = granule > preSkip ? granule - preSkip : 0;
                info.length = static_cast<float>(static_cast<double>(samples) / granuleRate);
            }
            return info;
        }
    }
    error = "its last page cannot be found";
    return std::nullopt;
}

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Read(const std::string& path, std::string& error) {
    // Opened at the end so that the position gives the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "the file cannot be opened";
        return std::nullopt;
    }
    auto fileSize = static_cast<uint64_t>(in.tellg());
    std::vector<char> magic = ReadRange(in, 0, std::min<uint64_t>(fileSize, 12));
    if (Has(magic, 0, "RIFF") && Has(magic, 8, "WAVE")) {
        return ReadWav(in, fileSize, error);
    }
    if (Has(magic, 0, "OggS")) {
        return ReadOgg(in, fileSize, error);
    }
    error = "it is neither a WAV nor an Ogg file";
    return std::nullopt;
}

}  // namespace engine
