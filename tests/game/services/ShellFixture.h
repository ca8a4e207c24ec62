#pragma once
// The puzzle fixture plus what the shell's services need: sound files and a clean static state of
// the car collection, the players and the background.

#include <cstdint>
#include <string>
#include <vector>

#include "game/services/BackgroundImageManager.h"
#include "game/services/BackgroundMusicManager.h"
#include "game/services/CarManager.h"
#include "game/services/SFXManager.h"
#include "tests/game/services/PuzzleFixture.h"

namespace roadmend::testing {

class ShellFixture : public PuzzleFixture {
  protected:

    // A silent mono 16-bit PCM sound of `seconds` at a sound path (no extension).
    void WriteWav(const std::string& path, double seconds) {
        const uint32_t rate = 8000;
        const uint32_t samples = static_cast<uint32_t>(seconds * rate);
        const uint32_t dataBytes = samples * 2;
        std::string wav;
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) wav.push_back(char((v >> (8 * i)) & 0xFF));
        };
        auto u16 = [&](uint16_t v) {
            for (int i = 0; i < 2; ++i) wav.push_back(char((v >> (8 * i)) & 0xFF));
        };
        wav += "RIFF";
        u32(36 + dataBytes);
        wav += "WAVEfmt ";
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        wav += "data";
        u32(dataBytes);
        wav.append(dataBytes, '\0');
        WriteResource(path + ".wav", wav);
    }
};

}  // namespace roadmend::testing
