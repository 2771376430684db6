#pragma once

#include <QFile>
#include <QString>

#include "platform/report/report_error.h"

namespace tavil::platform::report {

// A file written beside its final name and moved there only by commit(): a failed or cancelled export
// leaves no file (and keeps an older one of that name).
class TemporaryOutput
{
public:
    explicit TemporaryOutput(const QString &path) : m_path(path), m_temporary(path + QStringLiteral(".tmp"))
    {
    }
    ~TemporaryOutput()
    {
        if (!m_committed)
            QFile::remove(m_temporary);
    }
    TemporaryOutput(const TemporaryOutput &) = delete;
    TemporaryOutput &operator=(const TemporaryOutput &) = delete;

    const QString &temporaryPath() const { return m_temporary; }

    void write(const QByteArray &bytes)
    {
        QFile file(m_temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(m_path));
    }

    void commit()
    {
        if (!QFile::exists(m_temporary))
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(m_path));
        QFile::remove(m_path);
        if (!QFile::rename(m_temporary, m_path))
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(m_path));
        m_committed = true;
    }

private:
    QString m_path;
    QString m_temporary;
    bool m_committed = false;
};

} // namespace tavil::platform::report
