/*
 * Runs helper programs to their end and gathers exit code and output in a ToolResult. The overload
 * that takes a display only builds an environment and hands over to the general one, which ties
 * the child to this process before starting it.
 */
#include "childprocess.h"

#include <sys/prctl.h>
#include <csignal>

// Must be called before start(), as the modifier runs in the child between fork and exec. Linux
// sends the signal when the thread that started the child ends, so that thread has to outlive it.
void bindToHarness(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

ToolResult runTool(const QProcessEnvironment& environment, const QString& program,
                   const QStringList& arguments, int timeoutMs, const QString& workingDirectory) {
    QProcess tool;
    bindToHarness(tool);
    QProcessEnvironment full = QProcessEnvironment::systemEnvironment();
    // Entries passed in win over inherited ones of the same name.
    full.insert(environment);
    tool.setProcessEnvironment(full);
    tool.setWorkingDirectory(workingDirectory);
    tool.start(program, arguments);
    ToolResult result;
    if (!tool.waitForStarted(timeoutMs)) {
        result.err = QStringLiteral("%1 did not start: %2").arg(program, tool.errorString());
        return result;
    }
    // The timeout applies anew here, so start and run together may take up to twice as long.
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        // Collects the killed child before the QProcess is destroyed.
        tool.waitForFinished();
        result.err = QStringLiteral("%1 %2 did not finish within %3 ms")
                         .arg(program, arguments.join(QLatin1Char(' ')))
                         .arg(timeoutMs);
        return result;
    }
    // After a crash the exit code means nothing, so -1 stands in and ok comes out false.
    result.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    result.out = QString::fromUtf8(tool.readAllStandardOutput());
    result.err = QString::fromUtf8(tool.readAllStandardError());
    result.ok = result.exitCode == 0;
    return result;
}

ToolResult runTool(const QString& display, const QString& program, const QStringList& arguments,
                   int timeoutMs) {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), display);
    return runTool(environment, program, arguments, timeoutMs);
}
