// A class's own name at compile time, without its namespaces: the name
// Node::className() reads at run time and the scene graph dump shows. Tables
// keyed by a scene's class use it, so a key is the class itself and a typo
// does not compile. The class may be only declared (class Sprite;).
//
//     constexpr std::string_view key = engine::typeName<engine::Sprite>();  // "Sprite"
//     const char* text = engine::typeNameText<engine::Sprite>();            // "Sprite"
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

namespace detail {

// GCC and Clang spell the type in __PRETTY_FUNCTION__ as "... [with T = ns::Name]"
// or "... [T = ns::Name]".
constexpr std::string_view typeNameIn(std::string_view pretty) {
    const size_t eq = pretty.find("T = ");
    if (eq == std::string_view::npos) return {};
    std::string_view name = pretty.substr(eq + 4);
    name = name.substr(0, name.find_first_of(";]"));
    const size_t colons = name.rfind("::");
    return colons == std::string_view::npos ? name : name.substr(colons + 2);
}

}  // namespace detail

template <class T>
constexpr std::string_view typeName() {
    return detail::typeNameIn(__PRETTY_FUNCTION__);
}

namespace detail {

// The name with a '\0' after it, kept for the program's whole run.
template <class T>
struct TypeNameText {
    static constexpr std::string_view view = typeName<T>();
    static constexpr auto text = [] {
        std::array<char, view.size() + 1> out{};
        for (size_t i = 0; i < view.size(); ++i) out[i] = view[i];
        return out;
    }();
};

}  // namespace detail

// The same name as a C string, for tables of const char*.
template <class T>
constexpr const char* typeNameText() {
    return detail::TypeNameText<T>::text.data();
}

}  // namespace engine
