/// The constants and variables that the expressions of a layout can name. For the message thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kivo {

class NamedValues {
public:
    /// Forgets, when it ends, all that was pushed during its life.
    class Scope {
    public:
        explicit Scope(NamedValues& list) : values(list), length(list.stack.size()) {}
        ~Scope() { values.stack.resize(length); }

        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        NamedValues& values;
        size_t length;
    };

    /// Outlives every scope.
    void set(const std::string& name, int value) { lasting[name] = value; }

    /// Hides earlier values of the name until the scope ends.
    void push(std::string name, int value) { stack.push_back({std::move(name), value}); }

    std::optional<int> find(std::string_view name) const {
        for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry)
            if (entry->name == name)
                return entry->value;
        if (const auto entry = lasting.find(name); entry != lasting.end())
            return entry->second;
        return std::nullopt;
    }

private:
    struct NamedValue {
        std::string name;
        int value = 0;
    };

    std::map<std::string, int, std::less<>> lasting;
    std::vector<NamedValue> stack;
};

} // namespace Kivo
