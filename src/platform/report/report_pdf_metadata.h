#pragma once

#include <QByteArray>
#include <QString>

namespace tavil::platform::report {

class PreparedReport;

// The document's XMP packet: its title, author, subject, keywords, producer and creator tool.
QByteArray pdfXmpMetadata(const PreparedReport &report, const QString &creator);

} // namespace tavil::platform::report
