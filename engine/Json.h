// A small JSON writer for the trace and the scene-graph dump: builds one
// object at a time as text, with keys in the order they are written.
//
//     JsonObject o;
//     o.add("kind", "log").add("text", "hello");
//     std::string line = o.str();  // {"kind":"log","text":"hello"}
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string jsonEscape(std::string_view s);
// Shortest text that reads back as the same float, with a ".0" for integers
// so that numbers keep looking like numbers of their kind.
std::string jsonNumber(double v);

class JsonObject {
public:
    JsonObject& add(std::string_view key, std::string_view value);
    JsonObject& add(std::string_view key, const char* value) {
        return add(key, std::string_view(value));
    }
    JsonObject& add(std::string_view key, const std::string& value) {
        return add(key, std::string_view(value));
    }
    JsonObject& add(std::string_view key, double value);
    JsonObject& add(std::string_view key, float value) {
        return add(key, static_cast<double>(value));
    }
    JsonObject& add(std::string_view key, int value);
    JsonObject& add(std::string_view key, std::int64_t value);
    JsonObject& add(std::string_view key, unsigned value) {
        return add(key, static_cast<std::int64_t>(value));
    }
    JsonObject& add(std::string_view key, bool value);
    JsonObject& addNull(std::string_view key);
    // value is already JSON (an object, an array).
    JsonObject& addRaw(std::string_view key, std::string_view json);
    JsonObject& addFloats(std::string_view key, const std::vector<double>& values);

    std::string str() const { return "{" + body_ + "}"; }
    bool empty() const { return body_.empty(); }

private:
    void key(std::string_view k);
    std::string body_;
};

}  // namespace engine
