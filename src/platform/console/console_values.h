#pragma once
// Reading the console's argument values and writing the values it prints: numbers, comparisons
// and field values in the form scene files use.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// Numbers count as equal within this distance (float fields, positions, the time scale).
inline constexpr double kConsoleTolerance = 1e-4;

std::optional<CompareOp> parseCompareOp(std::string_view text);
std::string_view compareOpText(CompareOp op);
bool isEqualityOp(CompareOp op);  // == and !=, the only ones for texts, flags and paths

std::optional<long long> parseInteger(std::string_view text);  // whole numbers only
std::optional<double> parseNumber(std::string_view text);      // finite decimal numbers
std::optional<bool> parseBool(std::string_view text);          // "true" / "false"

bool compareNumbers(double actual, CompareOp op, double expected);
bool compareEqual(bool equal, CompareOp op);  // turns an equality result into the op's answer

// The shortest text that reads back as the same float ("0.1", "2", "1e-05").
std::string formatNumber(double value);
// A value as a scene file writes it: numbers, true/false, quoted strings, lists in brackets.
// `bareString` writes a top-level string without quotes (object paths).
std::string formatJson(const nlohmann::json& value, bool bareString = false);
// Structural equality with numbers compared within the tolerance.
bool jsonNearlyEqual(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace engine
