#include "gemdi/browser/rows/CZVReportWriter.h"

namespace {
CZVReportWriter* g_writer = nullptr;
}

CZVReportWriter* CZVReportWriter::Instance() { return g_writer; }
void CZVReportWriter::SetInstance(CZVReportWriter* writer) { g_writer = writer; }
