// OverlaySink: the named diagnostic values the game publishes for the developer overlay, by category
// and name, each kept as the text it last showed. The session writes into it every frame; the
// overlay panel and tests read it. Nothing in the game reads it back.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace chipfall {

class OverlaySink {
public:
    using Category = std::map<std::string, std::string, std::less<>>;

    void Publish(std::string_view category, std::string_view name, std::string_view value);
    void Publish(std::string_view category, std::string_view name, int value);
    void Publish(std::string_view category, std::string_view name, bool value);
    void Publish(std::string_view category, std::string_view name, float value);

    // The value last published under the name, or nullptr when none was.
    const std::string* Find(std::string_view category, std::string_view name) const;
    // Every category in name order, each with its values in name order.
    const std::map<std::string, Category, std::less<>>& GetValues() const { return values_; }
    void Clear() { values_.clear(); }

private:
    std::map<std::string, Category, std::less<>> values_;
};

}  // namespace chipfall
