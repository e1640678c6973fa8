/*
 * Keeps diagnostics as text in a map of categories, each a map from name to value; the typed
 * Publish overloads format their value and pass it to the text overload, which stores it.
 */
#include "platform/OverlaySink.h"

#include <charconv>
#include <cstdio>

namespace chipfall {

void OverlaySink::Publish(std::string_view category, std::string_view name, std::string_view value) {
    auto group = values_.find(category);
    if (group == values_.end()) group = values_.emplace(std::string(category), Category{}).first;
    auto entry = group->second.find(name);
    // Published every frame: an unchanged value costs a comparison, not an allocation.
    if (entry == group->second.end()) {
        group->second.emplace(std::string(name), std::string(value));
    } else if (entry->second != value) {
        entry->second.assign(value);
    }
}

void OverlaySink::Publish(std::string_view category, std::string_view name, int value) {
    // The session publishes its counters every frame; to_chars writes what "%d" would.
    char text[16];
    // The longest int, -2147483648, takes 11 characters and so fits; to_chars writes no
    // terminator, hence the length taken from its end pointer.
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    Publish(category, name, std::string_view(text, static_cast<size_t>(end - text)));
}

void OverlaySink::Publish(std::string_view category, std::string_view name, bool value) {
    // The explicit string_view matters: a bare literal would convert to bool first and call this
    // same overload without end.
    Publish(category, name, value ? std::string_view("true") : std::string_view("false"));
}

void OverlaySink::Publish(std::string_view category, std::string_view name, float value) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    Publish(category, name, std::string_view(text, static_cast<size_t>(length)));
}

// The pointer leads into the map: a later Publish under the same names changes the text behind it,
// and Clear leaves it dangling.
const std::string* OverlaySink::Find(std::string_view category, std::string_view name) const {
    const auto group = values_.find(category);
    if (group == values_.end()) return nullptr;
    const auto entry = group->second.find(name);
    return entry == group->second.end() ? nullptr : &entry->second;
}

}  // namespace chipfall
