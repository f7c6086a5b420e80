// headless_trace.cpp - the trace line and the summary, as JSON.
#include "app/headless_trace.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/app.h"
#include "match/ball.h"
#include "match/hud.h"
#include "players/rugby_player.h"
#include "runtime/world.h"
#include "screens/menu.h"
#include "screens/save_notice.h"
#include "training/trace.h"

namespace app {

namespace {

// Quotes s as a JSON string. Bytes of 0x80 and up pass through as they are, so UTF-8 text comes
// out readable and the result is valid only if s was valid UTF-8.
std::string json_str(const std::string& s) {
    std::string o = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            case '\t': o += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    o += buf;
                } else {
                    o += char(c);
                }
        }
    }
    return o + "\"";
}

// JSON has no NaN or infinity, so those become null. Others get up to ten significant digits with
// trailing zeros dropped: 12.5 stays 12.5 and 2.0 prints as 2.
std::string json_num(double v) {
    if (!std::isfinite(v)) return "null";
    std::ostringstream os;
    os.precision(10);
    os << v;
    return os.str();
}

std::string json_list(const std::vector<std::string>& v) {
    std::string o = "[";
    for (size_t i = 0; i < v.size(); ++i) o += (i ? "," : "") + json_str(v[i]);
    return o + "]";
}

}  // namespace

// Builds the object by appending, each later field bringing its own leading comma. A null texts
// leaves out both text keys, while an empty vector writes them as empty lists. The caller adds the
// newline.
std::string trace_line(App& app, const std::vector<std::string>& sounds, const std::vector<TextBox>* texts) {
    rt::World& w = app.game.world;
    const game::GameState& s = app.game.state;
    std::string o = "{";
    o += "\"frame\":" + std::to_string(w.frame());
    // A negative index means no current scene; the name is then empty and w.scene() is not called.
    o += ",\"scene\":" + json_str(w.current_scene() >= 0 ? w.scene().name : "");
    o += ",\"MatchState\":" + json_str(game::state_name(s.MatchState));
    o += ",\"goal\":" + std::to_string(s.goal);
    o += ",\"InPossession\":" + std::to_string(s.InPossession);
    o += ",\"TackleCount\":" + std::to_string(s.TackleCount);
    o += ",\"P1TeamScore\":" + std::to_string(s.P1TeamScore);
    o += ",\"P2TeamScore\":" + std::to_string(s.P2TeamScore);
    o += ",\"P1Action\":" + json_str(game::action_name(s.P1Action));
    o += ",\"P2Action\":" + json_str(game::action_name(s.P2Action));
    o += ",\"Level\":" + std::to_string(s.Level);
    o += ",\"Paused\":" + std::to_string(s.Paused);
    match::obj_HUD* hud = match::hud_of(w);
    // Without a HUD the key stays, holding null; ball and carrier below do the same.
    o += ",\"clock\":" + (hud ? std::to_string(hud->index) : std::string("null"));
    match::obj_Ball* ball = match::ball_of(w);
    if (ball) {
        // The height comes from the game state, the other coordinates from the ball object.
        o += ",\"ball\":{\"x\":" + json_num(ball->x) + ",\"y\":" + json_num(ball->y) + ",\"z\":" + json_num(s.z) +
             ",\"TargetX\":" + json_num(ball->TargetX) + ",\"TargetY\":" + json_num(ball->TargetY) + "}";
    } else {
        o += ",\"ball\":null";
    }
    players::par_RugbyPlayer* carrier = players::ball_carrier(w);
    if (carrier)
        o += ",\"carrier\":{\"team\":" + std::to_string(carrier->team()) +
             ",\"position\":" + std::to_string(carrier->Position) + "}";
    else o += ",\"carrier\":null";
    // Spliced in raw, so the returned text must be empty or begin with its own comma.
    o += training::trace_fields(w);
    o += ",\"sounds\":" + json_list(sounds);
    o += ",\"scene_changes\":" + json_list(w.scene_changes());
    o += ",\"Tournament\":" + json_str(game::competition_name(s.Tournament));
    o += ",\"Schedule\":[";
    for (size_t i = 0; i < s.Schedule.size(); ++i) o += (i ? "," : "") + std::to_string(s.Schedule[i]);
    o += "]";
    o += ",\"P1TeamID\":" + std::to_string(s.P1TeamID);
    o += ",\"P2TeamID\":" + std::to_string(s.P2TeamID);
    // Unlike the ball, a missing menu drops its keys altogether, so readers must allow for their
    // absence.
    if (screens::obj_Menu* m = screens::menu_of(w)) {
        o += ",\"status\":" + json_str(m->status);
        o += ",\"selection_string\":" + json_str(m->selection_string);
        o += ",\"TargetR\":" + std::to_string(m->TargetR);
    }
    // Only while it shows, so a run whose saves work traces as before.
    if (const screens::obj_SaveNotice* n = w.first<screens::obj_SaveNotice>(); n && n->showing())
        o += ",\"notice\":" + json_str(n->words());
    if (texts) {
        std::vector<std::string> names;
        std::string boxes = "[";
        for (const TextBox& t : *texts) {
            names.push_back(t.text);
            // Rounds to a tenth of a pixel, in double: a float 12.3 widens to about 12.3000002,
            // which ten digits would show as 12.30000019, but comes out here as 12.3.
            auto px = [](float v) { return json_num(std::round(double(v) * 10) / 10); };
            // boxes starts as "[", so a size above 1 means an earlier box needs a comma after it.
            boxes += std::string(boxes.size() > 1 ? "," : "") + "[" + json_str(t.text) + "," + px(t.x) + "," + px(t.y) +
                     "," + px(t.w) + "," + px(t.h) + "]";
        }
        // Both lists keep the order of *texts, so entry i of one matches entry i of the other.
        o += ",\"texts\":" + json_list(names) + ",\"text_boxes\":" + boxes + "]";
    }
    return o + "}";
}

// The exit code is not part of this object; violations is the count that turns an otherwise clean
// exit into 1.
std::string summary_json(const HeadlessSummary& s) {
    std::string o = "{";
    o += "\"frames\":" + std::to_string(s.frames);
    o += ",\"scene\":" + json_str(s.scene);
    o += ",\"state\":" + json_str(s.state);
    o += ",\"p1_score\":" + std::to_string(s.p1_score);
    o += ",\"p2_score\":" + std::to_string(s.p2_score);
    o += ",\"tackles\":" + std::to_string(s.tackles);
    o += ",\"tries\":" + std::to_string(s.tries);
    o += ",\"violations\":" + std::to_string(s.violations);
    // The seed the run really used: a requested 0 shows as 1.
    o += ",\"seed\":" + std::to_string(s.seed);
    o += ",\"stopped_by\":" + json_str(s.stopped_by);
    if (!s.failed_saves.empty()) o += ",\"failed_saves\":" + json_list(s.failed_saves);
    return o + "}";
}

}  // namespace app
