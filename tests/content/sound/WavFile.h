// WavFile: writes a clip as a 16-bit PCM WAV file and reads one back, so the synthesised sounds
// can be listened to (and checked by other tools) outside the game. A test helper only.
#pragma once

#include <filesystem>

#include "platform/AudioClip.h"

namespace chipfall::testing {

// Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::filesystem::path& file, const AudioClip& clip);

// Reads a file written by WriteWav (canonical 44-byte header); throws std::runtime_error otherwise.
AudioClip ReadWav(const std::filesystem::path& file);

}  // namespace chipfall::testing
