#include "core/links/agw_stream_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bremora {
namespace {

using namespace std::string_literals;

std::string frameBytes(char kind, const std::string& data, std::uint8_t port = 0,
                       const std::string& from = "", const std::string& to = "") {
    const AgwFrameBuild built = buildAgwFrame(from, to, data, kind, port, "");
    EXPECT_TRUE(built.error.empty());
    return built.bytes;
}

std::vector<AgwFrame> drain(AgwStreamReader& reader) {
    std::vector<AgwFrame> frames;
    AgwFrame frame;
    while (reader.next(frame) == AgwStreamReader::Status::Frame)
        frames.push_back(frame);
    return frames;
}

const std::string kMonitorText =
    " 1:Fm N0CALL-1 To APRS Via WIDE1-1,WIDE2-1 <UI pid=F0 Len=24 PF=0 >[07:33:31]\r"
    "!5241.00N/00230.00W-Test\r\0"s;

TEST(AgwStreamReader, ReadsHeaderFieldsAndData) {
    AgwStreamReader reader;
    reader.append(frameBytes('U', kMonitorText, 1, "N0CALL-1", "APRS-12345"));
    AgwFrame frame;
    ASSERT_EQ(reader.next(frame), AgwStreamReader::Status::Frame);
    EXPECT_EQ(frame.port, 1);
    EXPECT_EQ(frame.kind, 'U');
    EXPECT_EQ(frame.callFrom, "N0CALL-1");
    EXPECT_EQ(frame.callTo, "APRS-12345");
    EXPECT_EQ(frame.data, kMonitorText);
    EXPECT_EQ(reader.next(frame), AgwStreamReader::Status::NeedMore);
}

TEST(AgwStreamReader, SeveralFramesInOneRead) {
    const std::string version = "\xD0\x07\0\0\x0F\0\0\0"s;
    const std::string ports = "2;Port1 first soundcard mono;Port2 second soundcard mono;\0"s;
    AgwStreamReader reader;
    reader.append(frameBytes('R', version) + frameBytes('G', ports) + frameBytes('R', version));
    const std::vector<AgwFrame> frames = drain(reader);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].kind, 'R');
    EXPECT_EQ(frames[0].data, version);
    EXPECT_EQ(frames[1].kind, 'G');
    EXPECT_EQ(frames[1].data, ports);
    EXPECT_EQ(frames[2].kind, 'R');
}

TEST(AgwStreamReader, FrameSplitAtEveryPointIsReassembled) {
    const std::string stream = frameBytes('U', kMonitorText) + frameBytes('T', "x");
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        AgwStreamReader reader;
        reader.append(stream.substr(0, cut));
        std::vector<AgwFrame> frames = drain(reader);
        reader.append(stream.substr(cut));
        for (AgwFrame& f : drain(reader))
            frames.push_back(f);
        ASSERT_EQ(frames.size(), 2u) << cut;
        EXPECT_EQ(frames[0].data, kMonitorText);
        EXPECT_EQ(frames[1].kind, 'T');
    }
}

TEST(AgwStreamReader, ByteByByteDelivery) {
    const std::string stream = frameBytes('U', kMonitorText) + frameBytes('m', "");
    AgwStreamReader reader;
    std::vector<AgwFrame> frames;
    for (char c : stream) {
        reader.append(std::string(1, c));
        for (AgwFrame& f : drain(reader))
            frames.push_back(f);
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].data, kMonitorText);
    EXPECT_EQ(frames[1].kind, 'm');
    EXPECT_TRUE(frames[1].data.empty());
}

TEST(AgwStreamReader, LargeBurstIsReadInOrder) {
    std::string burst;
    const int count = 20000;
    for (int i = 0; i < count; ++i)
        burst += frameBytes('U', std::to_string(i));
    AgwStreamReader reader;
    reader.append(burst);
    const std::vector<AgwFrame> frames = drain(reader);
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(frames.front().data, "0");
    EXPECT_EQ(frames.back().data, std::to_string(count - 1));
}

TEST(AgwStreamReader, LargestAllowedFrameIsRead) {
    const std::string data(AgwStreamReader::kMaxDataLength, 'd');
    const std::string bytes = frameBytes('U', data);
    AgwStreamReader reader;
    AgwFrame frame;
    reader.append(bytes.substr(0, bytes.size() - 1));
    EXPECT_EQ(reader.next(frame), AgwStreamReader::Status::NeedMore);
    reader.append(bytes.substr(bytes.size() - 1));
    ASSERT_EQ(reader.next(frame), AgwStreamReader::Status::Frame);
    EXPECT_EQ(frame.data.size(), AgwStreamReader::kMaxDataLength);
}

// Frames read where the bytes lie: a frame cut over several reads is whole, though each
// read's bytes are gone once drained.
TEST(AgwStreamReader, InPlaceReadsKeepWhatIsLeftOver) {
    const std::string stream =
        frameBytes('U', kMonitorText, 0, "G4ABC-7") + frameBytes('T', "x") + frameBytes('R', "");
    for (std::size_t cut : {1, 20, 36, 100, 150}) {
        AgwStreamReader reader;
        std::vector<AgwFrame> frames;
        for (std::size_t at = 0; at < stream.size(); at += cut) {
            std::string read = stream.substr(at, cut);
            reader.appendInPlace(read);
            for (const AgwFrame& frame : drain(reader))
                frames.push_back(frame);
            read.assign(read.size(), '\xEE');
        }
        ASSERT_EQ(frames.size(), 3u) << "cut " << cut;
        EXPECT_EQ(frames[0].callFrom, "G4ABC-7") << "cut " << cut;
        EXPECT_EQ(frames[0].data, kMonitorText) << "cut " << cut;
        EXPECT_EQ(frames[1].data, "x") << "cut " << cut;
        EXPECT_EQ(frames[2].kind, 'R') << "cut " << cut;
        EXPECT_TRUE(reader.pending().empty()) << "cut " << cut;
    }
}

TEST(AgwStreamReader, OversizedLengthIsCorruptUntilReset) {
    std::string header(36, '\0');
    header[4] = 'U';
    header.replace(28, 4, "\x01\x00\x01\x00"s);  // 65537
    AgwStreamReader reader;
    AgwFrame frame;
    reader.append(header);
    EXPECT_EQ(reader.next(frame), AgwStreamReader::Status::Corrupt);
    reader.append(frameBytes('U', "ok"));
    EXPECT_EQ(reader.next(frame), AgwStreamReader::Status::Corrupt);

    reader.reset();
    reader.append(frameBytes('U', "ok"));
    ASSERT_EQ(reader.next(frame), AgwStreamReader::Status::Frame);
    EXPECT_EQ(frame.data, "ok");
}

TEST(AgwStreamReader, ShortInputNeedsMore) {
    AgwStreamReader reader;
    AgwFrame frame;
    EXPECT_EQ(reader.next(frame), AgwStreamReader::Status::NeedMore);
    reader.append(std::string(35, '\0'));
    EXPECT_EQ(reader.next(frame), AgwStreamReader::Status::NeedMore);
    reader.append(std::string(1, '\0'));
    EXPECT_EQ(reader.next(frame), AgwStreamReader::Status::Frame);
    EXPECT_TRUE(frame.data.empty());
}

TEST(AgwStreamReader, ResetDropsPartialFrame) {
    const std::string bytes = frameBytes('U', kMonitorText);
    AgwStreamReader reader;
    reader.append(bytes.substr(0, 50));
    reader.reset();
    reader.append(frameBytes('T', "own"));
    AgwFrame frame;
    ASSERT_EQ(reader.next(frame), AgwStreamReader::Status::Frame);
    EXPECT_EQ(frame.kind, 'T');
    EXPECT_EQ(frame.data, "own");
}

}  // namespace
}  // namespace bremora
