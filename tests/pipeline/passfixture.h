#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "conversionpass.h"
#include "converter.h"
#include "datafilefixture.h"
#include "datafiles.h"
#include "recordinghost.h"
#include "recordingmessages.h"
#include "utf8.h"

namespace vexa::test {

inline void PrintTo(const RecordingDevice::Run& run, std::ostream* os) {
    *os << "{line " << run.line << ", "
        << (run.font == engine::RunFont::Korean ? "korean" : "japanese") << ", \""
        << toUtf8(run.text) << "\"}";
}

// The dictionary the pass tests convert with: a few words found whole, and the syllables of
// annyeong, which is longer than any key and so is cut into an-nyeong. zaa is archaic: the
// group z holds archaic entries only.
inline const std::vector<FixtureEntry>& passEntries() {
    static const std::vector<FixtureEntry> entries = {
        {U"a", 1, U"an", U"안"},         {U"a", 2, U"abc", U"에이비씨"},
        {U"n", 1, U"nyeong", U"녕"},     {U"h", 1, U"haseyo", U"하세요"},
        {U"i", 1, U"ilda", U"일다"},     {U"s", 1, U"sa", U"사"},
        {U"r", 1, U"rang", U"랑"},       {U"t", 1, U"t", U"ㄷ"},
        {U"*", 1, U"*abc0", U"<*abc0>"}, {U"*", 2, U"*abc0_d", U"<*abc0_d>"},
        {U"z", 1, U"zaa", U"<zaa>"},
    };
    return entries;
}

// A converter loaded from fixture data files through LoadDataFiles, and a pass over it.
class PassTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeDataFiles(directory_.path(), passEntries());
        RecordingMessages messages;
        ASSERT_TRUE(pipeline::LoadDataFiles(converter, directory_.string(), messages));
    }

    // Cuts text into the page and runs a screen pass; the runs drawn on the screen.
    std::vector<RecordingDevice::Run> convert(const std::u32string& text) {
        pass.CutPageLines(text);
        pass.ConvertPass();
        return host.screen.runs;
    }

    engine::Converter converter;
    RecordingHost host;
    pipeline::ConversionPass pass{converter, host};

private:
    TempDir directory_;
};

}  // namespace vexa::test
