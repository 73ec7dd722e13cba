/*
 * Plays a scripted list of steps against a running game and reports on each step it runs as a line
 * of JSON, closing with a summary line. The steps tap, type, drag, wait, check conditions, dump
 * objects, take pictures or query an open web page. Plan runs the steps in order through RunStep,
 * which fills an Outcome that Plan turns into the report line; the first failing step ends the
 * run. Taps and drags resolve object paths to screen points with Locate, and checks go through
 * Evaluate. The plans are coroutines that yield one Frame at a time, so whoever holds the
 * outermost plan decides when the game advances.
 */
#include "app/drive/DriveRunner.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "base/engine/BoxCollider2D.h"
#include "base/engine/Camera.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/PrefsStore.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/Transform.h"
#include "base/engine/headless/EngineDriver.h"
#include "base/engine/ui/EventSystem.h"
#include "base/engine/ui/Graphic.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/KeyboardFocus.h"
#include "base/engine/ui/Rect.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Selectable.h"
#include "base/engine/ui/Text.h"
#include "base/platform/Services.h"

namespace pipfold::app {

using Json = nlohmann::ordered_json;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// What a step leaves for its report line. It starts out ok, so a step writes ok only to fail. The
// details are reported either way, reason and nearest only on failure.
struct DriveRunner::Outcome {
    bool ok = true;
    Json details = Json::object();
    std::string reason;
    std::vector<std::string> nearest;
};

namespace {

// Climbs the parents and prepends each name, so a Play object under Menu under Canvas gives
// "Canvas/Menu/Play". The object must not be null.
std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent()) {
        path = t->gameObject()->name() + "/" + path;
    }
    return path;
}

// The path must not be empty, since front() reads its first character. One leading slash is
// dropped, but other empty parts are kept: "/a//b/" gives "a", "", "b", "".
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = path.front() == '/' ? 1 : 0;
    // The bound is inclusive so that a path ending in a slash still yields its last, empty part;
    // start passes size() only after the final part is taken.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// Edit distance (insert, delete, replace) that ignores letter case, kept in a single row of the
// table. "Plya" against "play" is 2, because a swap of neighbours costs two replacements. The
// strings are taken by value because they are lowered in place.
size_t Distance(std::string a, std::string b) {
    for (auto& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The cell still holds the previous row's value here. It is saved before being
            // overwritten because the next column needs it as its diagonal.
            size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

// What the script may have meant by a path that names nothing: children of
// the longest part that exists, else names anywhere, closest first.
std::vector<std::string> Nearest(engine::EngineDriver& driver, const std::string& path) {
    std::vector<std::string> parts = Split(path);
    std::vector<std::string> candidates;
    std::string word = parts.empty() ? path : parts.front();
    // Tries ever shorter prefixes, leaving out the whole path, which the caller has already failed
    // to find. For "Canvas/Menu/Plya" k is 2, then 1, so "Canvas/Menu" is looked up before
    // "Canvas". The part just after the found prefix is the word to compare with.
    for (size_t k = parts.size(); k-- > 1;) {
        std::string prefix;
        for (size_t i = 0; i < k; ++i) prefix += (i ? "/" : "") + parts[i];
        if (GameObject* found = driver.Find(prefix)) {
            for (engine::Transform* c : found->transform()->children()) {
                candidates.push_back(prefix + "/" + c->gameObject()->name());
            }
            word = parts[k];
            break;
        }
    }
    // Also reached when the longest existing prefix has no children to offer; the last part is
    // then compared with the names of the engine's objects.
    if (candidates.empty()) {
        for (GameObject* go : driver.engine().objects()) candidates.push_back(go->name());
        word = parts.empty() ? path : parts.back();
    }
    // Sorting first lets unique drop repeated names, and the stable sort below then keeps equally
    // close names in alphabetical order, so the same scene gives the same suggestions.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    // For a bare name rfind gives npos, and npos + 1 wraps to 0, so the whole name is compared.
    auto last = [](const std::string& p) { return p.substr(p.rfind('/') + 1); };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const std::string& a, const std::string& b) {
                         return Distance(word, last(a)) < Distance(word, last(b));
                     });
    if (candidates.size() > 5) candidates.resize(5);
    return candidates;
}

// A rectangle of zero size still counts as a point to be enclosed, which WorldBox relies on when
// it grows a box from corners.
Rect Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.xMin(), b.xMin());
    float y0 = std::min(a.yMin(), b.yMin());
    float x1 = std::max(a.xMax(), b.xMax());
    float y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Screen bounds of a box in an object's space.
Rect WorldBox(const engine::Transform* t, Vector2 center, Vector2 size) {
    // Starts empty rather than as a zero rectangle, which would pull the screen origin into the
    // bounds. All four corners are projected because under rotation any of them may be the
    // outermost; a size of 2 by 1 around the centre gives the corners (±1, ±0.5) before the
    // transform.
    std::optional<Rect> r;
    for (float sx : {-0.5f, 0.5f}) {
        for (float sy : {-0.5f, 0.5f}) {
            Vector3 corner = t->TransformPoint({center.x + sx * size.x, center.y + sy * size.y, 0});
            Vector2 s = engine::EngineDriver::WorldToScreen(corner);
            Rect p{s.x, s.y, 0, 0};
            r = r ? Union(*r, p) : p;
        }
    }
    return *r;
}

// The rectangle a player sees of an object: its UI rectangle, else its
// collider, else its sprite, else what its active children show.
std::optional<Rect> ScreenRect(const GameObject* go, bool& ui) {
    // The flag is raised here but never lowered, so the caller has to pass it in as false.
    if (auto* rt = go->GetComponent<engine::RectTransform>()) {
        ui = true;
        return rt->CanvasRect();
    }
    if (auto* box = go->GetComponent<engine::BoxCollider2D>(); box && box->enabled()) {
        return WorldBox(go->transform(), box->offset, box->size);
    }
    if (auto* sr = go->GetComponent<engine::SpriteRenderer>();
        sr && sr->enabled() && !sr->sprite.empty()) {
        return WorldBox(go->transform(), {}, sr->sprite.size);
    }
    std::optional<Rect> all;
    for (engine::Transform* c : go->transform()->children()) {
        // Only the children are tested for being active. The object asked about is not, so Locate
        // checks that itself beforehand.
        if (!c->gameObject()->activeInHierarchy()) continue;
        bool childUi = false;
        if (auto r = ScreenRect(c->gameObject(), childUi)) {
            all = all ? Union(*all, *r) : *r;
            // A single UI element among the children makes the whole group count as UI, which
            // makes the cover test in Locate stricter.
            ui = ui || childUi;
        }
    }
    return all;
}

// Finds the nearest active and enabled control, beginning with the object itself, so a label
// inside a button leads to the button. Disabled controls are passed over and the climb goes on; a
// null object gives null.
engine::Selectable* SelectableAbove(GameObject* go) {
    for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        auto* s = t->gameObject()->GetComponent<engine::Selectable>();
        if (s && s->isActiveAndEnabled()) return s;
    }
    return nullptr;
}

// Written by Locate only when it succeeds. The object is the one the path names, not a control
// above it that may take the press.
struct Spot {
    Vector2 at;
    GameObject* object = nullptr;
    bool ui = false;
};

// Where a tap on `path` lands, or why a player could not tap it.
bool Locate(engine::EngineDriver& driver, const std::string& path, bool checkCover, Spot& spot,
            std::string& reason, std::vector<std::string>& nearest) {
    GameObject* go = driver.Find(path);
    if (!go) {
        reason = "no object \"" + path + "\"";
        nearest = Nearest(driver, path);
        return false;
    }
    if (!go->activeInHierarchy()) {
        reason = "\"" + path + "\" is inactive";
        return false;
    }
    bool ui = false;
    std::optional<Rect> rect = ScreenRect(go, ui);
    if (!rect) {
        reason = "\"" + path + "\" has no rectangle, collider or sprite to tap";
        return false;
    }
    // The aim is the centre of the rectangle, and only that point is tested below: an object
    // partly off the screen can still be tapped while its centre is on it.
    Vector2 at = rect->center();
    engine::Backend& backend = driver.engine().backend();
    Rect screen{0, 0, static_cast<float>(backend.ScreenWidth()),
                static_cast<float>(backend.ScreenHeight())};
    if (!screen.Contains(at)) {
        reason = "\"" + path + "\" is outside the screen, at (" +
                 std::to_string(static_cast<int>(std::lround(at.x))) + ", " +
                 std::to_string(static_cast<int>(std::lround(at.y))) + ")";
        return false;
    }
    // Drags turn this off for their end point, so something may be dropped on a covered target.
    if (checkCover) {
        if (engine::Graphic* top = engine::EventSystem::RaycastTop(at)) {
            GameObject* hit = top->gameObject();
            // A hit on a child of the target, such as a button's label, or on one of its
            // ancestors, such as the panel it sits in, does not count as cover.
            const bool related = hit->transform()->IsChildOf(go->transform()) ||
                                 go->transform()->IsChildOf(hit->transform());
            // A UI element loses the press to whatever graphic lies on top of it;
            // the board under the HUD only to a control that takes presses.
            engine::Selectable* s = SelectableAbove(hit);
            const bool blocks = ui || (s && s->IsInteractable());
            if (!related && blocks) {
                reason = "\"" + path + "\" is hidden behind \"" + PathOf(hit) + "\"";
                return false;
            }
        }
    }
    spot = {at, go, ui};
    return true;
}

// The text an object shows (an input field's, its own, else its first child's) and the
// object that shows it.
struct ShownText {
    // The object whose text was taken, which can be a descendant of the one asked about. Reported
    // needs it to decide whether the text is private.
    const GameObject* from = nullptr;
    std::string text;
};
std::optional<ShownText> TextOf(const GameObject* go) {
    // The input field comes first, so its own text is used rather than that of a Text on the same
    // object or beneath it.
    if (auto* f = go->GetComponent<engine::InputField>()) return ShownText{go, f->text()};
    if (auto* t = go->GetComponent<engine::Text>()) return ShownText{go, t->text};
    if (auto* t = go->GetComponentInChildren<engine::Text>(true))
        return ShownText{t->gameObject(), t->text};
    return std::nullopt;
}

// Declared ahead because Reported counts characters with it before its definition.
std::vector<std::string> Utf8Chars(const std::string& s);

// Whether what `go` shows is a private field's text: the field itself, or the text object
// it shows its text in (which holds the same characters, grouped as the form shows them).
bool ShowsPrivateText(const GameObject* go) {
    if (!go) return false;
    // Climbs from the object towards the root, because the text of a field may sit several levels
    // below it. A field that is not private, or that shows its text elsewhere, does not end the
    // search.
    for (const engine::Transform* t = go->transform(); t; t = t->parent()) {
        auto* f = t->gameObject()->GetComponent<engine::InputField>();
        if (!f || !f->keepPrivate) continue;
        if (t == go->transform()) return true;
        // Only the text component the field writes to, and what lies under it, is private. Another
        // label inside the field keeps its text in reports.
        const engine::Text* shown = f->textComponent.get();
        if (shown && (shown->gameObject() == go || go->transform()->IsChildOf(shown->transform())))
            return true;
    }
    return false;
}

// What a report may say of an object's text: a private field tells its length only.
std::string Reported(const GameObject* go, const std::string& text) {
    if (!ShowsPrivateText(go)) return text;
    // Counts characters rather than bytes: "añb" is 4 bytes in UTF-8 but is reported as 3
    // characters.
    return "(private, " + std::to_string(Utf8Chars(text).size()) + " characters)";
}

Json Point(Vector2 p) {
    return Json::array({std::lround(p.x), std::lround(p.y)});
}

// Cuts a string into UTF-8 characters by their first byte: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4
// is 14, three; 0xF0 >> 3 is 30, four. A stray continuation byte is taken alone, so the loop
// always advances, and substr shortens a sequence cut off at the end.
std::vector<std::string> Utf8Chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Adds the object and then its descendants, depth first, to one flat array in which the path shows
// the nesting. Inactive objects are listed too, with their own active flag and not that of their
// parents.
void DumpTree(const GameObject* go, const std::string& path, Json& nodes) {
    Json node;
    node["path"] = path;
    node["active"] = go->activeSelf();
    if (auto* t = go->GetComponent<engine::Text>()) node["text"] = Reported(go, t->text);
    // Comes after the Text lookup so that, on an object with both, the field's text replaces the
    // other under the same key.
    if (auto* f = go->GetComponent<engine::InputField>()) node["text"] = Reported(go, f->text());
    if (auto* s = go->GetComponent<engine::Selectable>()) node["interactable"] = s->interactable;
    // The picture tells a die's face, a sound button's state.
    if (auto* sr = go->GetComponent<engine::SpriteRenderer>(); sr && !sr->sprite.empty()) {
        node["sprite"] = sr->sprite.name;
    } else if (auto* img = go->GetComponent<engine::Image>(); img && !img->sprite.empty()) {
        node["sprite"] = img->sprite.name;
    }
    bool ui = false;
    // An object with none of these components gets no rectangle, although ScreenRect could still
    // derive one from its children.
    if (go->GetComponent<engine::RectTransform>() || go->GetComponent<engine::BoxCollider2D>() ||
        go->GetComponent<engine::SpriteRenderer>()) {
        if (auto r = ScreenRect(go, ui)) {
            node["rect"] = Json::array({std::lround(r->x), std::lround(r->y), std::lround(r->width),
                                        std::lround(r->height)});
        }
    }
    nodes.push_back(std::move(node));
    for (engine::Transform* c : go->transform()->children()) {
        DumpTree(c->gameObject(), path + "/" + c->gameObject()->name(), nodes);
    }
}

}  // namespace

// One log capture is kept for the life of the runner, so log conditions in later steps search the
// same capture as earlier ones.
DriveRunner::DriveRunner(engine::EngineDriver& driver, ShotWriter shot)
    : driver_(driver), shot_(std::move(shot)), log_(std::make_unique<engine::LogCapture>()) {}

DriveRunner::~DriveRunner() = default;

namespace {

// Starts as not holding, unlike Outcome, so an early exit from Evaluate counts as a failed check
// and needs only a reason.
struct Check {
    bool holds = false;
    Json details = Json::object();
    std::string reason;
    std::vector<std::string> nearest;
};

// The control the panels' keyboard focus is shown on, if any.
engine::Selectable* FocusedControl(engine::EngineDriver& driver) {
    // If several focus components qualify, the last one visited wins.
    engine::Selectable* out = nullptr;
    driver.engine().ForEachComponent<engine::KeyboardFocus>([&](engine::KeyboardFocus& f) {
        if (f.isActiveAndEnabled() && f.showing() && f.focused()) out = f.focused();
    });
    return out;
}

// Takes a single look and steps no frames. The path is resolved afresh on each call, so a waiting
// step notices objects that appear or vanish between frames.
Check Evaluate(engine::EngineDriver& driver, const engine::LogCapture& log,
               const DriveCondition& c) {
    using Kind = DriveCondition::Kind;
    Check out;
    GameObject* go = nullptr;
    // For a preference the path is its key, and a log condition uses only the text, so neither is
    // looked up as an object.
    if (c.kind != Kind::Pref && c.kind != Kind::LogContains) {
        go = driver.Find(c.path);
        // A missing object passes on to the switch only for Inactive, where it counts as inactive.
        // The other object conditions can therefore use go without a null test.
        if (!go && c.kind != Kind::Inactive) {
            out.reason = "no object \"" + c.path + "\"";
            out.nearest = Nearest(driver, c.path);
            return out;
        }
    }
    switch (c.kind) {
        case Kind::Active:
            out.holds = go->activeInHierarchy();
            if (!out.holds) out.reason = "\"" + c.path + "\" is inactive";
            break;
        case Kind::Inactive:
            out.holds = !go || !go->activeInHierarchy();
            if (!out.holds) out.reason = "\"" + c.path + "\" is active";
            break;
        case Kind::TextEquals:
        case Kind::TextContains: {
            std::optional<ShownText> shown = TextOf(go);
            if (!shown) {
                out.reason = "\"" + c.path + "\" shows no text";
                break;
            }
            const std::string& text = shown->text;
            // The comparison below uses the real text, while details and reason carry only this
            // form, so a script can check a private field without its content entering the report.
            const std::string reported = Reported(shown->from, text);
            out.details["text"] = reported;
            out.holds = c.kind == Kind::TextEquals ? text == c.text
                                                   : text.find(c.text) != std::string::npos;
            if (!out.holds) out.reason = "\"" + c.path + "\" shows \"" + reported + "\"";
            break;
        }
        case Kind::Interactable: {
            auto* s = go->GetComponent<engine::Selectable>();
            if (!s) {
                out.reason = "\"" + c.path + "\" is not a button or a field";
                break;
            }
            bool is = s->IsInteractable();
            out.details["interactable"] = is;
            // The condition states which of the two states it wants, so the same kind can check
            // that a control is disabled.
            out.holds = is == c.is;
            if (!out.holds) {
                out.reason = "\"" + c.path + "\" is " + (is ? "" : "not ") + "interactable";
            }
            break;
        }
        case Kind::Pref: {
            const engine::PrefsStore& prefs = driver.engine().prefs();
            // A condition with a number compares integers, otherwise strings. Expecting 0
            // therefore also holds for a key that was never written.
            if (c.number) {
                // Absent reads as 0, as the game reads its counters.
                long long v = prefs.GetInt(c.path, 0);
                out.details["value"] = v;
                out.holds = v == *c.number;
            } else {
                std::string v = prefs.GetString(c.path, "");
                out.details["value"] = v;
                out.holds = v == c.text;
            }
            if (!out.holds)
                out.reason = "preference \"" + c.path + "\" is " + out.details["value"].dump();
            break;
        }
        case Kind::Focused: {
            engine::Selectable* focused = FocusedControl(driver);
            // With no focus the report carries an explicit null, so the key is present either way.
            out.details["focused"] = focused ? Json(PathOf(focused->gameObject())) : Json();
            // The focus must be on exactly the named object; a focused child or parent does not
            // satisfy the condition.
            out.holds = focused && focused->gameObject() == go;
            if (!focused) {
                out.reason = "no control has the keyboard focus";
            } else if (!out.holds) {
                out.reason = "the keyboard focus is on \"" + PathOf(focused->gameObject()) + "\"";
            }
            break;
        }
        case Kind::LogContains:
            out.holds = log.Contains(c.text);
            if (!out.holds) out.reason = "no log line contains \"" + c.text + "\"";
            break;
    }
    return out;
}

// Steps frames until `holds` (asked first, then after each frame), the window closes, or
// `seconds` have passed on the game's clock and on the wall clock both. A headless frame takes
// no time of its own, so what another party settles (a server, a browser, another process)
// would otherwise get a small part of the time the script gives it. Once the game's seconds
// are spent, each frame waits for the wall clock to catch up: the game lives the rest as it
// would on a device, and its own timers do not run through hours meanwhile.
// `held` tells at the end whether `holds` came to hold. A plan: its frames are the caller's to
// step.
engine::FramePlan StepWithin(engine::EngineDriver& driver, double seconds,
                             std::function<bool()> holds, bool& held) {
    // The driver and this flag are held by reference across the yields, so both must outlive the
    // plan. The flag stays false on each way out except the two that saw the condition hold.
    held = false;
    using Wall = std::chrono::steady_clock;
    auto wall = [](double s) {
        return std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(s));
    };
    // Reads unscaled time, so a game that slows or pauses its scaled time does not stretch the
    // wait.
    auto game = [&driver] { return driver.engine().time().unscaledTime; };
    // Frame times are floats; a hair short of the end is the end.
    const double gameEnd = game() + seconds - 1e-6;
    const Wall::time_point wallEnd = Wall::now() + wall(seconds);
    // Without a headless engine no frame length is known, and the pacing below then compares
    // elapsed times alone.
    const double frame = driver.headless() ? driver.headless()->frameSeconds() : 0;
    // The two clocks are paired once, when the game's seconds run out, and later frames are
    // measured from that pair so that errors do not add up. With 5 seconds and frames of 0.02, if
    // the game's part took 0.1 s of real time, the first paced frame waits until 0.12 s, the next
    // until 0.14 s, and some 245 frames fill the rest.
    std::optional<double> pacedFrom;
    Wall::time_point pacedAt;
    while (!holds()) {
        if (driver.engine().backend().QuitRequested()) co_return;
        if (game() >= gameEnd) {
            if (!pacedFrom) {
                pacedFrom = game();
                pacedAt = Wall::now();
            }
            // The next frame ends on the wall clock no earlier than in the game; less than
            // a frame left, the last look is at the end of the wall's seconds.
            const Wall::time_point next = pacedAt + wall(game() + frame - *pacedFrom);
            if (next > wallEnd) {
                // No frame is stepped after this sleep, yet the condition is asked once more,
                // since something outside the game may have settled it meanwhile.
                std::this_thread::sleep_until(wallEnd);
                held = holds();
                co_return;
            }
            std::this_thread::sleep_until(next);
        }
        co_yield engine::Frame{};
    }
    held = true;
}

}  // namespace

// The step and the outcome are references that must stay valid until the plan ends; Plan keeps
// both in its own coroutine frame. Inner plans are run by calling Next and yielding a frame for
// each, which passes their frames on to the outer caller.
engine::FramePlan DriveRunner::RunStep(const DriveStep& step, Outcome& o) {
    using Verb = DriveStep::Verb;
    // Only records the failure; the calling branch still has to leave the switch itself.
    auto fail = [&o](std::string reason) {
        o.ok = false;
        o.reason = std::move(reason);
    };
    auto closed = [this] { return driver_.engine().backend().QuitRequested(); };
    switch (step.verb) {
        case Verb::Type:
            if (step.path.empty()) {
                // Typed where the keys put the focus, with no tap.
                auto* es = engine::EventSystem::current();
                engine::InputField* field = es ? es->focused() : nullptr;
                if (!field) {
                    fail("no input field is being edited");
                    break;
                }
                o.details["into"] = field->gameObject()->name();
                // Each character gets a typing plan of its own, so a long text is spread over
                // separate plans instead of arriving at once.
                for (const std::string& ch : Utf8Chars(step.text)) {
                    for (auto p = driver_.TypePlan(ch); p.Next();) co_yield engine::Frame{};
                }
                // Read back from the field afterwards, so the report shows what the field now
                // holds rather than what was sent.
                o.details["text"] = Reported(field->gameObject(), field->text());
                break;
            }
            [[fallthrough]];
        case Verb::Tap: {
            Spot spot;
            if (!Locate(driver_, step.path, true, spot, o.reason, o.nearest)) {
                o.ok = false;
                break;
            }
            engine::InputField* field = nullptr;
            if (step.verb == Verb::Type) {
                // Settled before the tap, so a path that names something other than a field fails
                // without pressing it. The field must be on the named object itself, not above or
                // below it.
                field = spot.object->GetComponent<engine::InputField>();
                if (!field) {
                    fail("\"" + step.path + "\" is not an input field");
                    break;
                }
            }
            o.details["at"] = Point(spot.at);
            // Taken before the tap, which may itself change the state. A control that is not
            // interactable is reported, but does not fail the step.
            if (auto* s = SelectableAbove(spot.object))
                o.details["interactable"] = s->IsInteractable();
            for (auto p = driver_.TapPlan(spot.at); p.Next();) co_yield engine::Frame{};
            if (field) {
                for (const std::string& ch : Utf8Chars(step.text)) {
                    for (auto p = driver_.TypePlan(ch); p.Next();) co_yield engine::Frame{};
                }
                o.details["text"] = Reported(field->gameObject(), field->text());
            }
            break;
        }
        case Verb::Drag: {
            Vector2 ends[2];
            const DrivePlace* places[2] = {&step.from, &step.to};
            for (int i = 0; i < 2; ++i) {
                const DrivePlace& p = *places[i];
                // A place without a path is a raw screen point, used as given without the
                // visibility checks of Locate.
                if (p.path.empty()) {
                    ends[i] = {p.x, p.y};
                    continue;
                }
                Spot spot;
                // Only the start has to be uncovered, because that is where the press must reach
                // the object.
                if (!Locate(driver_, p.path, i == 0, spot, o.reason, o.nearest)) {
                    o.ok = false;
                    break;
                }
                ends[i] = spot.at;
            }
            // The break inside the loop leaves only the loop, so a failed place has to be caught
            // again here before dragging.
            if (!o.ok) break;
            o.details["from"] = Point(ends[0]);
            o.details["to"] = Point(ends[1]);
            for (auto p = driver_.DragPlan(ends[0], ends[1], step.seconds); p.Next();)
                co_yield engine::Frame{};
            break;
        }
        case Verb::Key:
            for (auto p = driver_.KeyPlan(step.key, step.held); p.Next();) co_yield engine::Frame{};
            break;
        case Verb::Wait:
            for (auto p = driver_.WaitPlan(step.seconds); p.Next();) co_yield engine::Frame{};
            break;
        case Verb::Until:
        case Verb::Expect: {
            // Overwritten by every look, so after the wait it describes the last one. That is why
            // a time-out can give the latest reason and values.
            Check c;
            auto holds = [&] {
                c = Evaluate(driver_, *log_, step.condition);
                return c.holds;
            };
            if (step.verb == Verb::Until) {
                bool held = false;
                for (auto p = StepWithin(driver_, step.seconds, holds, held); p.Next();)
                    co_yield engine::Frame{};
            } else {
                // Expect looks once, at the current state, and lets no frame pass.
                holds();
            }
            o.details = std::move(c.details);
            if (!c.holds) {
                o.ok = false;
                // The number goes through JSON to keep its short form: 2.5 prints as "2.5", where
                // to_string would give "2.500000".
                o.reason = step.verb == Verb::Until
                               ? "not within " + Json(step.seconds).dump() + " s: " + c.reason
                               : c.reason;
                o.nearest = std::move(c.nearest);
            }
            break;
        }
        case Verb::Focus:
            for (auto p = driver_.FocusPlan(step.focused); p.Next();) co_yield engine::Frame{};
            break;
        case Verb::Dump: {
            GameObject* go = driver_.Find(step.path);
            if (!go) {
                fail("no object \"" + step.path + "\"");
                o.nearest = Nearest(driver_, step.path);
                break;
            }
            Json nodes = Json::array();
            // Starts from the object's full path, so the listed paths run from the root however
            // the step named it.
            DumpTree(go, PathOf(go), nodes);
            o.details["tree"] = std::move(nodes);
            break;
        }
        case Verb::Shot: {
            std::string error;
            // Here the path of the step is the picture's file. The writer itself may be empty, in
            // which case a fixed reason is given because there is no error text.
            if (!shot_ || !shot_(step.path, error)) {
                fail(shot_ ? error : "no picture of the screen can be taken here");
                break;
            }
            o.details["file"] = step.path;
            break;
        }
        case Verb::WebEval:
        case Verb::WebUrl: {
            if (!platform::Services::OpenWebPage()) {
                fail("no web view is open");
                break;
            }
            if (step.verb == Verb::WebEval) {
                // Shared with the callback, which may still answer after this step has given up
                // and its locals are gone. The optional tells no answer yet apart from an empty
                // answer.
                auto result = std::make_shared<std::optional<std::pair<bool, std::string>>>();
                platform::Services::OpenWebPage()->Evaluate(
                    step.text, [result](bool ok, const std::string& r) {
                        *result = {ok, r};
                    });
                bool answered = false;
                for (auto p = StepWithin(
                         driver_, step.seconds, [&result] { return result->has_value(); },
                         answered);
                     p.Next();)
                    co_yield engine::Frame{};
                if (!*result) {
                    fail("the page gave no result within " + Json(step.seconds).dump() + " s");
                    break;
                }
                // Stored before the success flag is tested, so the line of a failed script carries
                // its message as well.
                o.details["result"] = (*result)->second;
                // A script that threw stops the run here, not at a later step's time-out.
                if (!(*result)->first) fail("the page's script failed: " + (*result)->second);
                break;
            }
            bool gone = false;
            bool reached = false;
            auto there = [&] {
                // The page is fetched anew on each look, because it can close between frames and
                // an older pointer could then dangle.
                platform::WebPage* page = platform::Services::OpenWebPage();
                gone = !page;
                // Returning true ends the wait at once instead of running out the time. StepWithin
                // then reports success, so gone has to be tested before reached below.
                if (gone) return true;
                std::string url = page->CurrentUrl();
                o.details["url"] = url;
                return url.find(step.text) != std::string::npos;
            };
            for (auto p = StepWithin(driver_, step.seconds, there, reached); p.Next();)
                co_yield engine::Frame{};
            if (gone) {
                fail("the web view closed");
            } else if (!reached) {
                fail("the page address did not contain \"" + step.text + "\" within " +
                     Json(step.seconds).dump() + " s");
            }
            break;
        }
    }
    // Turns a step that went well into a failure if the window was closed by its end, which stops
    // the run. A step that already failed keeps its own reason.
    if (o.ok && closed()) fail("the window was closed");
}

int DriveRunner::Run(const std::vector<DriveStep>& steps, std::ostream& out) {
    // Starts as failure and is set to 0 only by a plan that reaches its end without a failed step,
    // so a plan dropped halfway does not pass for success.
    int status = 1;
    driver_.Play(Plan(steps, out, status));
    return status;
}

// The steps are taken by value because the coroutine goes on after the call returns. The stream
// and the status are references and must outlive the plan.
engine::FramePlan DriveRunner::Plan(std::vector<DriveStep> steps, std::ostream& out, int& status) {
    int failed = 0;
    size_t i = 0;
    for (; i < steps.size(); ++i) {
        const DriveStep& step = steps[i];
        Outcome o;
        for (auto p = RunStep(step, o); p.Next();) co_yield engine::Frame{};
        Json line;
        line["step"] = i;
        line["verb"] = VerbName(step.verb);
        line["ok"] = o.ok;
        line["frame"] = driver_.frames();
        // Details are merged into the top level of the line, so a detail named step, verb, ok or
        // frame would replace the value set above.
        for (auto& [key, value] : o.details.items()) line[key] = value;
        if (!o.ok) {
            line["reason"] = o.reason;
            if (!o.nearest.empty()) line["nearest"] = o.nearest;
        }
        // Flushed line by line, so a reader can follow the run and keeps the finished steps if the
        // process dies.
        out << line.dump() << "\n" << std::flush;
        if (!o.ok) {
            failed = 1;
            // The break skips the loop's own increment, so the failed step is counted here: a
            // failure at index 2 of five steps gives steps 3 and failed 1.
            ++i;
            break;
        }
    }
    Json summary;
    summary["steps"] = i;
    summary["failed"] = failed;
    summary["frames"] = driver_.frames();
    out << summary.dump() << "\n" << std::flush;
    // Written last, after the summary. An empty script also ends here, with 0 steps and status 0.
    status = failed ? 1 : 0;
}

}  // namespace pipfold::app
