// Which renderer a session draws with: the GL ES 2 renderer where a context
// can be made, else the software one (auto), or either one by name.
//
//     std::optional<RendererChoice> c = parseRendererChoice("gles2");
#pragma once

#include <optional>
#include <string>

namespace host {

enum class RendererChoice { Auto, Gles2, Software };

inline std::optional<RendererChoice> parseRendererChoice(const std::string& name) {
    if (name == "auto") return RendererChoice::Auto;
    if (name == "gles2") return RendererChoice::Gles2;
    if (name == "software") return RendererChoice::Software;
    return std::nullopt;
}

}  // namespace host
