/*
 * Checks the reader that turns a JSON script into drive steps, and the runner that plays those
 * steps against a headless game. The reader's tests look at the error or at the fields of the
 * parsed steps. The runner's tests share a fixture that builds a small canvas, passes a script
 * through the reader and the runner, and reads the report back as JSON: a line for each step
 * tried, then a summary. Scripts run one after another in a test use the same game, so its clock,
 * focus and field contents carry over, and the order of the cases matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/drive/DriveRunner.h"
#include "app/drive/DriveScript.h"
#include "base/engine/Component.h"
#include "base/engine/Input.h"
#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/Time.h"
#include "base/engine/headless/EngineDriver.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/KeyboardFocus.h"
#include "base/platform/Services.h"
#include "engine_ui/UiScene.h"

namespace pipfold::test {
namespace {

using app::DriveStep;
using app::ParseDriveScript;
using engine::GameObject;
using Json = nlohmann::json;

TEST(DriveScript, AMalformedScriptNamesTheStepAndTheField) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Steps count from zero, so a bad drag after three good waits is steps[3], and the field's
    // path follows the index. A timeout belongs only to steps that wait: "until" takes one above
    // 0, while "expect" and a web "eval" refuse it as an unknown field. In a chord the part that
    // can't be read is blamed, so "Hyper+Tab" names "Hyper" and "Shift+Tub" names "Tub".
    const Case cases[] = {
        {"[{\"tap\": \"A\"", "script: not JSON"},
        {"{\"tap\": \"A\"}", "script: expected a JSON array of steps"},
        {"[3]", "steps[0]: expected an object with one verb"},
        {"[{}]", "steps[0]: expected one verb"},
        {"[{\"tap\": \"A\", \"key\": \"Escape\"}]", "steps[0]: one verb per step"},
        {"[{\"tap\": \"A\"}, {\"tapp\": \"A\"}]", "steps[1].tapp: unknown field"},
        {"[{\"tap\": \"\"}]", "steps[0].tap: expected an object path"},
        {"[{\"tap\": 5}]", "steps[0].tap: expected an object path"},
        {"[{\"drag\": {\"to\": \"B\"}}]", "steps[0].drag.from: missing"},
        {"[{\"drag\": {\"from\": [1], \"to\": \"B\"}}]",
         "steps[0].drag.from: expected an object path or [x, y]"},
        {"[{\"wait\": 1}, {\"wait\": 1}, {\"wait\": 1}, {\"drag\": {\"from\": \"A\", \"to\": "
         "\"B\", \"seconds\": -1}}]",
         "steps[3].drag.seconds: expected seconds from 0"},
        {"[{\"drag\": {\"from\": \"A\", \"to\": \"B\", \"speed\": 1}}]",
         "steps[0].drag.speed: unknown field"},
        {"[{\"type\": {\"into\": \"F\"}}]", "steps[0].type.text: missing"},
        {"[{\"key\": \"Esc4pe\"}]", "steps[0].key: unknown key \"Esc4pe\""},
        {"[{\"key\": \"Hyper+Tab\"}]", "steps[0].key: unknown key \"Hyper\""},
        {"[{\"key\": \"Shift+Tub\"}]", "steps[0].key: unknown key \"Tub\""},
        {"[{\"key\": \"Shift+\"}]", "steps[0].key: unknown key \"Shift+\""},
        {"[{\"wait\": \"1\"}]", "steps[0].wait: expected a number of seconds"},
        {"[{\"wait\": 1e9}]", "steps[0].wait: expected seconds from 0 up to 86400"},
        {"[{\"until\": {\"active\": \"A\"}, \"timeout\": 0}]",
         "steps[0].timeout: expected seconds above 0"},
        {"[{\"expect\": {\"active\": \"A\"}, \"timeout\": 1}]", "steps[0].timeout: unknown field"},
        {"[{\"expect\": {\"visible\": \"A\"}}]", "steps[0].expect: expected a condition"},
        {"[{\"expect\": {\"text\": \"A\"}}]", "steps[0].expect: \"text\" takes one of"},
        {"[{\"expect\": {\"text\": \"A\", \"equals\": \"x\", \"contains\": \"y\"}}]",
         "steps[0].expect: \"text\" takes one of"},
        {"[{\"expect\": {\"interactable\": \"A\"}}]", "steps[0].expect.is: missing"},
        {"[{\"expect\": {\"interactable\": \"A\", \"is\": 1}}]",
         "steps[0].expect.is: expected true or false"},
        {"[{\"expect\": {\"pref\": \"K\", \"equals\": 1.5}}]",
         "steps[0].expect.equals: expected an integer or a string"},
        {"[{\"until\": {\"active\": \"A\", \"text\": \"B\"}}]",
         "steps[0].until.text: unknown field"},
        {"[{\"focus\": \"yes\"}]", "steps[0].focus: expected true or false"},
        {"[{\"expect\": {\"focused\": 3}}]", "steps[0].expect.focused: expected an object path"},
        {"[{\"shot\": \"\"}]", "steps[0].shot: expected a file name"},
        {"[{\"web\": {\"open\": \"x\"}}]",
         "steps[0].web: expected \"eval\" or \"until_url_contains\""},
        {"[{\"web\": {\"eval\": \"1\", \"timeout\": 3}}]", "steps[0].web.timeout: unknown field"},
    };
    for (const Case& c : cases) {
        app::DriveScript s = ParseDriveScript(c.script);
        // Searching backwards from position 0 can match only at the very start, so the expected
        // text is a required prefix and the message may go on with more detail.
        EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << c.script << "\n  gave: " << s.error;
        // A bad step anywhere leaves no steps at all, so the good ones before it can't be run by
        // mistake.
        EXPECT_TRUE(s.steps.empty()) << c.script;
    }
}

TEST(DriveScript, ReadsEveryVerbWithItsDefaults) {
    app::DriveScript s = ParseDriveScript(R"([
        {"tap": "Canvas/Store/Buy4000"},
        {"drag": {"from": [10, 20.5], "to": "Board/Tile"}},
        {"drag": {"from": "A", "to": "B", "seconds": 1.5}},
        {"type": {"into": "Form/Card", "text": "4242"}},
        {"key": "Return"},
        {"wait": 0.25},
        {"until": {"pref": "HIGHSCORE", "equals": 9}},
        {"until": {"text": "Score", "contains": "1"}, "timeout": 2},
        {"expect": {"pref": "SOUND", "equals": "off"}},
        {"expect": {"interactable": "Play", "is": false}},
        {"expect": {"inactive": "Pause"}},
        {"expect": {"log_contains": "loaded"}},
        {"focus": false},
        {"dump": "HUD"},
        {"shot": "menu.png"},
        {"web": {"eval": "document.title"}},
        {"web": {"until_url_contains": "done", "timeout": 4}}
    ])");
    ASSERT_EQ(s.error, "");
    // The indexes below are positions in the script above; a step put in the middle shifts all
    // those after it.
    ASSERT_EQ(s.steps.size(), 17u);
    const auto& st = s.steps;
    EXPECT_EQ(st[0].path, "Canvas/Store/Buy4000");
    // An empty path marks an end given as coordinates; the other end, given as a path, keeps it
    // for the runner to look up.
    EXPECT_EQ(st[1].from.path, "");
    EXPECT_FLOAT_EQ(st[1].from.y, 20.5f);
    EXPECT_EQ(st[1].to.path, "Board/Tile");
    // A drag without "seconds" takes 0.3; the next step gives its own and keeps it.
    EXPECT_DOUBLE_EQ(st[1].seconds, 0.3);
    EXPECT_DOUBLE_EQ(st[2].seconds, 1.5);
    EXPECT_EQ(st[3].path, "Form/Card");
    EXPECT_EQ(st[3].text, "4242");
    EXPECT_EQ(st[4].key, engine::KeyCode::Return);
    EXPECT_DOUBLE_EQ(st[5].seconds, 0.25);
    // The condition's kind comes from which key is present, and for a text also from whether
    // "equals" or "contains" goes with it.
    EXPECT_EQ(st[6].condition.kind, app::DriveCondition::Kind::Pref);
    EXPECT_EQ(st[6].condition.number, 9);
    // An "until" without a timeout waits 10 seconds. The timeout is kept in the same field as a
    // drag's duration and a wait's length.
    EXPECT_DOUBLE_EQ(st[6].seconds, 10);
    EXPECT_EQ(st[7].condition.kind, app::DriveCondition::Kind::TextContains);
    EXPECT_DOUBLE_EQ(st[7].seconds, 2);
    // An empty number is what tells a string preference from an integer one; "equals": 9 above
    // fills it, "equals": "off" fills the text instead.
    EXPECT_FALSE(st[8].condition.number.has_value());
    EXPECT_EQ(st[8].condition.text, "off");
    EXPECT_FALSE(st[9].condition.is);
    EXPECT_EQ(st[10].condition.kind, app::DriveCondition::Kind::Inactive);
    EXPECT_EQ(st[11].condition.text, "loaded");
    EXPECT_FALSE(st[12].focused);
    // The script's one "web" verb becomes two kinds of step, chosen by the key inside it, while
    // the name given for the second is still "web", as the script wrote it.
    EXPECT_EQ(st[15].verb, DriveStep::Verb::WebEval);
    EXPECT_EQ(st[16].verb, DriveStep::Verb::WebUrl);
    EXPECT_DOUBLE_EQ(st[16].seconds, 4);
    EXPECT_STREQ(app::VerbName(st[16].verb), "web");
}

TEST(DriveScript, ChordsHoldTheirModifiersAroundTheLastKey) {
    app::DriveScript s = ParseDriveScript(R"([
        {"key": "Shift+Tab"},
        {"key": "Ctrl+Alt+Delete"},
        {"key": "Tab"},
        {"type": {"text": "Zoë"}}
    ])");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.steps.size(), 4u);
    using engine::KeyCode;
    EXPECT_EQ(s.steps[0].key, KeyCode::Tab);
    // Modifiers are kept apart from the key and in the order written; a plain name stands for the
    // left-hand key of the pair.
    EXPECT_EQ(s.steps[0].held, std::vector<KeyCode>{KeyCode::LeftShift});
    EXPECT_EQ(s.steps[1].key, KeyCode::Delete);
    EXPECT_EQ(s.steps[1].held, (std::vector<KeyCode>{KeyCode::LeftControl, KeyCode::LeftAlt}));
    EXPECT_TRUE(s.steps[2].held.empty());
    // No field named: the one being edited takes it.
    EXPECT_EQ(s.steps[3].path, "");
    EXPECT_EQ(s.steps[3].text, "Zoë");
}

TEST(DriveScript, KeysByName) {
    struct Case {
        const char* name;
        std::optional<engine::KeyCode> key;
    };
    const Case cases[] = {
        {"Escape", engine::KeyCode::Escape},
        {"Backspace", engine::KeyCode::Backspace},
        {"a", engine::KeyCode::A},
        {"7", engine::KeyCode::Alpha7},
        {"F1", engine::KeyCode::F1},
        {"F12", engine::KeyCode::F12},
        {"F13", std::nullopt},
        {"F", engine::KeyCode::F},
        {"escape", std::nullopt},
        {"", std::nullopt},
    };
    // Word names must match in case, so "escape" is unknown, though a letter may be given small.
    // "F" alone is the letter and not an unfinished function key, and the function keys end at
    // F12.
    for (const Case& c : cases) EXPECT_EQ(app::KeyByName(c.name), c.key) << c.name;
}

// What the runner can see on screen: buttons, a field, a text that appears
// later, and a listener for focus changes.
class Stage : public engine::Component {
  public:
    // Focus changes in the order they came, so a test can check the sequence as well as the count.
    std::vector<std::string> heard;
    // Set by the fixture just after the component is added; Update leaves a null one alone.
    engine::Text* status = nullptr;

  protected:
    // Runs its change once: after the text is set it is no longer empty, so later frames skip it
    // and the log gets a single line. Until half a second of game time has passed, both the text
    // and the log line are absent, which the waiting steps rely on.
    void Update() override {
        if (status && status->text.empty() && engine::Time::time() >= 0.5) {
            status->text = "ready";
            engine::Log::Info("stage: ready");
        }
    }
    void OnApplicationFocus(bool focus) override { heard.push_back(focus ? "focus" : "blur"); }
};

// Builds the scene the runner acts on, with one control for each way a tap can end: plain, not
// interactable, covered, inactive and off the screen. All buttons are 200 by 100, so a button's
// centre, where taps land, is its position plus (100, 50).
class DriveRunnerTest : public ::testing::Test {
  protected:
    DriveRunnerTest() {
        GameObject* canvas = MakeCanvas();
        for (const char* name : {"Ok", "Off", "Under", "Hidden", "Away"}) {
            engine::Button* b = MakeButton(canvas, name, 100, 100, 200, 100);
            // The name is copied into each handler as a pointer to a string literal, which lives
            // as long as the program, so every button records its own name. The handlers write to
            // the fixture through this.
            b->onClick.AddListener([this, name] { clicks.push_back(name); });
            buttons.push_back(b);
        }
        Place("Off", 100, 300);
        // Buttons keep the order of the list above, so 1 is Off and 3 is Hidden; reordering the
        // names would break these indexes.
        buttons[1]->interactable = false;
        Place("Under", 100, 500);
        // Added after the buttons, so it lies in front of them. It spans 50 to 450 across and 450
        // to 750 down the y values, which takes in Under's centre at (200, 550) but not Off's at
        // (200, 350).
        MakeRect(canvas, "Cover", 50, 450, 400, 300)->AddComponent<engine::Image>();
        Place("Hidden", 100, 800);
        buttons[3]->gameObject()->SetActive(false);
        Place("Away", 1200, 100);
        GameObject* fieldGo = MakeRect(canvas, "Name", 100, 1000, 600, 100);
        fieldGo->AddComponent<engine::Image>();
        field = fieldGo->AddComponent<engine::InputField>();
        GameObject* statusGo = MakeRect(canvas, "Status", 100, 1200, 600, 100);
        stage = statusGo->AddComponent<Stage>();
        stage->status = statusGo->AddComponent<engine::Text>();
        // Each test starts with one frame already run, so the components have been updated once.
        // Tests that count frames take the difference or allow for it.
        driver.Step();
    }
    void Place(const char* name, float x, float y) {
        auto* rt =
            driver.Find(std::string("Canvas/") + name)->GetComponent<engine::RectTransform>();
        rt->anchoredPosition = {x, y};
    }
    // Runs a script; the lines it printed.
    std::vector<Json> Run(const std::string& script, int* status = nullptr) {
        // Goes through the real reader, so a test's script must be valid; a mistake in it is
        // reported with its text, and no steps are left to run.
        app::DriveScript s = ParseDriveScript(script);
        EXPECT_EQ(s.error, "") << script;
        std::ostringstream out;
        int rc = runner.Run(s.steps, out);
        if (status) *status = rc;
        std::vector<Json> lines;
        std::istringstream in(out.str());
        // Parsing throws on a line that isn't complete JSON, so this also holds the runner to one
        // whole value per line.
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }
    // Wraps a single step into a script and gives back its own line, dropping the summary that
    // follows it.
    Json RunOne(const std::string& step) { return Run("[" + step + "]").front(); }

    // Declared before the runner because members are built in this order and the runner is given
    // the driver when it is built; it is also destroyed after the runner.
    engine::EngineDriver driver;
    std::vector<std::string> shots;
    // Stands in for taking a picture: the name is noted and success returned, with no file
    // written.
    app::DriveRunner runner{driver, [this](const std::string& file, std::string&) {
                                shots.push_back(file);
                                return true;
                            }};
    std::vector<engine::Button*> buttons;
    std::vector<std::string> clicks;
    engine::InputField* field = nullptr;
    Stage* stage = nullptr;
};

TEST_F(DriveRunnerTest, TapsReachOnlyWhatAPlayerCouldTap) {
    struct Case {
        const char* path;
        bool ok;
        const char* reason;
    };
    // A path may leave out its leading parents, so "Ok" finds "Canvas/Ok", but the parents it does
    // name must be right: "Cover/Ok" finds nothing, as Ok is a child of the canvas. Away is at
    // 1200, so its centre, and the point in the reason, is (1300, 150).
    const Case cases[] = {
        {"Canvas/Ok", true, ""},
        {"Ok", true, ""},
        // Pressed like any other, it just does nothing.
        {"Canvas/Off", true, ""},
        {"Canvas/Under", false, "\"Canvas/Under\" is hidden behind \"Canvas/Cover\""},
        {"Canvas/Hidden", false, "\"Canvas/Hidden\" is inactive"},
        {"Canvas/Away", false, "\"Canvas/Away\" is outside the screen, at (1300, 150)"},
        {"Canvas/Okk", false, "no object \"Canvas/Okk\""},
        {"Cover/Ok", false, "no object \"Cover/Ok\""},
    };
    for (const Case& c : cases) {
        Json line = RunOne(std::string(R"({"tap": ")") + c.path + "\"}");
        EXPECT_EQ(line["ok"], c.ok) << c.path << ": " << line.dump();
        // A line without a reason reads as an empty string, so the good cases also check that none
        // was given.
        EXPECT_EQ(line.value("reason", ""), c.reason) << c.path;
    }
    // The two good taps on Ok went through the event system; nothing else clicked.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "Ok"}));
    Json off = RunOne(R"({"tap": "Off"})");
    EXPECT_EQ(off["interactable"], false);
    // The point tapped is the button's centre: 100 + 200 / 2 and 300 + 100 / 2.
    EXPECT_EQ(off["at"], Json::array({200, 350}));
    // What the script may have meant.
    Json missing = RunOne(R"({"tap": "Canvas/Okk"})");
    EXPECT_EQ(missing["nearest"][0], "Canvas/Ok");
}

TEST_F(DriveRunnerTest, TheRunStopsAtTheFirstFailedStepAndSaysHowFarItGot) {
    int status = -1;
    std::vector<Json> lines = Run(R"([{"tap": "Ok"}, {"tap": "Hidden"}, {"tap": "Ok"}])", &status);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["step"], 0);
    EXPECT_EQ(lines[0]["verb"], "tap");
    EXPECT_EQ(lines[1]["ok"], false);
    // The failed step counts as tried, so the steps are 2 of the 3 in the script; the last tap
    // never runs, which leaves a single click.
    EXPECT_EQ(lines[2]["steps"], 2);
    EXPECT_EQ(lines[2]["failed"], 1);
    // This is the driver's running total, not the frames of this script alone.
    EXPECT_EQ(lines[2]["frames"], driver.frames());
    EXPECT_EQ(clicks.size(), 1u);

    // A failure belongs to its own run: the same runner starts over with a status of 0 and nothing
    // failed.
    lines = Run(R"([{"wait": 0.1}])", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lines.back()["failed"], 0);
}

TEST_F(DriveRunnerTest, ConditionsReadTheGameAndUntilWaitsInGameTime) {
    // One preference of each type, so that the cases can read one as the other.
    engine::PlayerPrefs::SetInt("HIGHSCORE", 9);
    engine::PlayerPrefs::SetString("SOUND", "off");
    struct Case {
        const char* step;
        bool ok;
        const char* reason;
    };
    // Run in order on one game clock: Status is still empty for the first checks and for the 0.2
    // second wait, and the longer wait then sees it filled at half a second. A missing object
    // counts as inactive, but has no text to compare, not even an empty one. An integer preference
    // read as a string gives an empty string, and an absent one read as an integer gives 0.
    const Case cases[] = {
        {R"({"expect": {"active": "Ok"}})", true, ""},
        {R"({"expect": {"active": "Hidden"}})", false, "\"Hidden\" is inactive"},
        {R"({"expect": {"inactive": "Hidden"}})", true, ""},
        {R"({"expect": {"inactive": "Nothing"}})", true, ""},
        {R"({"expect": {"inactive": "Ok"}})", false, "\"Ok\" is active"},
        {R"({"expect": {"interactable": "Off", "is": false}})", true, ""},
        {R"({"expect": {"interactable": "Ok", "is": false}})", false, "\"Ok\" is interactable"},
        {R"({"expect": {"interactable": "Cover", "is": true}})", false,
         "\"Cover\" is not a button or a field"},
        {R"({"expect": {"pref": "HIGHSCORE", "equals": 9}})", true, ""},
        {R"({"expect": {"pref": "HIGHSCORE", "equals": "9"}})", false,
         "preference \"HIGHSCORE\" is \"\""},
        {R"({"expect": {"pref": "ABSENT", "equals": 0}})", true, ""},
        {R"({"expect": {"pref": "SOUND", "equals": "off"}})", true, ""},
        {R"({"expect": {"text": "Status", "equals": "ready"}})", false, "\"Status\" shows \"\""},
        {R"({"expect": {"log_contains": "stage: ready"}})", false,
         "no log line contains \"stage: ready\""},
        {R"({"until": {"text": "Status", "equals": "ready"}, "timeout": 0.2})", false,
         "not within 0.2 s: \"Status\" shows \"\""},
        {R"({"until": {"text": "Status", "contains": "ead"}, "timeout": 1})", true, ""},
        {R"({"expect": {"log_contains": "stage: ready"}})", true, ""},
        {R"({"expect": {"text": "Nothing", "equals": ""}})", false, "no object \"Nothing\""},
    };
    for (const Case& c : cases) {
        Json line = RunOne(c.step);
        EXPECT_EQ(line["ok"], c.ok) << c.step << ": " << line.dump();
        EXPECT_EQ(line.value("reason", ""), c.reason) << c.step;
    }
    // The text turned up half a second in: frame 30 at 60 frames a second.
    EXPECT_EQ(engine::Time::frameCount(), 30);
}

// "focused" reads the panels' keyboard focus: none shown until a key moves it.
TEST_F(DriveRunnerTest, FocusedNamesTheControlTheKeysWouldPress) {
    // The fixture has no keyboard focus, so this test adds it and gives it a frame before the
    // first check.
    driver.Find("Canvas")->AddComponent<engine::KeyboardFocus>();
    driver.Step();
    struct Case {
        const char* step;
        bool ok;
        const char* reason;
    };
    // Each case starts from the focus the one before it left: none, then Name after Tab, then Ok
    // after Down. The short and the full path name the same control, while the reasons give the
    // full one.
    const Case cases[] = {
        {R"({"expect": {"focused": "Name"}})", false, "no control has the keyboard focus"},
        {R"({"key": "Tab"})", true, ""},
        {R"({"expect": {"focused": "Name"}})", true, ""},
        {R"({"expect": {"focused": "Canvas/Name"}})", true, ""},
        {R"({"expect": {"focused": "Ok"}})", false, "the keyboard focus is on \"Canvas/Name\""},
        {R"({"expect": {"focused": "Nothing"}})", false, "no object \"Nothing\""},
        {R"({"until": {"focused": "Under"}, "timeout": 0.2})", false,
         "not within 0.2 s: the keyboard focus is on \"Canvas/Name\""},
        {R"({"key": "Down"})", true, ""},
        {R"({"until": {"focused": "Ok"}, "timeout": 0.2})", true, ""},
    };
    for (const Case& c : cases) {
        Json line = RunOne(c.step);
        EXPECT_EQ(line["ok"], c.ok) << c.step << ": " << line.dump();
        EXPECT_EQ(line.value("reason", ""), c.reason) << c.step;
    }
}

TEST_F(DriveRunnerTest, TypingTapsTheFieldThenSendsOneCharacterAFrame) {
    // Taken after the fixture's own frame, so only the typing is counted.
    const long before = driver.frames();
    Json line = RunOne(R"({"type": {"into": "Name", "text": "Zoë 7"}})");
    EXPECT_EQ(line["ok"], true) << line.dump();
    EXPECT_EQ(line["text"], "Zoë 7");
    EXPECT_EQ(field->text(), "Zoë 7");
    // Press, release, then five characters.
    EXPECT_EQ(driver.frames() - before, 7);
    EXPECT_EQ(RunOne(R"({"type": {"into": "Ok", "text": "x"}})")["reason"],
              "\"Ok\" is not an input field");
    // Without "into" the text goes where the edit is, with no tap; with no
    // edit going on the step fails.
    Json more = RunOne(R"({"type": {"text": "!"}})");
    EXPECT_EQ(more["ok"], true) << more.dump();
    // The line names the field that took the text even though the step didn't, and typing goes on
    // after what was there.
    EXPECT_EQ(more["into"], "Name");
    EXPECT_EQ(field->text(), "Zoë 7!");
    // Ends the edit that the first step's tap began; the next step then has nowhere to type and
    // must leave the text as it is.
    field->DeactivateInputField();
    EXPECT_EQ(RunOne(R"({"type": {"text": "?"}})")["reason"], "no input field is being edited");
    EXPECT_EQ(field->text(), "Zoë 7!");
}

TEST_F(DriveRunnerTest, APrivateFieldIsReportedByItsLengthOnly) {
    field->keepPrivate = true;
    const std::string card = "4242424242424242";
    // Four steps, of which two run: the first check compares with "1" and fails on purpose, since
    // a failure's reason is where the field's text would show up.
    std::vector<Json> lines = Run(R"([{"type": {"into": "Name", "text": ")" + card +
                                  R"("}}, {"expect": {"text": "Name", "equals": "1"}},
                                     {"expect": {"text": "Name", "equals": ")" +
                                  card + R"("}}, {"dump": "Canvas"}])");
    ASSERT_EQ(lines.size(), 3u);  // the run stops at the failed expectation
    EXPECT_EQ(field->text(), card);
    EXPECT_EQ(lines[0]["text"], "(private, 16 characters)");
    // Searches the whole line and not one member, so the number would be found wherever it was
    // printed, the summary included.
    for (const Json& line : lines) EXPECT_EQ(line.dump().find(card), std::string::npos) << line;
    EXPECT_NE(lines[1]["reason"].get<std::string>().find("(private, 16 characters)"),
              std::string::npos);
}

// The field shows its text in a child, grouped as the card form groups it: neither the child,
// nor a parent whose first text it is, nor a dump, nor a failed check tells the digits.
TEST_F(DriveRunnerTest, NothingAPrivateFieldHoldsReachesTheReportInAnyForm) {
    field->keepPrivate = true;
    // Gives the field the children a real one has, one showing the value and one the prompt, so
    // the same digits now also sit in a plain text object.
    GameObject* fieldGo = field->gameObject();
    auto* shown = MakeRect(fieldGo, "Text", 0, 0, 600, 100)->AddComponent<engine::Text>();
    auto* prompt = MakeRect(fieldGo, "Placeholder", 0, 0, 600, 100)->AddComponent<engine::Text>();
    prompt->text = "Card number";
    field->textComponent = shown;
    field->placeholder = prompt;
    // Row has no text of its own. Asking for its text reaches the one inside the private field
    // below it, so the hiding has to hold for a parent as well.
    GameObject* row = MakeRect(driver.Find("Canvas"), "Row", 0, 1500, 600, 100);
    auto* inRow = MakeRect(row, "Number", 0, 0, 600, 100)->AddComponent<engine::InputField>();
    inRow->keepPrivate = true;
    auto* rowText =
        MakeRect(inRow->gameObject(), "Shown", 0, 0, 600, 100)->AddComponent<engine::Text>();
    inRow->textComponent = rowText;
    const std::string card = "4000000000003220";
    field->SetText("4000 0000 0000 3220");  // grouped in fours, as the card form shows it
    inRow->SetText(card);
    // The field hands its text to the child during a frame; the check after it makes sure the
    // digits really are on show before looking for leaks.
    driver.Step();
    ASSERT_EQ(shown->text, "4000 0000 0000 3220") << "the child shows the grouped number";

    std::vector<Json> lines;
    // Each step is a script of its own, because most of them fail on purpose and a failure would
    // end a shared run. The places in lines follow this order.
    for (const char* step :
         {R"({"expect": {"text": "Name/Text", "equals": "1"}})",
          R"({"expect": {"text": "Name/Text", "contains": "4000 0000"}})",
          R"({"until": {"text": "Name/Text", "equals": "x"}, "timeout": 0.1})",
          R"({"expect": {"text": "Row", "equals": "1"}})",
          R"({"expect": {"text": "Name", "equals": "1"}})", R"({"dump": "Canvas"})"}) {
        lines.push_back(RunOne(step));
    }
    EXPECT_EQ(lines[1]["ok"], true) << "checks still see the real text";
    // The length is that of the text as shown: 16 digits and 3 spaces make 19. The field in Row
    // holds its number ungrouped, so it counts 16.
    EXPECT_EQ(lines[0]["reason"], "\"Name/Text\" shows \"(private, 19 characters)\"");
    EXPECT_EQ(lines[3]["reason"], "\"Row\" shows \"(private, 16 characters)\"");
    EXPECT_NE(lines[5].dump().find("Card number"), std::string::npos) << "the prompt is no secret";
    for (const Json& line : lines) {
        // With everything but the digits taken out, the end of the number is found however it was
        // grouped or split up.
        std::string digits;
        for (char c : line.dump())
            if (c >= '0' && c <= '9') digits += c;
        EXPECT_EQ(digits.find("3220"), std::string::npos) << line;
        // The second step searches for these very digits and succeeds, so this also checks that a
        // line doesn't repeat what its step was looking for.
        EXPECT_EQ(line.dump().find("4000 0000"), std::string::npos) << line;
    }
}

TEST_F(DriveRunnerTest, DragsPressMoveAndReleaseThroughThePointer) {
    // Reads the pointer as a game's own component would, frame by frame in Update, so it sees what
    // the drag does to the input and not just what the runner reports.
    struct Seen : engine::Component {
        std::vector<engine::Vector3> down, moves, up;
        void Update() override {
            if (engine::Input::GetMouseButtonDown()) down.push_back(engine::Input::mousePosition());
            // True on the frame of the press as well, so the first entry is the starting point;
            // the frame of the release isn't counted here.
            if (engine::Input::GetMouseButton()) moves.push_back(engine::Input::mousePosition());
            if (engine::Input::GetMouseButtonUp()) up.push_back(engine::Input::mousePosition());
        }
    };
    auto* seen = GameObject::Create("Seen")->AddComponent<Seen>();
    Json line = RunOne(R"({"drag": {"from": [100, 200], "to": "Ok", "seconds": 0.5}})");
    EXPECT_EQ(line["ok"], true) << line.dump();
    // An end given as an object becomes its centre, for Ok (100 + 100, 100 + 50).
    EXPECT_EQ(line["to"], Json::array({200, 150}));
    ASSERT_EQ(seen->down.size(), 1u);
    EXPECT_FLOAT_EQ(seen->down[0].x, 100);
    ASSERT_EQ(seen->up.size(), 1u);
    EXPECT_FLOAT_EQ(seen->up[0].x, 200);
    EXPECT_FLOAT_EQ(seen->up[0].y, 150);
    // Held for the press and thirty moves, half way at the fifteenth.
    ASSERT_EQ(seen->moves.size(), 31u);
    // Half a second at 60 frames a second is 30 moves, so entry 15 is 15 / 30 of the way from 100
    // to 200.
    EXPECT_FLOAT_EQ(seen->moves[15].x, 150);
    // A drag's end is checked as a tap is, so it can't start on a button that lies behind another
    // object.
    EXPECT_EQ(RunOne(R"({"drag": {"from": "Under", "to": [1, 1]}})")["ok"], false);
}

TEST_F(DriveRunnerTest, FocusKeysDumpsShotsAndTheMissingWebView) {
    EXPECT_EQ(RunOne(R"({"focus": false})")["ok"], true);
    EXPECT_EQ(RunOne(R"({"focus": true})")["ok"], true);
    // Each step reached the component as one call, in the script's order.
    EXPECT_EQ(stage->heard, (std::vector<std::string>{"blur", "focus"}));

    Json dump = RunOne(R"({"dump": "Canvas"})");
    ASSERT_TRUE(dump["tree"].is_array());
    Json off;
    // The tree is a flat list in which each entry carries its full path, so one pass finds the
    // button. If it weren't there, off would stay null and the checks below would fail.
    for (const Json& n : dump["tree"]) {
        if (n["path"] == "Canvas/Off") off = n;
    }
    EXPECT_EQ(off["interactable"], false);
    // A button that can't be used is still active; the dump keeps the two apart.
    EXPECT_EQ(off["active"], true);
    // Position first, then size, as the fixture placed it.
    EXPECT_EQ(off["rect"], Json::array({100, 300, 200, 100}));

    EXPECT_EQ(RunOne(R"({"shot": "a.png"})")["file"], "a.png");
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});

    // With no page open both kinds of web step fail with the same reason, the waiting one
    // included.
    for (const char* web :
         {R"({"web": {"eval": "1"}})", R"({"web": {"until_url_contains": "x"}})"}) {
        Json line = RunOne(web);
        EXPECT_EQ(line["ok"], false);
        EXPECT_EQ(line["reason"], "no web view is open");
    }
}

// A page that answers at once and moves on to its end address after a second.
// A headless frame takes no time, so a condition another party settles in real time
// (a server, a browser, another process) would be given up in a few milliseconds: an
// until waits its seconds on the wall clock too, and once the game's seconds are spent
// the frames keep to the wall clock rather than race through the game's timers.
TEST_F(DriveRunnerTest, AnUntilGivesWhatHappensOutsideTheGameItsSecondsOnTheWallClock) {
    using namespace std::chrono_literals;
    // Answers after 300 ms of real time, which the game's clock knows nothing of. Two game seconds
    // are about 120 frames and could be over long before that.
    std::thread outside([] {
        std::this_thread::sleep_for(300ms);
        engine::Log::Info("outside: answered");
    });
    Json answered = RunOne(R"({"until": {"log_contains": "outside: answered"}, "timeout": 2})");
    // Joined before the checks, so the thread has ended whatever they find.
    outside.join();
    EXPECT_EQ(answered["ok"], true) << answered.dump();

    const double gameBefore = engine::Time::unscaledTime();
    const auto wallBefore = std::chrono::steady_clock::now();
    Json never = RunOne(R"({"until": {"log_contains": "outside: never"}, "timeout": 0.25})");
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - wallBefore;
    EXPECT_EQ(never["ok"], false);
    EXPECT_EQ(never["reason"], "not within 0.25 s: no log line contains \"outside: never\"");
    // The step may not give up before its seconds have passed on the wall clock, even though the
    // game's own were spent much sooner.
    EXPECT_GE(waited.count(), 0.25);
    const double spent = engine::Time::unscaledTime() - gameBefore;
    // The game's time is a sum of frame lengths, so a little rounding is allowed for.
    EXPECT_GE(spent, 0.25 - 1e-4);
    // At most 0.25 game seconds run at full speed and then 0.25 more in step with the wall clock,
    // with one frame of 1 / 60 over: about 0.517. Frames racing on through the whole wait would go
    // far beyond it.
    EXPECT_LE(spent, 0.5 + 1.0 / 60) << "the frames past the game's seconds kept to the wall clock";
}

// Its address depends on game time and not on real time, so a test moves it on by running frames.
class FakePage : public platform::WebPage {
  public:
    [[nodiscard]] std::string CurrentUrl() const override {
        return engine::Time::time() > 1 ? "https://pay.example/done" : "https://pay.example/form";
    }
    // Calls done before returning, so whoever asks must be ready for an answer within the call
    // itself. One particular script stands for a failure; any other is echoed back as its result.
    void Evaluate(const std::string& script,
                  std::function<void(bool, const std::string&)> done) override {
        if (script == "throw")
            done(false, "error 699: ReferenceError");
        else
            done(true, "ran " + script);
    }
};

TEST_F(DriveRunnerTest, AnOpenWebPageIsReachedThroughTheServiceLocator) {
    platform::Services::SetOpenWebPage(std::make_shared<FakePage>());
    Json eval = RunOne(R"({"web": {"eval": "document.title"}})");
    Json thrown = RunOne(R"({"web": {"eval": "throw"}})");
    Json early = RunOne(R"({"web": {"until_url_contains": "done", "timeout": 0.5}})");
    // The game's clock carries on from the steps before, so this wait begins part of the way to
    // the change of address and its two seconds cover the rest.
    Json late = RunOne(R"({"web": {"until_url_contains": "done", "timeout": 2}})");
    // The locator is shared by the whole program, so the page is taken out before the checks; left
    // there, it would be found by tests that expect none.
    platform::Services::SetOpenWebPage(nullptr);
    EXPECT_EQ(eval["result"], "ran document.title");
    EXPECT_EQ(eval["ok"], true);
    EXPECT_EQ(thrown["ok"], false);
    EXPECT_EQ(thrown["reason"], "the page's script failed: error 699: ReferenceError");
    EXPECT_EQ(early["ok"], false);
    // The address is reported when the wait fails too, which shows where the page had got stuck.
    EXPECT_EQ(early["url"], "https://pay.example/form");
    EXPECT_EQ(late["ok"], true);
    EXPECT_EQ(late["url"], "https://pay.example/done");
}

}  // namespace
}  // namespace pipfold::test
