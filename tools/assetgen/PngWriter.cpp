/*
 * Builds a PNG in memory from an image. Encode converts the pixels to RGBA bytes, lets FilterRow
 * append each row with its filter byte to one buffer, deflates that buffer with zlib and wraps the
 * result in chunks after the signature. Each row is predicted from the unfiltered row above it.
 */
#include "tools/assetgen/PngWriter.h"

#include <zlib.h>

#include <cstdlib>
#include <string>

namespace assetgen {

namespace {

// Highest byte first, as PNG stores its integers: 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutU32(out, uint32_t(data.size()));
    // The CRC covers the type and the data but not the length, so the start is taken after the
    // length is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
    PutU32(out, uint32_t(crc));
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b, the order a decoder
// repeats. For a = 10, b = 20, c = 12 the estimate is 18, so b wins.
uint8_t Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// Filters one row with all five PNG filters and keeps the one with the smallest sum of magnitudes.
void FilterRow(const uint8_t* row, const uint8_t* prev, size_t n, std::vector<uint8_t>& out) {
    std::vector<uint8_t> best, cand(n + 1);
    long bestScore = -1;
    for (uint8_t f = 0; f < 5; ++f) {
        cand[0] = f;
        long score = 0;
        for (size_t i = 0; i < n; ++i) {
            // Four bytes back is the same channel of the pixel to the left. Neighbours outside the
            // image count as 0.
            int a = i >= 4 ? row[i - 4] : 0, b = prev ? prev[i] : 0,
                c = (prev && i >= 4) ? prev[i - 4] : 0;
            int pred = 0;
            switch (f) {
                case 1:
                    pred = a;
                    break;
                case 2:
                    pred = b;
                    break;
                case 3:
                    pred = (a + b) / 2;
                    break;
                case 4:
                    pred = Paeth(a, b, c);
                    break;
                default:
                    break;
            }
            // Wraps modulo 256, which the decoder's addition undoes: 3 - 5 is stored as 254 and
            // scores 2.
            uint8_t v = uint8_t(row[i] - pred);
            cand[i + 1] = v;
            score += v < 128 ? v : 256 - v;
        }
        // A tie keeps the lower filter number, and -1 means that no candidate is stored yet.
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            best = cand;
        }
    }
    out.insert(out.end(), best.begin(), best.end());
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(const Image& image) {
    const int w = image.width(), h = image.height();
    std::vector<uint8_t> rgba = image.ToRgba8();
    std::vector<uint8_t> raw;
    raw.reserve(size_t(h) * (size_t(w) * 4 + 1));
    const size_t stride = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        FilterRow(rgba.data() + y * stride, y ? rgba.data() + (y - 1) * stride : nullptr, stride,
                  raw);

    uLongf zsize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(zsize);
    compress2(z.data(), &zsize, raw.data(), uLong(raw.size()), 6);
    z.resize(zsize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, uint32_t(w));
    PutU32(ihdr, uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filter, no interlace
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace assetgen
