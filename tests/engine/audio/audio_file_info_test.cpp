/*
 * Reads the format and length of small sound files that the test writes itself, then checks that
 * unusable files are refused with a fitting reason. The expected values come from the same numbers
 * used to write the files.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/null/audio_file_info.h"
#include "engine/audio/test_wav.h"

namespace {

using engine::AudioFileInfo;
using engine_test::TestWav;

TEST(AudioFileInfoTest, ReadsTheLengthAndFormatOfWavAndOggFiles) {
    struct Case {
        std::string path;
        int frequency;
        int channels;
        float length;
    };
    // The files are written while this array is built. The Ogg file claims 44100 * 3 samples at
    // 44100 per second, hence 3 seconds.
    const Case cases[] = {
        {TestWav::WriteTone("mono.wav", 1.0f, 22050, 1), 22050, 1, 1.0f},
        {TestWav::WriteTone("stereo.wav", 0.25f, 44100, 2), 44100, 2, 0.25f},
        {TestWav::WriteOggHeaders("music.ogg", 44100, 2, 44100 * 3), 44100, 2, 3.0f},
    };
    for (const Case& c : cases) {
        std::string error;
        auto info = AudioFileInfo::Read(c.path, error);
        ASSERT_TRUE(info) << c.path << ": " << error;
        EXPECT_EQ(info->frequency, c.frequency) << c.path;
        EXPECT_EQ(info->channels, c.channels) << c.path;
        EXPECT_FLOAT_EQ(info->length, c.length) << c.path;
    }
}

TEST(AudioFileInfoTest, RefusesWhatIsNoSoundFileAndSaysWhy) {
    struct Case {
        std::string path;
        std::string reason;
    };
    // The third text needs its explicit length of 12: built from the literal alone, the string
    // would end at the first zero byte, after "RIFF". It is a WAVE header with no chunks behind
    // it.
    const Case cases[] = {
        {TestWav::PathOf("missing.wav"), "cannot be opened"},
        {TestWav::WriteText("notes.wav", "just some text, not a sound"), "neither a WAV nor"},
        {TestWav::WriteText("empty.wav", std::string("RIFF\0\0\0\0WAVE", 12)), "no sample data"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioFileInfo::Read(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
