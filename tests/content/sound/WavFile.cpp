/*
 * Converts between an in-memory clip and a WAV file of one fixed layout: a 44-byte header, then
 * little-endian 16-bit samples. The writer emits the fields in file order, while the reader loads
 * the header whole and picks its fields by offset, so a change to the layout must be made on both
 * sides.
 */
#include "WavFile.h"

#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace chipfall::testing {

namespace {

void PutLittle(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Starts at the last byte, the most significant one: {0x34, 0x12} gives 0x12 first, then 0x1234.
uint32_t GetLittle(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

void WriteWav(const std::filesystem::path& file, const AudioClip& clip) {
    std::ofstream out(file, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const uint32_t channels = static_cast<uint32_t>(clip.channels);
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, so 100 samples (200
    // bytes) give 236.
    PutLittle(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // PCM
    PutLittle(out, channels, 2);
    PutLittle(out, rate, 4);
    PutLittle(out, rate * channels * 2, 4);
    PutLittle(out, channels * 2, 2);
    PutLittle(out, 16, 2);
    out.write("data", 4);
    PutLittle(out, dataBytes, 4);
    // The unsigned cast keeps the bit pattern: -2 becomes 0xFFFE and is stored as FE FF.
    for (int16_t sample : clip.samples) PutLittle(out, static_cast<uint16_t>(sample), 2);
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

AudioClip ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 44> header{};
    // The samples must start at byte 44, so a file with another chunk before "data" is refused.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        std::memcmp(header.data(), "RIFF", 4) != 0 || std::memcmp(header.data() + 8, "WAVEfmt ", 8) != 0 ||
        std::memcmp(header.data() + 36, "data", 4) != 0 || GetLittle(header.data() + 34, 2) != 16) {
        throw std::runtime_error(file.string() + " is not a 16-bit PCM WAV file");
    }
    AudioClip clip;
    clip.name = file.stem().string();
    clip.channels = static_cast<int>(GetLittle(header.data() + 22, 2));
    clip.sampleRate = static_cast<int>(GetLittle(header.data() + 24, 4));
    const uint32_t dataBytes = GetLittle(header.data() + 40, 4);
    clip.samples.resize(dataBytes / 2);
    std::vector<unsigned char> bytes(dataBytes);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), dataBytes)) {
        throw std::runtime_error(file.string() + " ends before its data does");
    }
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        clip.samples[i] = static_cast<int16_t>(GetLittle(bytes.data() + 2 * i, 2));
    }
    // The sample count covers all channels: 88200 samples in stereo at 44100 Hz last one second.
    clip.length =
        static_cast<float>(clip.samples.size()) / static_cast<float>(clip.channels * clip.sampleRate);
    return clip;
}

}  // namespace chipfall::testing
