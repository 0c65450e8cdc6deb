#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Child processes of the harness. Every one is killed when the harness
// thread that started it dies, however it dies, so a crashed or timed-out
// test leaves no program or X server behind.
void bindToHarness(QProcess& process);

struct ToolResult {
    bool ok = false;  // finished in time with exit code 0
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a command-line tool to its end, at most `timeoutMs`, in the harness's
// environment with `environment` added, in `workingDirectory` if one is given.
ToolResult runTool(const QProcessEnvironment& environment, const QString& program,
                   const QStringList& arguments, int timeoutMs = 10000,
                   const QString& workingDirectory = {});

// Runs a command-line tool against the X server on `display`.
ToolResult runTool(const QString& display, const QString& program, const QStringList& arguments,
                   int timeoutMs = 10000);
