/*
 * Checks the score code module: a 32-character alphabet, bytes turned into a string of bits, bits
 * packed into alphabet characters and back, the server's version answer, and the bar-separated
 * result record. Record text goes through BytesToBits and then BitsToBase32 to become the code
 * that is sent, and Base32ToBytes with ParseResultRecord, or DecodeResultRecord, reads it back.
 * Most tests check one link of that chain, and the random round trip checks all of it.
 */
#include "records/score_code.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using records::TScoreResult;

// Sorting puts equal characters next to each other, so std::unique returning the end proves there
// are no duplicates; with 32 of them, every five-bit value has its own character.
TEST(ScoreCode, TheAlphabetHasThirtyTwoDifferentCharacters) {
  std::string sorted(records::Base32Alphabet);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(sorted.size(), 32u);
  EXPECT_EQ(records::Base32Alphabet.find_first_of("IOZ0"), std::string_view::npos);
}

TEST(ScoreCode, BytesBecomeBitsMostSignificantFirst) {
  EXPECT_EQ(records::BytesToBits(""), "");
  EXPECT_EQ(records::BytesToBits("A"), "01000001");
  // The length argument is needed because the embedded zero byte would otherwise end the literal;
  // each byte gives eight bits, highest first.
  EXPECT_EQ(records::BytesToBits(std::string("\xFF\x00\x80", 3)), "111111110000000010000000");
}

// Each vector is checked both ways, and decoding must give back exactly the bytes. Zeros go in
// front until the bit count is a multiple of five: 8 bits get two, 40 bits get none.
TEST(ScoreCode, EncodesTheKnownVectors) {
  struct Case {
    std::string bytes;
    std::string code;
  };
  const Case cases[] = {
      {"abcde", "NFTGG3DF"},  // 40 bits, no padding
      {"abc", "GC2VD"},       // 24 bits, one "0" in front
      {"", ""},
      {"\x01", "AB"},  // 00 00000001 -> 00000 00001
      {std::string(5, '\xFF'), "99999999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(records::BitsToBase32(records::BytesToBits(c.bytes)), c.code) << c.bytes;
    EXPECT_EQ(records::Base32ToBytes(c.code), c.bytes) << c.code;
  }
}

// The encoder tests only for '0', so 'x' counts as a one. Worked: "1" gets four zeros in front,
// 00001, index 1, which is B; "000001" is padded to ten bits as 00000 00001, which is AB; "11111"
// is index 31, the last character.
TEST(ScoreCode, AnyCharacterButZeroIsAOneBit) {
  EXPECT_EQ(records::BitsToBase32("1"), "B");
  EXPECT_EQ(records::BitsToBase32("x0x0x"), records::BitsToBase32("10101"));
  EXPECT_EQ(records::BitsToBase32("11111"), "9");
  EXPECT_EQ(records::BitsToBase32("000001"), "AB");
}

// Decoding accepts only what the encoder could produce: alphabet characters only, fewer than five
// padding bits in front of whole bytes, and padding bits that are all zero.
TEST(ScoreCode, DecodingRefusesWhatNoBytesEncodeTo) {
  const char* bad[] = {
      "NFTGG3DI",  // I is not in the alphabet
      "NFTGG3DO",  // nor O
      "NFTGG3DZ",  // nor Z
      "NFTGG3D0",  // nor 0
      "nftgg3df",  // small letters
      "NFTGG3D=",  // no padding characters
      "B",         // five bits make no byte
      "NFT",       // fifteen bits: a whole group of padding
      "JB",        // 01000 00001: a one among the padding bits
      "9C2VD",     // same for three bytes
  };
  for (const char* text : bad)
    EXPECT_EQ(records::Base32ToBytes(text), std::nullopt) << text;
}

TEST(ScoreCode, TheVersionAnswerIsGoodWhenItStartsWithCapitalOk) {
  struct Case {
    const char* answer;
    bool good;
  };
  const Case cases[] = {
      {"OK|1|2|3|4|5", true}, {"OKAY", true}, {"OK", true}, {"ok|1|2|3|4|5", false},
      {"Ok", false},          {"O", false},   {"", false},  {" OK", false}};
  for (const Case& c : cases)
    EXPECT_EQ(records::IsGoodVersionAnswer(c.answer), c.good) << c.answer;
}

// OK is field zero and p is the text between the fourth and fifth bar, so it needs a fifth bar
// after it: "OK|1|2|3|4" gives nothing, while "OK|a|b|c|xyz|" gives xyz.
TEST(ScoreCode, PIsTheFifthFieldOfTheVersionAnswer) {
  struct Case {
    const char* answer;
    const char* p;
  };
  const Case cases[] = {
      {"OK|1|2|3|4|5", "4"},
      {"OK|1|2|3|4", ""},
      {"OK|1|2|3|4|5|6|7", "4"},
      {"OK", ""},
      {"OK||||", ""},
      {"OK|1|2|3||5", ""},
      {"OK|a|b|c|xyz|", "xyz"},
      {"OK|1|2|3|4|5\n", "4"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(records::VersionAnswerP(c.answer), c.p) << c.answer;
}

// Worked: the first record is 45 characters, already a multiple of five, so z stays empty; ten
// score digits instead of four make 51, so four zeros bring it to 55.
TEST(ScoreCode, TheRecordListsItsFieldsInOrder) {
  TScoreResult result{"Bob", 1000, "4", "h"};
  EXPECT_EQ(records::BuildResultRecord(result, 'K'),
            "type=0|name=Bob|score=1000|key=K|p=4|add=h|z=");  // 45 characters
  result.Score = 4294967295u;
  EXPECT_EQ(records::BuildResultRecord(result, 'Q'),
            "type=0|name=Bob|score=4294967295|key=Q|p=4|add=h|z=0000");
}

TEST(ScoreCode, ZerosPadTheRecordToAMultipleOfFive) {
  // "type=0|name=|score=1000|key=K|p=|add=|z=" is 40 characters; each letter of
  // the name adds one.
  for (size_t nameLength = 0; nameLength <= 12; ++nameLength) {
    TScoreResult result{std::string(nameLength, 'n'), 1000, "", ""};
    std::string record = records::BuildResultRecord(result, 'K');
    size_t unpadded = 40 + nameLength;
    // Worked: a three-letter name gives 43, and 43 % 5 is 3, so two zeros are added; the outer % 5
    // turns a needed count of five into zero, as for 45.
    size_t zeros = (5 - unpadded % 5) % 5;
    EXPECT_EQ(record.size(), unpadded + zeros);
    EXPECT_EQ(record.size() % 5, 0u);
    EXPECT_TRUE(record.ends_with("|z=" + std::string(zeros, '0'))) << record;
  }
  // The two lengths named for this: 43 gets two zeros, 45 none.
  EXPECT_EQ(records::BuildResultRecord({"abc", 1000, "", ""}, 'K').size(), 45u);
  EXPECT_TRUE(records::BuildResultRecord({"abc", 1000, "", ""}, 'K').ends_with("|z=00"));
  EXPECT_TRUE(records::BuildResultRecord({"abcde", 1000, "", ""}, 'K').ends_with("|z="));
}

TEST(ScoreCode, AnEncodedRecordDecodesToItsFields) {
  std::mt19937 random(12345);
  auto text = [&](size_t maxLength) {
    std::string s(random() % (maxLength + 1), ' ');
    for (char& c : s)
      c = "abcXYZ019"[random() % 9];
    return s;
  };
  for (int i = 0; i < 200; ++i) {
    TScoreResult result{text(12), uint32_t(random()), text(6), text(10)};
    char key = char('A' + random() % 26);
    std::string inf = records::EncodeResultRecord(result, key);
    // A multiple of five bytes is a multiple of 40 bits, exactly eight five-bit characters, so no
    // padding bits go in front.
    EXPECT_EQ(inf.size() % 8, 0u);
    auto decoded = records::DecodeResultRecord(inf);
    ASSERT_TRUE(decoded) << inf;
    EXPECT_EQ(decoded->Result, result);
    EXPECT_EQ(decoded->KeyLetter, key);
  }
}

TEST(ScoreCode, MalformedRecordsAreRefused) {
  const char* bad[] = {
      "type=0|name=Bob|score=1000|key=K|p=4|add=hijk",       // no z
      "type=0|name=Bob|score=1000|key=K|p=4|add=h|z=|x=00",  // a field too many
      "type=0|score=1000|name=Bob|key=K|p=4|add=h|z=",       // out of order
      "type=1|name=Bob|score=1000|key=K|p=4|add=h|z=",       // another type
      "type=0|name=Bob|score=01000|key=K|p=4|add=|z=",       // leading zero
      "type=0|name=Bob|score=-1000|key=K|p=4|add=|z=",       // a sign
      "type=0|name=Bob|score=|key=K|p=4|add=|z=",            // no number
      "type=0|name=Bob|score=4294967296|key=K|p=4|add=|z=",  // too large
      "type=0|name=Bob|score=1000|key=k|p=4|add=h|z=",       // small key letter
      "type=0|name=Bob|score=1000|key=KK|p=4|add=|z=",       // two key letters
      "type=0|name=Bob|score=1000|key=K|p=4|add=hi|z=0",     // length not a multiple of 5
      "type=0|name=Bob|score=1000|key=K|p=4|add=h|z=00000",  // five zeros
      "type=0|name=Bob|score=1000|key=K|p=4|add=|z=x",       // not a zero
      "type=0|name=B|b|score=1000|key=K|p=4|add=h|z=",       // a bar inside a field
      "type=0|nam=Bobb|score=1000|key=K|p=4|add=h|z=",       // a field misnamed
      "",
  };
  for (const char* record : bad) {
    EXPECT_EQ(records::ParseResultRecord(record), std::nullopt) << record;
    // The bad record is encoded into a valid code, so the refusal has to come from reading the
    // fields and not from the characters.
    std::string inf = records::BitsToBase32(records::BytesToBits(record));
    EXPECT_FALSE(records::DecodeResultRecord(inf)) << record;
  }
  // This is the smallest accepted record: a lone 0 is not a leading zero, and its 37 characters
  // get three zeros to make 40.
  EXPECT_TRUE(records::ParseResultRecord("type=0|name=|score=0|key=Z|p=|add=|z=000"));
}

}  // namespace
