#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One start of the program as a child process, with what it has printed so far. A copy still
// running at the end is killed.
class ProgramCopy {
public:
    ProgramCopy(const QString& program, const QProcessEnvironment& environment)
    {
        process.setProgram(program);
        process.setProcessEnvironment(environment);
    }
    ~ProgramCopy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(-1);
        }
    }
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    bool start(const QStringList& arguments = {})
    {
        output.clear();
        errors.clear();
        process.setArguments(arguments);
        process.start();
        return process.waitForStarted(-1);
    }

    // Standard output up to and including the first line that contains `text`, or all of it
    // when the program ends first.
    QString readUntil(const QString& text)
    {
        while (!output.contains(text) && process.state() != QProcess::NotRunning) {
            if (!process.waitForReadyRead(-1))
                break;
            output += QString::fromUtf8(process.readAllStandardOutput());
        }
        return output;
    }

    // Waits for the end; all of standard output.
    QString finish()
    {
        process.waitForFinished(-1);
        output += QString::fromUtf8(process.readAllStandardOutput());
        return output;
    }

    // Standard error up to now.
    QString readErrors()
    {
        errors += QString::fromUtf8(process.readAllStandardError());
        return errors;
    }

    bool endedWithStatus(int status) const
    {
        return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == status;
    }

    qint64 pid() const { return process.processId(); }

    QProcess process;
    QString output;
    QString errors;
};
