// cranksheet-demo-db <file> [rides] [cyclists] [years] [variant]: writes a demonstration database
// filled with a generated ride log.
#include "bench/RideLogGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

bool ReadNumber(const char* text, int min, int* out) {
    bool ok = false;
    const int n = QString::fromLocal8Bit(text).toInt(&ok);
    if (!ok || n < min)
        return false;
    *out = n;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 6) {
        std::fprintf(stderr,
                     "usage: cranksheet-demo-db <file> [rides] [cyclists] [years] [variant]\n");
        return 2;
    }
    RideLogParams params;
    int variant = int(params.variant);
    if ((argc > 2 && !ReadNumber(argv[2], 0, &params.rides)) ||
        (argc > 3 && !ReadNumber(argv[3], 1, &params.cyclists)) ||
        (argc > 4 && !ReadNumber(argv[4], 1, &params.years)) ||
        (argc > 5 && !ReadNumber(argv[5], 0, &variant))) {
        std::fprintf(stderr, "rides, cyclists, years and variant must be whole numbers "
                             "(at least 0, 1, 1 and 0)\n");
        return 2;
    }
    params.variant = quint32(variant);
    const QString path = QDir::cleanPath(QString::fromLocal8Bit(argv[1]));
    QString error;
    RideLogSummary s;
    if (!CRideLogGenerator::CreateDatabase(path, params, &error, &s)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s: %d rides (%d to %d) of %d cyclists; %d bikes, %d forks, %d wheels, %d tires, "
                "%d cassettes, %d courses, %d maintenance entries\n",
                qPrintable(QDir::toNativeSeparators(path)), s.rides, s.firstRideId, s.lastRideId,
                s.cyclists, s.bikes, s.forks, s.wheels, s.tires, s.cassettes, s.courses,
                s.maintenance);
    return 0;
}
