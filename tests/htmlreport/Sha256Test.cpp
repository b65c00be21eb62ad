/*
 * Holds the SHA-256, base64 and CSP hash functions to fixed expected texts. The digest is compared
 * as hex, and the last test joins the two steps, since a CSP hash source is the base64 form of the
 * digest in its quoted frame.
 */
#include "htmlreport/Sha256.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace kova {
namespace {

// Two digits for each byte, so a leading zero is kept; the third char of the buffer takes the
// terminating NUL.
std::string hexOf(const Sha256Digest& digest) {
    std::string hex;
    for (const std::uint8_t byte : digest) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

// The published examples, and the lengths around the padding's block
// boundary: 55 bytes fit one block with the length, 56 need a second.
TEST(Sha256, KnownDigestsAcrossTheBlockBoundaries) {
    struct Case {
        std::string message;
        const char* digest;
    };
    // The length 119 is the same boundary one block later: 64 + 55, the longest message that fits
    // two blocks.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.size());
        EXPECT_EQ(hexOf(sha256(c.message)), c.digest);
    }
}

TEST(Base64, PaddedStandardAlphabet) {
    struct Case {
        std::string bytes;
        const char* text;
    };
    // The three lengths modulo 3 give two, one or no padding signs. The bytes FB FF FE split into
    // the six-bit groups 62, 63, 63, 62, which reach the last two characters of the alphabet,
    // "+//+".
    const Case cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xFE", "+//+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base64(c.bytes), c.text);
    }
}

TEST(CspHashSource, NamesTheTextByItsDigest) {
    // The single quotes belong to the expected text.
    EXPECT_EQ(cspHashSource("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
}

}  // namespace
}  // namespace kova
