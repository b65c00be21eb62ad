/*
 * Hashes a text with SHA-256 and writes the digest as a quoted base64 source expression for a
 * Content-Security-Policy. cspHashSource drives the path: sha256 folds the text into eight state
 * words one 64-byte block at a time through compress, then base64 encodes the 32 digest bytes. The
 * state lives in sha256 and passes from block to block, so blocks must go in text order. No
 * function keeps anything between calls.
 */
#include "htmlreport/Sha256.h"

#include <bit>
#include <cstring>

namespace kova {
namespace {

constexpr std::uint32_t roundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// One 64-byte block into the state.
void compress(std::array<std::uint32_t, 8>& state, const unsigned char* block) noexcept {
    std::uint32_t w[64];
    for (int t = 0; t < 16; ++t) {
        // Words are read most significant byte first whatever the machine's byte order; the
        // unsigned 32-bit arithmetic below relies on wrapping modulo 2^32.
        w[t] = std::uint32_t{block[4 * t]} << 24 | std::uint32_t{block[4 * t + 1]} << 16 |
               std::uint32_t{block[4 * t + 2]} << 8 | std::uint32_t{block[4 * t + 3]};
    }
    for (int t = 16; t < 64; ++t) {
        const std::uint32_t s0 = std::rotr(w[t - 15], 7) ^ std::rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 = std::rotr(w[t - 2], 17) ^ std::rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int t = 0; t < 64; ++t) {
        const std::uint32_t sum1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const std::uint32_t choose = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + sum1 + choose + roundConstants[t] + w[t];
        const std::uint32_t sum0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = sum0 + majority;
        // From here the working words shift down one place, last first, so each is copied before
        // it is overwritten.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Adding to the old state, rather than replacing it, chains this block to those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

}  // namespace

Sha256Digest sha256(std::string_view bytes) noexcept {
    std::array<std::uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t whole = bytes.size() - bytes.size() % 64;
    for (std::size_t at = 0; at < whole; at += 64) compress(state, data + at);

    // The tail, a 1 bit, zeros, and the length in bits, to whole blocks.
    unsigned char tail[128] = {};
    const std::size_t rest = bytes.size() - whole;
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (rest > 0) std::memcpy(tail, data + whole, rest);
    tail[rest] = 0x80;
    // The 80h byte and the 8 length bytes must fit after the rest: 55 + 1 + 8 fills 64 exactly,
    // while a rest of 56 needs a second block. A size of 64 leaves rest 0 and still takes one
    // padding block.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    // The length goes big-endian into the last 8 bytes: 3 input bytes put 24 in tail[63].
    for (int i = 0; i < 8; ++i) tail[tailSize - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    compress(state, tail);
    if (tailSize == 128) compress(state, tail + 64);

    Sha256Digest digest;
    for (std::size_t i = 0; i < 8; ++i) {
        for (std::size_t j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<std::uint8_t>(state[i] >> (24 - 8 * j));
    }
    return digest;
}

std::string base64(std::string_view bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters per started group of three: 32 digest bytes give 34 / 3 * 4 = 44.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3) {
        // The cast to unsigned char keeps bytes from 80h up from sign-extending over their
        // neighbours' bits.
        const std::uint32_t group = std::uint32_t{static_cast<unsigned char>(bytes[at])} << 16 |
                                    std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 8 |
                                    std::uint32_t{static_cast<unsigned char>(bytes[at + 2])};
        for (int shift = 18; shift >= 0; shift -= 6) out += alphabet[(group >> shift) & 0x3F];
    }
    const std::size_t rest = bytes.size() - at;
    if (rest > 0) {
        std::uint32_t group = std::uint32_t{static_cast<unsigned char>(bytes[at])} << 16;
        if (rest == 2) group |= std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 8;
        out += alphabet[(group >> 18) & 0x3F];
        out += alphabet[(group >> 12) & 0x3F];
        // Two leftover bytes give three characters and one '=', one byte gives two and "==": the
        // single byte 4Dh becomes "TQ==".
        out += rest == 2 ? alphabet[(group >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string cspHashSource(std::string_view text) {
    const Sha256Digest digest = sha256(text);
    const std::string_view raw(reinterpret_cast<const char*>(digest.data()), digest.size());
    // The single quotes belong to the policy's syntax, and the hash matches only if the inline
    // element holds exactly the same bytes.
    return "'sha256-" + base64(raw) + "'";
}

}  // namespace kova
