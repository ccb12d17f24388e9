/*
 * Constructs the document and its rides record over the given connect string.
 */
#include "rides/CranksheetDoc.h"

CCranksheetDoc::CCranksheetDoc(const QString& connect, QObject* parent)
    : CDocument(parent), m_rides(connect) {}
