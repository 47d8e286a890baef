/*
 * Stands in for a Canvas by appending one Call per drawing call to calls, in the order made, so a
 * test reads back exactly what was drawn and with which colour and pen. linesOnly and textsOnly
 * pick out one kind of call from that same list.
 */
#pragma once
#include <string>
#include <vector>

#include "core/util/canvas.h"

namespace bremora::testing {

// Records every call so that tests can read exactly what was drawn.
class RecordingCanvas : public Canvas {
  public:
    enum class Kind { Clear, Line, Box, Text };
    struct Call {
        Kind kind;
        // Fields a kind does not use stay zero or empty: a Text call has x2 and y2 of 0, and a Box
        // call has a pen width of 0.
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int penWidth = 0;
        Rgb colour{};
        std::string text;
    };

    void clear() override { calls.push_back(Call{Kind::Clear, 0, 0, 0, 0, 0, {}, {}}); }
    void line(double x1, double y1, double x2, double y2, int penWidth, Rgb colour) override {
        calls.push_back({Kind::Line, x1, y1, x2, y2, penWidth, colour, {}});
    }
    void fillBox(double x1, double y1, double x2, double y2, Rgb colour) override {
        calls.push_back({Kind::Box, x1, y1, x2, y2, 0, colour, {}});
    }
    void text(double x, double y, const std::string& text, Rgb colour) override {
        calls.push_back({Kind::Text, x, y, 0, 0, 0, colour, text});
    }

    // Returns copies in drawing order and leaves calls as it is, so a test can ask again.
    std::vector<Call> linesOnly() const {
        std::vector<Call> out;
        for (const auto& c : calls) {
            if (c.kind == Kind::Line)
                out.push_back(c);
        }
        return out;
    }
    std::vector<Call> textsOnly() const {
        std::vector<Call> out;
        for (const auto& c : calls) {
            if (c.kind == Kind::Text)
                out.push_back(c);
        }
        return out;
    }

    std::vector<Call> calls;
};

}  // namespace bremora::testing
