#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "datafilefixture.h"
#include "fonttable.h"
#include "frmvexa.h"
#include "recordingmessages.h"
#include "recordingprogramend.h"
#include "viewer.h"

namespace vexa::test {

// The dictionary the shell tests paste with: annyeong is cut into an-nyeong, haseyo is found
// whole.
inline const std::vector<FixtureEntry>& shellEntries() {
    static const std::vector<FixtureEntry> entries = {
        {U"a", 1, U"an", U"안"},
        {U"n", 1, U"nyeong", U"녕"},
        {U"h", 1, U"haseyo", U"하세요"},
    };
    return entries;
}

// The notice of a command that waits for the pass to end.
inline const QString BUSY_NOTICE =
    QString::fromUtf8("ただいま文章を変換中です。\r\n変換が終了するまでこの機能は無効です。");

// Lines of Japanese text, every one of them also holding a converted word.
inline QString mixedLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        lines << QString::fromUtf8("%1 行目は annyeong です").arg(i + 1);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A fresh working directory holding the fixture data files; the process works in it while the
// object lives.
class WorkingDirectory {
public:
    WorkingDirectory() : previous_(QDir::currentPath()) {
        writeDataFiles(path().toStdString(), shellEntries());
        QDir::setCurrent(path());
    }
    ~WorkingDirectory() { QDir::setCurrent(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    QString path() const { return directory_.path(); }
    QString file(const QString& name) const { return directory_.filePath(name); }
    QString settingsFile() const { return file(QStringLiteral("vexa.ini")); }

    void writeSettingsFile(const QByteArray& bytes) const {
        QFile out(settingsFile());
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            throw std::runtime_error("cannot write the settings file");
        }
    }

    // The settings file's lines without their line ends; empty when there is no file.
    QStringList settingsLines() const {
        QFile in(settingsFile());
        if (!in.open(QIODevice::ReadOnly)) {
            return {};
        }
        QStringList lines = QString::fromUtf8(in.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty()) {
            lines.removeLast();
        }
        return lines;
    }

private:
    QTemporaryDir directory_;
    QString previous_;
};

// The base of the tests of a whole viewer: started in a fresh working directory and shown at
// 640 × 480 pixels, its messages and program ends recorded.
class ShownViewerTest : public QObject {
protected:
    std::optional<WorkingDirectory> directory;
    platform::FontTable fonts;
    RecordingMessages messages;
    RecordingProgramEnd programEnd;
    std::unique_ptr<shell::Viewer> viewer;

    ui::frmVexa& form() { return viewer->form(); }
    pipeline::ConversionPass& pass() { return viewer->pass(); }

    // The whole of a test's init(): a machine without the Korean font skips the test.
    void startViewer() {
        messages.messages.clear();
        programEnd.exitCodes.clear();
        directory.emplace();
        if (!fonts.resolve(QString::fromUtf8("標準ハングル"))) {
            QSKIP("Noto Sans CJK KR (fonts-noto-cjk) is not installed");
        }
        viewer = std::make_unique<shell::Viewer>(fonts, messages, programEnd);
        QVERIFY(viewer->StartUp());
        form().resize(640, 480);
        form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
        QTRY_COMPARE(form().size(), QSize(640, 480));
    }

    // The whole of a test's cleanup().
    void stopViewer() {
        viewer.reset();
        directory.reset();
        QGuiApplication::clipboard()->clear();
    }
};

}  // namespace vexa::test
