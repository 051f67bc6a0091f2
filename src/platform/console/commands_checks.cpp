// Commands that read the game: `print` writes one line per value, `expect` checks one.
#include <optional>

#include "command_handlers.h"
#include "console_error.h"
#include "console_session.h"
#include "platform/core/log.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/registry/field_codec.h"
#include "platform/registry/registry.h"
#include "platform/registry/type_info.h"
#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"

namespace engine::console_commands {

namespace {

// One value read from a component, in the forms the checks need: the JSON value is compared, while
// the label, type name and printed text go into output and messages.
struct FieldReading {
    std::string label;  // "Type.field"
    std::string typeName;
    nlohmann::json value;
    bool reference = false;
    std::string printed;  // as scene files write it; a reference as the bare object path
};

// What a component is now beyond its registered fields: its enabled flag, and for a renderer the
// material it draws with (its own copy once the game changed it): "material.color" and the like.
std::optional<FieldReading> readState(const Component& c, const std::string& fieldName) {
    const TypeInfo* type = c.typeInfo();
    // A registered field wins over the built-in names, so a component that registers its own
    // "enabled" is read through its registry entry.
    if (type && type->findField(fieldName)) return std::nullopt;
    FieldReading r;
    r.label = ConsoleAddressing::typeName(c) + "." + fieldName;
    if (fieldName == "enabled") {
        r.typeName = "bool";
        r.value = c.enabled();
    } else if (const auto* renderer = dynamic_cast<const Renderer*>(&c); renderer && fieldName.starts_with("material.")) {
        const Material* m = renderer->drawMaterial();
        // 9 is the length of "material.", which starts_with has already confirmed.
        const std::string part = fieldName.substr(9);
        if (!m) throw ScriptError(r.label + ": the renderer has no material");
        if (part == "color" || part == "emission") {
            r.typeName = "colour";
            // Colours go through the field codec, so they take the same JSON form as a colour
            // field and can be compared in the same way.
            r.value = FieldCodec<Color>::write(part == "color" ? m->color : m->emission);
        } else if (part == "mainTextureOffset" || part == "mainTextureScale") {
            const glm::vec2& v = part == "mainTextureOffset" ? m->mainTextureOffset : m->mainTextureScale;
            r.typeName = "vector2";
            r.value = nlohmann::json::array({v.x, v.y});
        } else if (part == "transparent") {
            r.typeName = "bool";
            r.value = m->transparent;
        } else {
            // An unknown part after "material." on a renderer is refused here, whereas the branch
            // below returns nothing and lets readField go on to the registered fields.
            throw ScriptError(r.label + ": a material has color, emission, mainTextureOffset, mainTextureScale and transparent");
        }
    } else {
        return std::nullopt;
    }
    r.printed = formatJson(r.value, false);
    return r;
}

// Tries the built-in state first and the registered fields second. Both `print field` and `expect
// field` read through here, so the value in a failure message has the same form as the printed
// one.
FieldReading readField(ConsoleSession& s, const std::string& target, const std::string& fieldName) {
    const Component& c = s.address().component(target);
    if (auto state = readState(c, fieldName)) return *state;
    const FieldInfo& f = ConsoleAddressing::field(c, fieldName);
    FieldReading r;
    r.label = ConsoleAddressing::typeName(c) + "." + fieldName;
    r.typeName = f.typeName;
    r.value = f.write(c);
    // An array of references is not flagged, so fieldMatches compares it as JSON and not as one
    // object path.
    r.reference = ConsoleAddressing::isReferenceField(f) && !r.value.is_array();
    r.printed = formatJson(r.value, r.reference);
    return r;
}

// Stops an ordering operator on a value without an order. It is a ScriptError because the script
// is wrong, whatever the game's value is.
void needEquality(CompareOp op, const FieldReading& r) {
    if (!isEqualityOp(op)) {
        throw ScriptError(std::string(compareOpText(op)) + " compares numbers; " + r.label + " (" + r.typeName + ") takes == or !=");
    }
}

// Goes from cheap to costly: null matches only the word null, then the stored path is compared as
// text, and only then are both sides looked up as objects.
bool sameReference(ConsoleSession& s, const std::string& target, const std::string& fieldName, const FieldReading& r,
                   const std::string& expected) {
    if (r.value.is_null()) return expected == "null";
    if (r.value.is_string() && r.value.get<std::string>() == expected) return true;
    // A name or another path of the same object counts as the same reference.
    try {
        // Compares addresses, so two spellings match only if they lead to the same object. The
        // second lookup follows the field itself, written as "target.field".
        return &s.address().object(expected) == &s.address().object(target + "." + fieldName);
    } catch (const ScriptError&) {
        // A lookup that throws counts as a different object, so `==` fails and `!=` passes instead
        // of the script being refused.
        return false;
    }
}

// Chooses the comparison by the JSON kind of the value, not by the registered type. Numbers come
// first because they alone take `<` and the like; the other kinds pass needEquality. The order of
// the later tests matters as well.
bool fieldMatches(ConsoleSession& s, const CommandInput& in, const FieldReading& r) {
    const CompareOp op = in[2].op;
    const std::string& expected = in.text(3);
    if (r.value.is_number()) {
        const auto number = parseNumber(expected);
        if (!number) throw ScriptError(r.label + " (" + r.typeName + "): '" + expected + "' is not a number");
        return compareNumbers(r.value.get<double>(), op, *number);
    }
    needEquality(op, r);
    if (r.value.is_boolean()) {
        const auto flag = parseBool(expected);
        if (!flag) throw ScriptError(r.label + " (bool): '" + expected + "' is not true or false");
        return compareEqual(r.value.get<bool>() == *flag, op);
    }
    // Must precede the string and null tests: a reference can hold a string or null, and the plain
    // string test would reject another valid name of the same object.
    if (r.reference) return compareEqual(sameReference(s, in.text(0), in.text(1), r, expected), op);
    if (r.value.is_string()) return compareEqual(r.value.get<std::string>() == expected, op);
    if (r.value.is_null()) return compareEqual(expected == "null", op);
    nlohmann::json wanted;
    try {
        // What remains is an array or an object, so the expected text must itself be JSON, for
        // example [1, 0.5] for a vector2.
        wanted = nlohmann::json::parse(expected);
    } catch (const nlohmann::json::exception&) {
        throw ScriptError(r.label + " (" + r.typeName + "): give the value as a scene file writes it, like " + r.printed);
    }
    return compareEqual(jsonNearlyEqual(r.value, wanted), op);
}

// The words equal the true|false choice in the command table, so expectActive can compare text
// directly.
std::string onOff(bool value) { return value ? "true" : "false"; }

}  // namespace

void printPref(ConsoleSession& s, const CommandInput& in) {
    s.print("pref " + in.text(0) + " " + std::to_string(s.prefs("print pref").getInt(in.text(0))));
}

void printScene(ConsoleSession& s, const CommandInput&) { s.print("scene " + s.runtime().activeSceneName()); }

void printTimeScale(ConsoleSession& s, const CommandInput&) { s.print("timescale " + formatNumber(s.runtime().time().timeScale())); }

void printActive(ConsoleSession& s, const CommandInput& in) {
    s.print("active " + in.text(0) + " " + onOff(s.address().object(in.text(0)).activeSelf()));
}

void printField(ConsoleSession& s, const CommandInput& in) {
    const FieldReading r = readField(s, in.text(0), in.text(1));
    s.print("field " + in.text(0) + " " + in.text(1) + " " + r.printed);
}

void printPosition(ConsoleSession& s, const CommandInput& in) {
    const glm::vec3 p = s.address().object(in.text(0)).transform().position();
    s.print("position " + in.text(0) + " " + formatNumber(p.x) + " " + formatNumber(p.y) + " " + formatNumber(p.z));
}

void printLog(ConsoleSession& s, const CommandInput& in) {
    // The table refuses a negative count, so the cast to an unsigned size cannot wrap round to a
    // huge number.
    for (const std::string& line : s.log().tail().last(static_cast<std::size_t>(in[0].integer))) s.print("log " + line);
}

void expectPref(ConsoleSession& s, const CommandInput& in) {
    const int actual = s.prefs("expect pref").getInt(in.text(0));
    // Both sides fit in 32 bits, which a double holds exactly, so comparing as doubles loses
    // nothing.
    if (!compareNumbers(actual, in[1].op, static_cast<double>(in[2].integer))) {
        throw CheckFailure("actual " + std::to_string(actual));
    }
}

void expectScene(ConsoleSession& s, const CommandInput& in) {
    const std::string& actual = s.runtime().activeSceneName();
    if (actual != in.text(0)) throw CheckFailure("actual " + actual);
}

void expectTimeScale(ConsoleSession& s, const CommandInput& in) {
    const float actual = s.runtime().time().timeScale();
    if (!compareNumbers(actual, in[0].op, in[1].number)) throw CheckFailure("actual " + formatNumber(actual));
}

void expectActive(ConsoleSession& s, const CommandInput& in) {
    // The object's own flag, the one the game switches; a parent being off does not count here.
    const bool actual = s.address().object(in.text(0)).activeSelf();
    if (onOff(actual) != in.text(1)) throw CheckFailure("actual " + onOff(actual));
}

void expectField(ConsoleSession& s, const CommandInput& in) {
    const FieldReading r = readField(s, in.text(0), in.text(1));
    if (!fieldMatches(s, in, r)) throw CheckFailure("actual " + r.printed);
}

// Passes if the text occurs anywhere in a line written since the last mark; case and spacing
// count.
void expectLog(ConsoleSession& s, const CommandInput& in) {
    LogTail& tail = s.log().tail();
    const std::vector<std::string> lines = tail.linesSinceMark();
    // Moves the mark before searching, so the lines are used up whether the check passes or fails.
    // If "saved" and "loaded" were both written before two checks in a row, the second check no
    // longer sees either line. The lines were copied first, so the search and the message still
    // have them.
    tail.mark();
    for (const std::string& line : lines) {
        if (line.find(in.text(0)) != std::string::npos) return;
    }
    std::string why = "no log line containing \"" + in.text(0) + "\" since the previous expect log";
    // Tells silence apart from the wrong text: either nothing was written, or the count and the
    // last line are shown.
    why += lines.empty() ? " (none was written)" : " (" + std::to_string(lines.size()) + " written, the last: \"" + lines.back() + "\")";
    throw CheckFailure(why);
}

}  // namespace engine::console_commands
