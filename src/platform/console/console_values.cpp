/*
 * Converts between script text and values, and compares values for checks. The parsers accept a
 * text only when all of it is consumed and otherwise return nothing, leaving the error message to
 * the caller. Comparisons of numbers, alone or inside JSON, share one tolerance, and printed
 * floats go through formatNumber, so nested values look the same as single ones.
 */
#include "console_values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

std::optional<CompareOp> parseCompareOp(std::string_view text) {
    if (text == "==") return CompareOp::Equal;
    if (text == "!=") return CompareOp::NotEqual;
    if (text == "<") return CompareOp::Less;
    if (text == "<=") return CompareOp::LessEqual;
    if (text == ">") return CompareOp::Greater;
    if (text == ">=") return CompareOp::GreaterEqual;
    return std::nullopt;
}

std::string_view compareOpText(CompareOp op) {
    switch (op) {
    case CompareOp::Equal: return "==";
    case CompareOp::NotEqual: return "!=";
    case CompareOp::Less: return "<";
    case CompareOp::LessEqual: return "<=";
    case CompareOp::Greater: return ">";
    case CompareOp::GreaterEqual: return ">=";
    }
    return "?";
}

bool isEqualityOp(CompareOp op) { return op == CompareOp::Equal || op == CompareOp::NotEqual; }

std::optional<long long> parseInteger(std::string_view text) {
    // std::from_chars takes a minus sign but no plus, so one plus is removed first. A lone "+"
    // becomes empty and is refused below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters ("12abc", "3.0") and values too large for long long are refused, not cut
    // short.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> parseNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars also reads "inf" and "nan"; the finite test keeps them out of comparisons
    // and fields.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

bool compareNumbers(double actual, CompareOp op, double expected) {
    // Every operator uses this band, so exactly one of less, equal and greater holds for finite
    // numbers. With 1.00005 against 1, == and <= and >= hold, while < and > do not.
    const bool near = std::fabs(actual - expected) <= kConsoleTolerance;
    switch (op) {
    case CompareOp::Equal: return near;
    case CompareOp::NotEqual: return !near;
    case CompareOp::Less: return actual < expected && !near;
    case CompareOp::LessEqual: return actual < expected || near;
    case CompareOp::Greater: return actual > expected && !near;
    case CompareOp::GreaterEqual: return actual > expected || near;
    }
    return false;
}

// Any operator other than != returns the plain equality result, so callers must refuse ordering
// operators first, as isEqualityOp allows.
bool compareEqual(bool equal, CompareOp op) { return op == CompareOp::NotEqual ? !equal : equal; }

std::string formatNumber(double value) {
    char buffer[64];
    // Fields hold floats: print the float's shortest form unless the value needs a double.
    const auto asFloat = static_cast<float>(value);
    // A float 0.1 widened to double is 0.10000000149..., yet it survives the cast and prints as
    // "0.1". 16777217 has no exact float, so it takes the double branch and keeps its last digit.
    const auto result = static_cast<double>(asFloat) == value ? std::to_chars(buffer, buffer + sizeof buffer, asFloat)
                                                              : std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string out(buffer, result.ptr);
    return out == "-0" ? "0" : out;
}

std::string formatJson(const nlohmann::json& value, bool bareString) {
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::number_integer: return std::to_string(value.get<long long>());
    // Unsigned values have their own case because those above the long long range would come out
    // negative.
    case nlohmann::json::value_t::number_unsigned: return std::to_string(value.get<unsigned long long>());
    case nlohmann::json::value_t::number_float: return formatNumber(value.get<double>());
    case nlohmann::json::value_t::string: return bareString ? value.get<std::string>() : value.dump();
    case nlohmann::json::value_t::array: {
        std::string out = "[";
        // The recursive call leaves `bareString` at false, so strings inside a list or object keep
        // their quotes.
        for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + formatJson(value[i]);
        return out + "]";
    }
    case nlohmann::json::value_t::object: {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            out += (first ? "" : ", ") + nlohmann::json(key).dump() + ": " + formatJson(item);
            first = false;
        }
        return out + "}";
    }
    default: return value.dump();
    }
}

bool jsonNearlyEqual(const nlohmann::json& a, const nlohmann::json& b) {
    // Integers and floats meet here as doubles, so 2 and 2.00005 count as equal whatever their
    // stored number type.
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= kConsoleTolerance;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!jsonNearlyEqual(a[i], b[i])) return false;
        }
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (const auto& [key, item] : a.items()) {
            // With equal sizes, finding each key of `a` in `b` proves the key sets match. The
            // contains test must come first, because indexing a const object needs an existing
            // key.
            if (!b.contains(key) || !jsonNearlyEqual(item, b[key])) return false;
        }
        return true;
    }
    return a == b;
}

}  // namespace engine
