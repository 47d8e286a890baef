#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace bremora::testing {

// Names the cases of a parameterised test after their `name` text, every character
// that may not stand in a test name made '_'.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name = info.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    }
};

}  // namespace bremora::testing
