#include "core/util/text.h"

#include <gtest/gtest.h>

#include <string>

namespace bremora {
namespace {

// Against the library's search, over texts of every length up to a few words, the
// character at every place or nowhere, with bytes that differ from it by one bit around.
TEST(LastOf, FindsWhatTheLibraryFinds) {
    const std::string filler = "N0DIG-2,\xAA\x80\x2B\x28\x6A\xFFWIDE2-1 ";
    for (std::size_t size = 0; size <= 40; ++size) {
        std::string text;
        for (std::size_t i = 0; i < size; ++i)
            text += filler[i % filler.size()];
        EXPECT_EQ(lastOf(text, '*'), std::string_view(text).rfind('*')) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string marked = text;
            marked[at] = '*';
            EXPECT_EQ(lastOf(marked, '*'), at) << size << " " << at;
            if (at > 0) {
                marked[0] = '*';
                EXPECT_EQ(lastOf(marked, '*'), at) << size << " " << at;
            }
        }
    }
    EXPECT_EQ(lastOf("N0DIG-2*,N1DIG-3*,WIDE2-1", ','), 17u);
    EXPECT_EQ(lastOf(std::string(20, '\xAA'), '\xAA'), 19u);
}

}  // namespace
}  // namespace bremora
