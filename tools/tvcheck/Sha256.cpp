/*
 * Computes SHA-256 digests and base64 text of byte strings held whole in memory. Sha256 feeds each
 * full 64-byte piece to Block, then a padded tail, in input order, since the eight words of h
 * carry the state from one call to the next. Base64 shares nothing with it and takes any bytes, a
 * digest included.
 */
#include "tvcheck/Sha256.h"

#include <cstdint>

namespace tvcheck {

namespace {

constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// `n` must be 1 to 31: with 0, the left shift would be by 32, which is undefined.
uint32_t Rotate(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void Block(uint32_t h[8], const unsigned char* p)
{
    uint32_t w[64];
    // Big-endian on any host. The casts come before the shifts because a byte promoted to int
    // could overflow at << 24.
    for (int t = 0; t < 16; ++t)
        w[t] = static_cast<uint32_t>(p[4 * t]) << 24 | static_cast<uint32_t>(p[4 * t + 1]) << 16 |
               static_cast<uint32_t>(p[4 * t + 2]) << 8 | p[4 * t + 3];
    for (int t = 16; t < 64; ++t) {
        const uint32_t s0 = Rotate(w[t - 15], 7) ^ Rotate(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const uint32_t s1 = Rotate(w[t - 2], 17) ^ Rotate(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int t = 0; t < 64; ++t) {
        const uint32_t t1 = k + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) +
                            ((e & f) ^ (~e & g)) + kRound[t] + w[t];
        const uint32_t t2 =
            (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // From the last variable to the first, so that each takes its neighbour's old value; e
        // needs d before d is overwritten.
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += k;
}

}  // namespace

std::string Sha256(std::string_view bytes)
{
    uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    for (; n >= 64; n -= 64, p += 64)
        Block(h, p);
    // The rest, a 1 bit, zeros, and the length in bits: one block or two.
    unsigned char last[128] = {};
    for (size_t i = 0; i < n; ++i)
        last[i] = p[i];
    last[n] = 0x80;
    // Here n is at most 63. The 0x80 byte and the 8 length bytes must fit behind the rest: 55 + 1
    // + 8 = 64 fills one block, 56 needs a second. Empty input still makes one block.
    const size_t size = n < 56 ? 64 : 128;
    const unsigned long long bits = static_cast<unsigned long long>(bytes.size()) * 8;
    for (int i = 0; i < 8; ++i)
        last[size - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    for (size_t at = 0; at < size; at += 64)
        Block(h, last + at);
    std::string digest(32, '\0');
    // Most significant byte first: i = 5 takes h[1] >> 16.
    for (int i = 0; i < 32; ++i)
        digest[i] = static_cast<char>(h[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

std::string Base64(std::string_view bytes)
{
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k)
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
        // n bytes give n + 1 digits, then padding: the single byte 0x4D makes v = 0x4D0000, digits
        // 19 and 16, so "TQ==".
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

}  // namespace tvcheck
