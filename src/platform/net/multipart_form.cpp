/*
 * Builds a form body in memory: parts gather in a list, and body() writes them between delimiter
 * lines made from the one boundary drawn at construction. contentType() announces that same
 * boundary, so header and body must come from the same object.
 */
#include "platform/net/multipart_form.h"

#include <QRandomGenerator>

namespace tavil::platform::net {

namespace {

QByteArray citado(const QString &texto)
{
    QByteArray bytes = texto.toUtf8();
    // The percent sign goes first, or those added by the later replacements would be escaped
    // again: a quote would end as %2522 instead of %22.
    bytes.replace('%', "%25").replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}

} // namespace

MultipartForm::MultipartForm()
{
    QByteArray aleatorio(16, Qt::Uninitialized);
    for (char &c : aleatorio)
        c = char(QRandomGenerator::system()->bounded(256));
    m_boundary = "----TavilFormBoundary" + aleatorio.toHex();
}

void MultipartForm::addField(const QString &name, const QByteArray &value)
{
    m_parts.push_back({name, QString(), QByteArray(), value});
}

void MultipartForm::addFile(const QString &name, const QString &fileName, const QByteArray &contentType,
                            const QByteArray &data)
{
    // An empty file name would make body() write the part as a text field, hence the placeholder.
    m_parts.push_back({name, fileName.isEmpty() ? QStringLiteral("arquivo") : fileName,
                       contentType.isEmpty() ? QByteArrayLiteral("application/octet-stream") : contentType,
                       data});
}

QByteArray MultipartForm::contentType() const
{
    return "multipart/form-data; boundary=" + m_boundary;
}

QByteArray MultipartForm::body() const
{
    QByteArray corpo;
    for (const Part &p : m_parts) {
        corpo += "--" + m_boundary + "\r\n";
        corpo += "Content-Disposition: form-data; name=" + citado(p.name);
        if (!p.fileName.isEmpty())
            corpo += "; filename=" + citado(p.fileName) + "\r\nContent-Type: " + p.contentType;
        corpo += "\r\n\r\n" + p.data + "\r\n";
    }
    corpo += "--" + m_boundary + "--\r\n";
    return corpo;
}

} // namespace tavil::platform::net
