#pragma once
// The generated databases the benchmarks read: each made on first use in a folder kept for the
// run, under a name that tells its parameters apart, and reused by every later benchmark.

#include "bench/RideLogGenerator.h"

#include <QString>

// The path of the database generated with the parameters under the name; a failure ends the run.
const QString& BenchDatabase(const QString& name, const RideLogParams& params);
// The connect string of a database file.
QString BenchConnect(const QString& path);
