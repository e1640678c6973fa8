// DiskAudio: SDL's disk audio driver for one test, which writes the mixed stream (interleaved
// 32-bit floats, as the mixer mixes) to a file instead of a device. In real time unless `fast`:
// then it writes as fast as the mixer mixes, for a stream much longer than the test may wait.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/TempDir.h"

namespace chipfall::testing {

class DiskAudio {
public:
    explicit DiskAudio(bool fast = false) : file_(directory_.Path() / "stream.raw") {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        if (fast) setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    ~DiskAudio() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    // Frames written so far (two floats each).
    size_t FramesWritten() const {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(file_, error);
        return error ? 0 : static_cast<size_t>(bytes) / (2 * sizeof(float));
    }
    // The whole stream; read it once the output is closed.
    std::vector<float> Read() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<float> stream;
        float sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) stream.push_back(sample);
        return stream;
    }

private:
    TempDir directory_;
    std::filesystem::path file_;
};

}  // namespace chipfall::testing
