/*
 * Checks how JsonHelper turns JSON text into structs and back, using two sample records registered
 * with PIPFOLD_JSON_RECORD. Most tests parse a text into demo::Outer and compare its fields, or
 * expect a JsonReadError whose message leads to the bad member. The number tests call
 * json_detail::Read directly, so that one field can be judged without the other. The depth tests
 * build very long texts and need them refused with a specific message, not with just any parse
 * error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/util/JsonHelper.h"
#include "base/util/JsonRecord.h"

namespace demo {

// Nested element type. The default of 1.5 is not zero, so a test can tell a member that was absent
// from one that was zeroed.
struct Inner {
    std::string name;
    double amount = 1.5;
};
PIPFOLD_JSON_RECORD(Inner, name, amount)

struct Outer {
    // Non-zero for the same reason: reading 7 back shows that a missing key left the default
    // alone.
    std::int32_t code = 7;
    std::optional<std::int32_t> time;
    std::string message = "default";
    bool flag = false;
    std::int64_t big = 0;
    std::vector<Inner> items;
    std::optional<Inner> one;
    pipfold::JsonMap<double> extra;
    pipfold::Json any;
};
// The order of names here is the order the writer test expects in its literal text, so moving a
// name breaks that comparison even though reading by name still works.
PIPFOLD_JSON_RECORD(Outer, code, time, message, flag, big, items, one, extra, any)

}  // namespace demo

namespace {

using pipfold::JsonHelper;

TEST(JsonHelper, ReadsByNameIgnoresUnknownKeepsDefaults) {
    // The text leaves out code, flag and one, adds unknown keys at both levels, and uses
    // 5000000000, which needs more than 32 bits.
    auto o = JsonHelper::ToObject<demo::Outer>(
        R"({"unknown":[1,2],"time":5,"items":[{"name":"a"},{"amount":2,"x":1}],
            "extra":{"2":1000,"1":0.5},"big":5000000000,"message":null,"any":{"k":[true]}})");
    EXPECT_EQ(o.code, 7);
    ASSERT_TRUE(o.time.has_value());
    EXPECT_EQ(*o.time, 5);
    EXPECT_EQ(o.message, "default");  // null keeps the default
    EXPECT_EQ(o.big, 5000000000LL);
    ASSERT_EQ(o.items.size(), 2u);
    EXPECT_EQ(o.items[0].name, "a");
    EXPECT_EQ(o.items[0].amount, 1.5);
    EXPECT_EQ(o.items[1].amount, 2);
    EXPECT_FALSE(o.one.has_value());
    ASSERT_EQ(o.extra.size(), 2u);
    EXPECT_EQ(o.extra.entries[0].first, "2");  // document order is kept
    EXPECT_EQ(*o.extra.Find("1"), 0.5);
    EXPECT_EQ(o.any["k"][0], true);
}

TEST(JsonHelper, WritesFieldsInDeclarationOrder) {
    demo::Outer o;
    o.items.push_back({"x", 2});
    o.extra.Set("2", 500);
    // Compares the exact text: empty optionals and an empty Json are written as null, and doubles
    // keep a fraction, so 2 becomes 2.0 and 500 becomes 500.0.
    EXPECT_EQ(JsonHelper::ToJson(o),
              R"({"code":7,"time":null,"message":"default","flag":false,"big":0,)"
              R"("items":[{"name":"x","amount":2.0}],"one":null,"extra":{"2":500.0},"any":null})");
    auto back = JsonHelper::ToObject<demo::Outer>(JsonHelper::ToJson(o));
    EXPECT_EQ(back.items[0].name, "x");
    EXPECT_EQ(*back.extra.Find("2"), 500);
}

TEST(JsonHelper, WrongTypesAndBrokenTextThrowNamingTheMember) {
    // A text that must be refused, and the part of the error message that locates the member.
    struct Case {
        const char* json;
        const char* fragment;
    };
    // The fragment is the path down to the failing value: a text amount in the first element reads
    // "items: [0]: amount", and a bad map entry reads "extra: 2". 3000000000 fails for code
    // because it exceeds the 32-bit maximum of 2147483647.
    for (Case c :
         {Case{R"({"code":"x"})", "code"}, Case{R"({"code":1.5})", "code"},
          Case{R"({"code":3000000000})", "code"}, Case{R"({"items":{}})", "items"},
          Case{R"({"items":[{"amount":"1"}]})", "items: [0]: amount"}, Case{R"({"one":5})", "one"},
          Case{R"({"extra":{"2":"a"}})", "extra: 2"}, Case{R"({"flag":"yes"})", "flag"}}) {
        try {
            (void)JsonHelper::ToObject<demo::Outer>(c.json);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const pipfold::JsonReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    // A cut-off object, empty text, and valid JSON whose root is not an object. The exception type
    // is left open here.
    for (const char* broken : {R"({"code":1)", "", "[1,2]", "42", "\"text\""}) {
        EXPECT_ANY_THROW((void)JsonHelper::ToObject<demo::Outer>(broken)) << broken;
    }
}

TEST(JsonHelper, LenientWhereReadersUsuallyAre) {
    // Accepted conversions: a number into text, a number into a flag, and 4.0 into an integer
    // because it has no fraction.
    auto o = JsonHelper::ToObject<demo::Outer>(R"({"message":12.5,"flag":1,"code":4.0})");
    EXPECT_EQ(o.message, "12.5");
    EXPECT_TRUE(o.flag);
    EXPECT_EQ(o.code, 4);
}

}  // namespace

namespace {

// Numbers written with a fraction or an exponent are read into integer fields only
// when they are whole and in range; everything else is refused, never converted.
TEST(JsonHelper, FloatingNumbersFitTheIntegerFieldOrAreRefused) {
    // One number as written in JSON, with the value expected from each integer width; nullopt
    // means the read must throw.
    struct Case {
        const char* number;
        std::optional<std::int64_t> asInt64;
        std::optional<std::int32_t> asInt32;
    };
    // The rows sit on both sides of each limit. Doubles just under 2^63 are 1024 apart, so
    // 9223372036854774784 is the last one that fits. 2147483648.0 is one above the 32-bit maximum,
    // so it is read as 64-bit and refused as 32-bit.
    const Case cases[] = {
        {"1e300", std::nullopt, std::nullopt},
        {"-1e300", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},  // beyond double
        {"-1e400", std::nullopt, std::nullopt},
        {"9.3e18", std::nullopt, std::nullopt},
        {"9223372036854775808.0", std::nullopt, std::nullopt},         // 2^63
        {"-9223372036854775808.0", INT64_MIN, std::nullopt},           // -2^63 fits exactly
        {"9223372036854774784.0", 9223372036854774784, std::nullopt},  // largest below 2^63
        {"2147483648.0", 2147483648, std::nullopt},
        {"2147483647.0", 2147483647, 2147483647},
        {"-2147483648.0", -2147483648LL, INT32_MIN},
        {"-2147483649.0", -2147483649LL, std::nullopt},
        {"4.0", 4, 4},
        {"-0.0", 0, 0},
        {"1e3", 1000, 1000},
        {"1.5", std::nullopt, std::nullopt},
        {"-2.5e-1", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Puts the same number under both keys, for example {"big":1e3,"code":1e3}.
        const std::string json =
            std::string(R"({"big":)") + c.number + R"(,"code":)" + c.number + "}";
        // Parses afresh and reads a single key, turning any exception into nullopt. Reading a
        // whole Outer instead would let a refused code hide a good big.
        auto read = [&](const char* key) -> std::optional<std::int64_t> {
            try {
                pipfold::Json j = JsonHelper::Parse(json);
                if (std::string(key) == "big") {
                    std::int64_t v = 0;
                    pipfold::json_detail::Read(j, key, v);
                    return v;
                }
                std::int32_t v = 0;
                pipfold::json_detail::Read(j, key, v);
                return v;
            } catch (const std::exception&) {  // 1e400 already fails to parse
                return std::nullopt;
            }
        };
        EXPECT_EQ(read("big"), c.asInt64) << c.number;
        EXPECT_EQ(read("code"), c.asInt32) << c.number;
    }
}

// Wraps inside in depth arrays: Nested(3) gives [[[1]]].
std::string Nested(std::size_t depth, const std::string& inside = "1") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

// A hostile answer nested deeper than any real one is refused as text, before a tree
// exists that copies or dumps could recurse through; brackets inside strings do not count.
TEST(JsonHelper, TooDeepDocumentsAreRefusedAndDepthInsideStringsIsText) {
    // The surrounding object counts as one level, so limit - 1 arrays inside it reach the limit
    // exactly and pass, while limit arrays go one over.
    const std::size_t limit = JsonHelper::kMaxDepth;
    struct Case {
        std::string json;
        bool accepted;
    };
    const Case cases[] = {
        {R"({"any":)" + Nested(limit - 1) + "}", true},
        {R"({"any":)" + Nested(limit) + "}", false},
        {R"({"any":)" + Nested(100000) + "}", false},
        {R"({"message":")" + std::string(100000, '[') + R"("})", true},
        {R"({"message":"\"[[[[[[", "any":)" + Nested(limit - 1) + "}", true},
        {std::string(100000, '{'), false},
    };
    for (const Case& c : cases) {
        // Keeps failure output readable: the first 40 characters and the size stand in for texts
        // of 100000 brackets.
        const std::string label = c.json.substr(0, 40) + " (" + std::to_string(c.json.size()) + ")";
        if (c.accepted) {
            EXPECT_NO_THROW((void)JsonHelper::ToObject<demo::Outer>(c.json)) << label;
        } else {
            try {
                (void)JsonHelper::ToObject<demo::Outer>(c.json);
                ADD_FAILURE() << "accepted " << label;
            } catch (const pipfold::JsonReadError& e) {
                // The wording matters for the row of bare opening braces, which is broken JSON as
                // well: the depth check has to be what refuses it.
                EXPECT_NE(std::string(e.what()).find("nested deeper"), std::string::npos)
                    << e.what();
            }
        }
    }
}

}  // namespace
