#include "Platform/SystemLog.h"
#include "Utilities/Logger.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

// Benchmarks run against the real services, which need a QApplication (offscreen). Log
// lines take the program's own road, a write to standard output and an entry in the system
// log; standard output is /dev/null for them, and the report goes where it would have gone.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    __gnu_cxx::stdio_filebuf<char> report(dup(STDOUT_FILENO), std::ios::out);
    std::streambuf* const standardOutput = std::cout.rdbuf(&report);
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(devNull, STDOUT_FILENO);
    close(devNull);

    QApplication app(argc, argv);
    Logger::setSystemLogSink(&Platform::SystemLog::write); // as the program does
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::cout.flush();
    std::cout.rdbuf(standardOutput); // the report's buffer ends with main
    return 0;
}
