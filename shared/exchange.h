#pragma once

#include <QString>

// What the console, the station clients and the network alarm have in common: the names of the
// files they meet in and the texts they all show. Paths are written with "\" as the programs
// write them; shared::nativePath turns them into this machine's.
namespace shared {

// The folder the console shares with the stations, under the console's program folder. A client
// reaches it by the path in its settings file.
inline const QString kMultimediaFolder = QStringLiteral("Multimedia");
// In the shared folder: the console writes every station's record, each client reads its own.
inline const QString kStationFile = QStringLiteral("Kronel.DAT");
// In the shared folder: the message the stations show (record 1) and the operator's stored ones.
inline const QString kMessageFile = QStringLiteral("Kronel.MSG");

// A name in the shared folder as the console reaches it, from its program folder.
inline QString underMultimedia(const QString &name)
{
    return kMultimediaFolder + u'\\' + name;
}

// Sound cue k in the shared folder, which the operator may replace with recordings of his own.
inline QString soundCue(int k)
{
    return QStringLiteral("Sonidos\\Kronel-") + QString::number(k) + QStringLiteral(".wav");
}

// In the console's "Recursos" folder: the network alarm's list of shared folders to watch, which
// the console writes as a template and the operator fills in, and the alarm program's status line,
// which the console creates to start the program and deletes to stop it.
inline const QString kAlarmListFile = QStringLiteral("Recursos\\Kronel.ALR");
inline const QString kAlarmStatusFile = QStringLiteral("Recursos\\Kronel.GPS");

// In the console's "Recursos" folder: the print log that the printer-counter program fills, and
// the marker that the console writes whenever it starts that program.
inline const QString kPrintLogFile = QStringLiteral("Recursos\\Kronel.MPR");
inline const QString kPrintMarkerFile = QStringLiteral("Recursos\\Kronel.LPT");

// In the console's "Recursos" folder: the invoice history, which every receipt printed fills,
// newest first, and which the operator reads in the text editor.
inline const QString kInvoiceHistoryFile = QStringLiteral("Recursos\\Kronel.HFC");

// The program's name and version in the windows and at the head of the files and listings.
inline const QString kVersionText = QStringLiteral("Kronel 9.24");

// The stamp of a log record that holds no session or day: ten blanks, then "-- 00:00".
inline const QString kBlankStamp = QStringLiteral("          -- 00:00");

// The maker's web site as the windows show it, and the product's page that they open.
inline const QString kWebSite = QStringLiteral("kronel.example.org");
inline const QString kProductPage = QStringLiteral("https://") + kWebSite + u'/';
// The product's help on connecting a webcam, opened from the prepaid-card window.
inline const QString kWebcamHelpPage = kProductPage + QStringLiteral("ayuda/camara-web/");

} // namespace shared
