#pragma once
// The remembered choices, kept in memory for one test: for the controller's tests and the
// window's.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ui/form/FormView.h"

namespace colvane::testing {

class MemoryChoices : public StoredChoices {
public:
    std::map<std::string, std::string, std::less<>> values;
    std::optional<std::string> Read(std::string_view name) const override {
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    void Write(std::string_view name, std::string_view value) override { values[std::string(name)] = value; }
};

}  // namespace colvane::testing
