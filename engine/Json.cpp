/*
 * Builds JSON directly as text, with no tree in between. Each add call appends a key and then its
 * value to body_, which holds the members without the outer braces; str() puts those on. Strings
 * and keys pass through jsonEscape and floating-point values through jsonNumber, so only addRaw
 * can bring in text that is not checked or escaped.
 */
#include "engine/Json.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string jsonEscape(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    // Unsigned, so that bytes from 0x80 up do not turn negative and pass for control characters
    // below; UTF-8 text goes through unchanged.
    for (unsigned char ch : s) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (ch < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    out += '"';
    return out;
}

std::string jsonNumber(double v) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(v)) return "null";
    // Whole numbers print in full, 3 as "3.0"; the limit keeps the text well within buf.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", v);
        return buf;
    }
    char buf[32];
    // Adds digits until the text gives the same float. 0.1f arrives as 0.10000000149..., and six
    // digits already suffice: "0.1". Precision beyond a float's may be lost.
    for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (static_cast<float>(std::strtod(buf, nullptr)) == static_cast<float>(v)) break;
    }
    std::string out = buf;
    if (out.find_first_of(".en") == std::string::npos)
        out += ".0";  // 1.0000001 reads "1": keep it a float
    return out;
}

// The comma depends on body_ being empty, so this must run before the value is appended.
void JsonObject::key(std::string_view k) {
    if (!body_.empty()) body_ += ',';
    body_ += jsonEscape(k);
    body_ += ':';
}

JsonObject& JsonObject::add(std::string_view k, std::string_view value) {
    key(k);
    body_ += jsonEscape(value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view k, double value) {
    key(k);
    body_ += jsonNumber(value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view k, int value) {
    key(k);
    body_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view k, std::int64_t value) {
    key(k);
    body_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view k, bool value) {
    key(k);
    body_ += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::addNull(std::string_view k) {
    key(k);
    body_ += "null";
    return *this;
}

// Must be one complete JSON value, since a fragment would spoil the whole object.
JsonObject& JsonObject::addRaw(std::string_view k, std::string_view json) {
    key(k);
    body_ += json;
    return *this;
}

JsonObject& JsonObject::addFloats(std::string_view k, const std::vector<double>& values) {
    key(k);
    body_ += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) body_ += ',';
        body_ += jsonNumber(values[i]);
    }
    body_ += ']';
    return *this;
}

}  // namespace engine
