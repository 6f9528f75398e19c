#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "conversionpass.h"
#include "converter.h"
#include "datafiles.h"
#include "fixturedatafiles.h"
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
// annyeong, which is longer than any key and so is cut into an-nyeong.
inline const std::vector<FixtureEntry>& passEntries() {
    static const std::vector<FixtureEntry> entries = {
        {U"an", U"안"},           {U"nyeong", U"녕"},
        {U"haseyo", U"하세요"},   {U"ilda", U"일다"},
        {U"abc", U"에이비씨"},    {U"sa", U"사"},
        {U"rang", U"랑"},         {U"t", U"ㄷ"},
        {U"*abc0", U"<*abc0>"},   {U"*abc0_d", U"<*abc0_d>"},
        {U"zaa", U"<zaa>", true},
    };
    return entries;
}

// A converter loaded from fixture data files through LoadDataFiles, and a pass over it.
class PassTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ = std::filesystem::path(::testing::TempDir()) /
                     ("vexa-pass-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(directory_);
        writeFixtureDataFiles(directory_, passEntries());
        RecordingMessages messages;
        ASSERT_TRUE(pipeline::LoadDataFiles(converter, directory_.string(), messages));
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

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
    std::filesystem::path directory_;
};

}  // namespace vexa::test
