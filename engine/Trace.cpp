/*
 * Builds each trace line as text and hands it to the single sink; without a clock the time is 0.
 */
#include "engine/Trace.h"

namespace engine {
namespace {

Trace::Sink& sink() {
    static Trace::Sink s;
    return s;
}

std::function<double()>& clock() {
    static std::function<double()> c;
    return c;
}

}  // namespace

void Trace::setSink(Sink s) {
    sink() = std::move(s);
}

bool Trace::enabled() {
    return static_cast<bool>(sink());
}

void Trace::setClock(std::function<double()> c) {
    clock() = std::move(c);
}

void Trace::emit(std::string_view kind, const JsonObject& fields) {
    if (!sink()) return;
    const double t = clock() ? clock()() : 0.0;
    std::string line = "{\"t\":" + jsonNumber(t) + ",\"kind\":" + jsonEscape(kind);
    if (!fields.empty()) {
        const std::string body = fields.str();
        line += ',';
        // Cuts the braces off the fields' own text: {"a":1} has 7 characters, so 5 from position 1
        // leave "a":1.
        line.append(body, 1, body.size() - 2);
    }
    line += '}';
    sink()(line);
}

}  // namespace engine
