// NameCache: what a name field of a drawable component was last looked up as (a sorting layer's
// index, a sprite's catalog entry), kept on the component so that the draw list looks the name up
// again only once the name or the table changed. A copied component starts without it.
#pragma once

#include <cstdint>
#include <string>

namespace chipfall {

template <class Value>
class NameCache {
public:
    NameCache() = default;
    NameCache(const NameCache&) {}
    NameCache& operator=(const NameCache&) { return *this; }

    // `table` has GetRevision(), which changes whenever its names change; lookup(table, name).
    template <class Table, class Lookup>
    Value Get(const std::string& name, const Table& table, Lookup lookup) {
        if (table_ != &table || revision_ != table.GetRevision() || name_ != name) {
            name_ = name;
            table_ = &table;
            revision_ = table.GetRevision();
            value_ = lookup(table, name);
        }
        return value_;
    }

private:
    std::string name_;
    const void* table_ = nullptr;
    uint64_t revision_ = 0;
    Value value_{};
};

}  // namespace chipfall
