#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "util/JsonHelper.h"

namespace demo {

struct Inner {
    std::string name;
    double amount = 1.5;
};
PIPFOLD_JSON_RECORD(Inner, name, amount)

struct Outer {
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
PIPFOLD_JSON_RECORD(Outer, code, time, message, flag, big, items, one, extra, any)

}  // namespace demo

namespace {

using pipfold::JsonHelper;

TEST(JsonHelper, ReadsByNameIgnoresUnknownKeepsDefaults) {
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
    EXPECT_EQ(JsonHelper::ToJson(o),
              R"({"code":7,"time":null,"message":"default","flag":false,"big":0,)"
              R"("items":[{"name":"x","amount":2.0}],"one":null,"extra":{"2":500.0},"any":null})");
    auto back = JsonHelper::ToObject<demo::Outer>(JsonHelper::ToJson(o));
    EXPECT_EQ(back.items[0].name, "x");
    EXPECT_EQ(*back.extra.Find("2"), 500);
}

TEST(JsonHelper, WrongTypesAndBrokenTextThrowNamingTheMember) {
    struct Case {
        const char* json;
        const char* fragment;
    };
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
    for (const char* broken : {R"({"code":1)", "", "[1,2]", "42", "\"text\""}) {
        EXPECT_ANY_THROW((void)JsonHelper::ToObject<demo::Outer>(broken)) << broken;
    }
}

TEST(JsonHelper, LenientWhereReadersUsuallyAre) {
    auto o = JsonHelper::ToObject<demo::Outer>(R"({"message":12.5,"flag":1,"code":4.0})");
    EXPECT_EQ(o.message, "12.5");
    EXPECT_TRUE(o.flag);
    EXPECT_EQ(o.code, 4);
}

}  // namespace
