#pragma once
// How many threads a large computation spreads over: half the machine's
// cores, at least one, at most four (the workstation stays usable and the
// database connection keeps its own core).
#include <QThread>
#include <algorithm>

namespace vendaro {

inline int workerThreads() { return std::clamp(QThread::idealThreadCount() / 2, 1, 4); }

}  // namespace vendaro
