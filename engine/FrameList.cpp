/*
 * Turns property-list XML into frame definitions. parseFrameList checks the outer structure first,
 * then settles the format number, because readFrame picks its key names and its trim arithmetic by
 * it, and only then walks the frames. A fault in the outer structure or the format ends the parse
 * with a reason, while a bad frame is just left out and named. The lookup helpers accept a null
 * element or text and answer with null, false or an empty list, so calls can be chained without
 * checks in between.
 */
#include "engine/FrameList.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

using tinyxml2::XMLElement;

// Reads the numbers of a property-list string such as "{{1,2},{3,4}}".
std::vector<float> numbersIn(const char* text) {
    std::vector<float> out;
    if (!text) return out;
    const char* p = text;
    while (*p) {
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A lone sign or point is not a number: strtof then leaves end at p, and without the
            // extra step the loop would stay there forever.
            if (end == p) {
                ++p;
                continue;
            }
            // A number too large for a float, such as 1e999, reads as infinity. The whole list is
            // dropped, so the callers' size checks refuse it.
            if (!std::isfinite(v)) return {};
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// The value element that follows <key>name</key> inside a <dict>.
XMLElement* valueFor(XMLElement* dict, const char* name) {
    for (XMLElement* k = dict ? dict->FirstChildElement("key") : nullptr; k;
         k = k->NextSiblingElement("key")) {
        // The first matching key wins. The result is null when that key is the last element.
        if (k->GetText() && std::string_view(k->GetText()) == name) return k->NextSiblingElement();
    }
    return nullptr;
}

std::vector<float> numbersFor(XMLElement* dict, const char* name) {
    XMLElement* v = valueFor(dict, name);
    return v ? numbersIn(v->GetText()) : std::vector<float>{};
}

// The element's name carries the value, as in <true/>, so a missing key or any other element
// counts as false.
bool boolFor(XMLElement* dict, const char* name) {
    XMLElement* v = valueFor(dict, name);
    return v && std::string_view(v->Name()) == "true";
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int toInt(float v) {
    return static_cast<int>(std::lround(v));
}

// NaN fails both comparisons and is refused too. The bound keeps rounded values and their sums
// well inside an int.
bool plausible(float v) {
    return v >= -1e6f && v <= 1e6f;
}

std::optional<FrameDef> readFrame(const char* name, XMLElement* d, int format) {
    FrameDef f;
    f.name = name;
    const char* rectKey = format == 3 ? "textureRect" : "frame";
    const char* rotKey = format == 3 ? "textureRotated" : "rotated";
    const char* trimKey = format == 3 ? "spriteSourceSize" : "sourceColorRect";
    const char* sizeKey = format == 3 ? "spriteSourceSize" : "sourceSize";

    const std::vector<float> r = numbersFor(d, rectKey);
    // Nesting is ignored and only the count matters: "{{2,3},{10,20}}" gives x 2, y 3, w 10, h 20.
    if (r.size() != 4) return std::nullopt;
    for (float v : r)
        if (!plausible(v)) return std::nullopt;
    f.rect = {toInt(r[0]), toInt(r[1]), toInt(r[2]), toInt(r[3])};
    // Tested after rounding, so a width of 0.4 has become 0 and the frame is refused.
    if (f.rect.w <= 0 || f.rect.h <= 0 || f.rect.x < 0 || f.rect.y < 0) return std::nullopt;
    f.rotated = boolFor(d, rotKey);

    std::vector<float> size = numbersFor(d, sizeKey);
    // Without a usable source size the frame counts as untrimmed and takes its own width and
    // height.
    if (size.size() != 2 || !plausible(size[0]) || !plausible(size[1]) || size[0] <= 0 ||
        size[1] <= 0)
        size = {r[2], r[3]};
    f.sourceSize = {size[0], size[1]};

    if (format == 3) {
        // Version 3 gives the centre offset; the trimmed rectangle follows from it.
        const std::vector<float> off = numbersFor(d, "spriteOffset");
        const float ox = off.size() == 2 && plausible(off[0]) ? off[0] : 0;
        const float oy = off.size() == 2 && plausible(off[1]) ? off[1] : 0;
        // The offset's y points up while trim counts down from the top, hence the minus. A 60 x 40
        // frame in a 100 x 80 source with offset (5, 10) gets x = 20 + 5 = 25 and y = 20 - 10 =
        // 10.
        f.trim = {toInt((size[0] - r[2]) / 2 + ox), toInt((size[1] - r[3]) / 2 - oy), f.rect.w,
                  f.rect.h};
    } else {
        const std::vector<float> t = numbersFor(d, trimKey);
        // Only the position is taken from here; the trim's width and height are those of rect, so
        // the two cannot disagree.
        if (t.size() == 4 && plausible(t[0]) && plausible(t[1]))
            f.trim = {toInt(t[0]), toInt(t[1]), f.rect.w, f.rect.h};
        else
            f.trim = {toInt((size[0] - r[2]) / 2), toInt((size[1] - r[3]) / 2), f.rect.w, f.rect.h};
    }
    return f;
}

}  // namespace

std::optional<FrameList> parseFrameList(std::string_view xml, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<FrameList> {
        if (error) *error = why;
        return std::nullopt;
    };
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) return fail("not XML");
    XMLElement* plist = doc.FirstChildElement("plist");
    XMLElement* root = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!root) return fail("not a property list with a dictionary");
    XMLElement* frames = valueFor(root, "frames");
    if (!frames || std::string_view(frames->Name()) != "dict") return fail("no frames dictionary");

    FrameList list;
    // Stays in force when the metadata or a readable format number is absent.
    list.format = 2;
    if (XMLElement* meta = valueFor(root, "metadata")) {
        if (XMLElement* fmt = valueFor(meta, "format")) {
            const std::vector<float> n = numbersIn(fmt->GetText());
            if (n.size() == 1 && plausible(n[0])) list.format = toInt(n[0]);
        }
        if (XMLElement* tex = valueFor(meta, "textureFileName"); tex && tex->GetText())
            list.textureFile = tex->GetText();
    }
    if (list.format != 2 && list.format != 3) return fail("unsupported frame-list format");

    std::string skipped;
    for (XMLElement* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        XMLElement* d = k->NextSiblingElement();
        const char* name = k->GetText();
        if (!name) continue;
        // A frame whose entry is not a dictionary is as unreadable as one with
        // bad fields: name it, or the sheet loses it without a word.
        std::optional<FrameDef> f;
        if (d && std::string_view(d->Name()) == "dict") f = readFrame(name, d, list.format);
        if (f) {
            list.frames.push_back(std::move(*f));
        } else {
            if (!skipped.empty()) skipped += ", ";
            skipped += name;
        }
    }
    // Written on success too, which clears an old message. A returned list with a non-empty error
    // is therefore incomplete.
    if (error) *error = skipped.empty() ? "" : "unreadable frames: " + skipped;
    return list;
}

}  // namespace engine
