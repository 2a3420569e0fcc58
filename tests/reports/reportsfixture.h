#pragma once

#include "reports/reportfile.h"

#include "timekeeping/consolestate.h"
#include "timekeeping/ratetables.h"

#include "platform/fake/fakelauncher.h"
#include "platform/fake/fakemessageboxes.h"

#include <QString>

// What the reports are made over: the console's state and the rate tables of a program folder,
// and the report file that shows a text, with its message boxes and launcher faked. A test's own
// fixture adds its report, and whatever else that report takes, after these.
struct ReportsFixture
{
    explicit ReportsFixture(const QString &folder)
        : tarifas(folder)
        , file(folder, boxes, launcher)
    {
    }

    timekeeping::ConsoleState estado;
    timekeeping::RateTables tarifas;
    platform::FakeMessageBoxes boxes;
    platform::FakeLauncher launcher;
    reports::ReportFile file;
};
