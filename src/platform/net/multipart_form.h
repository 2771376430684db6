#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace tavil::platform::net {

// A multipart/form-data body (RFC 7578): text fields and files, in the order added, with a random boundary.
// Names and file names are written as quoted strings (quotes and line breaks in them are percent-encoded);
// contents go as they are, byte for byte.
class MultipartForm
{
public:
    MultipartForm();

    void addField(const QString &name, const QByteArray &value);
    void addFile(const QString &name, const QString &fileName, const QByteArray &contentType,
                 const QByteArray &data);

    // "multipart/form-data; boundary=..." for the Content-Type header.
    QByteArray contentType() const;
    QByteArray body() const;
    const QByteArray &boundary() const { return m_boundary; }

private:
    struct Part
    {
        QString name;
        QString fileName; // empty: a text field
        QByteArray contentType;
        QByteArray data;
    };
    QByteArray m_boundary;
    std::vector<Part> m_parts;
};

} // namespace tavil::platform::net
