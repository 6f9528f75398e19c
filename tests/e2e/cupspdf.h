#pragma once

#include <pwd.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <functional>

#include "pdftools.h"

// Where the cups-pdf queue of the tests puts a printed job, and how to wait for it.
namespace cupspdf {

// Where cups-pdf may write a job of this user: the Out folder of its configuration (the job
// owner's ~/PDF unless changed), and its folders for users it does not know.
inline QStringList outputFolders() {
    const passwd* user = getpwuid(getuid());
    const QString home = user != nullptr ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
    const QString name = user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString();
    QStringList folders;
    QFile configuration("/etc/cups/cups-pdf.conf");
    if (configuration.open(QIODevice::ReadOnly | QIODevice::Text)) {
        static const QRegularExpression out("^Out\\s+(\\S+)", QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = out.match(QString::fromUtf8(configuration.readAll()));
        if (match.hasMatch()) {
            QString folder = match.captured(1);
            folder.replace("${HOME}", home).replace("${USER}", name);
            folders.append(folder);
        }
    }
    folders << home + "/PDF" << QDir::homePath() + "/PDF"
            << "/var/spool/cups-pdf/" + name << "/var/spool/cups-pdf/ANONYMOUS";
    folders.removeDuplicates();
    return folders;
}

// The PDF file cups-pdf made of a job titled title, once it is complete and ours says it is the
// one looked for (other jobs of the same title may be printing at the same time); empty when
// none appears before the deadline. wait is called between two looks.
inline QString waitForOutput(const QString& title, QDeadlineTimer deadline,
                             const std::function<bool(const QString&)>& ours,
                             const std::function<void()>& wait) {
    const QStringList folders = outputFolders();
    QHash<QString, qint64> lastSizes;
    do {
        for (const QString& folder : folders) {
            // cups-pdf names the file after the job's title, with what it appends to it.
            const QFileInfoList found =
                QDir(folder).entryInfoList({title + "*.pdf"}, QDir::Files, QDir::Time);
            for (const QFileInfo& file : found) {
                // Written when its size stays the same and poppler reads its pages.
                const qint64 last = lastSizes.value(file.filePath(), -1);
                lastSizes[file.filePath()] = file.size();
                if (file.size() > 0 && file.size() == last &&
                    pdftools::pageCount(file.filePath()) > 0 && ours(file.filePath())) {
                    return file.filePath();
                }
            }
        }
        wait();
    } while (!deadline.hasExpired());
    qWarning("no PDF titled %s in %s", qPrintable(title), qPrintable(folders.join(", ")));
    return {};
}

}  // namespace cupspdf
