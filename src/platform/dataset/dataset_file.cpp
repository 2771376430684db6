/*
 * Saves a dataset's fields and values as compact JSON and loads them back. The object holds
 * "campos", the name, type and size of each field, and "linhas", one array of values per record in
 * the same order as the fields. paraJson() and doJson() mirror each other by storage kind, so a
 * format changed in one must change in the other. Record status and original values are not
 * written, so the change log does not travel with the file.
 */
#include "platform/dataset/dataset_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_error.h"

namespace tavil::platform::dataset {

namespace {

QJsonValue paraJson(const Field &campo, const QVariant &valor)
{
    // Invalid and null values both become JSON null, which doJson() turns into an invalid
    // QVariant.
    if (!valor.isValid() || valor.isNull())
        return QJsonValue::Null;
    switch (valueStorage(campo.dataType())) {
    case ValueStorage::Integer:
        return QJsonValue(valor.toLongLong());
    case ValueStorage::Real:
        return QJsonValue(valor.toDouble());
    case ValueStorage::Money:
        // Written as text for Currency::tryParse() to read back, which keeps the amount out of
        // JSON's floating-point numbers.
        return valor.value<Currency>().toPlainString();
    case ValueStorage::Date:
        return valor.toDate().toString(Qt::ISODate);
    case ValueStorage::Time:
        return valor.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case ValueStorage::DateTime:
        return valor.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    case ValueStorage::Boolean:
        return valor.toBool();
    case ValueStorage::Bytes:
        // JSON has no binary type, so the bytes 1, 2, 3 are stored as "AQID".
        return QString::fromLatin1(valor.toByteArray().toBase64());
    case ValueStorage::Text:
        break;
    }
    return valor.toString();
}

QVariant doJson(const Field &campo, const QJsonValue &v)
{
    if (v.isNull() || v.isUndefined())
        return {};
    switch (valueStorage(campo.dataType())) {
    case ValueStorage::Integer:
        return QVariant::fromValue(qint64(v.toDouble()));
    case ValueStorage::Real:
        return v.toDouble();
    case ValueStorage::Money: {
        Currency c;
        // A bad amount ends the whole load: the dataset has been closed by then and loadRows() is
        // not reached.
        if (!Currency::tryParse(v.toString(), &c))
            throw DataSetError(
                QStringLiteral("Valor inválido no arquivo para o campo %1.").arg(campo.fieldName()));
        return QVariant::fromValue(c);
    }
    case ValueStorage::Date:
        return QDate::fromString(v.toString(), Qt::ISODate);
    case ValueStorage::Time:
        return QTime::fromString(v.toString(), QStringLiteral("HH:mm:ss.zzz"));
    case ValueStorage::DateTime:
        return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    case ValueStorage::Boolean:
        return v.toBool();
    case ValueStorage::Bytes:
        return QByteArray::fromBase64(v.toString().toLatin1());
    case ValueStorage::Text:
        break;
    }
    return v.toString();
}

} // namespace

void SalvaDataSetArquivo(const ClientDataSet &dados, const QString &arquivo)
{
    QJsonArray campos;
    for (int i = 0; i < dados.fieldCount(); ++i) {
        const Field &f = dados.field(i);
        campos.append(QJsonObject{{QStringLiteral("nome"), f.fieldName()},
                                  {QStringLiteral("tipo"), int(f.dataType())},
                                  {QStringLiteral("tamanho"), f.size()}});
    }
    QJsonArray linhas;
    for (int r = 0; r < dados.recordCount(); ++r) {
        QJsonArray linha;
        for (int i = 0; i < dados.fieldCount(); ++i)
            linha.append(paraJson(dados.field(i), dados.valueAt(r, i)));
        linhas.append(linha);
    }
    const QByteArray conteudo =
        QJsonDocument(QJsonObject{{QStringLiteral("campos"), campos}, {QStringLiteral("linhas"), linhas}})
            .toJson(QJsonDocument::Compact);
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed open
    // or a short write leaves an earlier file as it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw DataSetError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void CarregaDataSetArquivo(ClientDataSet &dados, const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw DataSetError(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivo));
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw DataSetError(QStringLiteral("O arquivo %1 não é um arquivo de dados válido.").arg(arquivo));
    const QJsonArray campos = doc.object().value(QStringLiteral("campos")).toArray();
    // Comes after the checks above, so a file that cannot be read or parsed leaves the dataset
    // untouched.
    dados.close();
    // A dataset that already has fields keeps them; the types and sizes in the file then play no
    // part, and the values are read by the dataset's own types.
    if (dados.fieldCount() == 0)
        for (const QJsonValue &c : campos) {
            const QJsonObject o = c.toObject();
            dados.defineDynamicField(o.value(QStringLiteral("nome")).toString(),
                                     FieldType(o.value(QStringLiteral("tipo")).toInt()),
                                     o.value(QStringLiteral("tamanho")).toInt(), QString(), QString(), false);
        }
    // the column of the file that feeds each field of the dataset (-1: none)
    QVector<int> origem(dados.fieldCount(), -1);
    // Columns are matched by name, not position. With fields A, B and file columns B, C, origem
    // becomes {-1, 0}: A gets no value and C is ignored. If a name is repeated, the later column
    // wins.
    for (int j = 0; j < campos.size(); ++j)
        if (Field *alvo = dados.findField(campos[j].toObject().value(QStringLiteral("nome")).toString()))
            origem[alvo->index()] = j;
    std::vector<QVector<QVariant>> linhas;
    for (const QJsonValue &l : doc.object().value(QStringLiteral("linhas")).toArray()) {
        const QJsonArray valores = l.toArray();
        QVector<QVariant> linha(dados.fieldCount());
        // A field without a column, or a row too short to reach it, leaves an invalid QVariant in
        // that place.
        for (int i = 0; i < dados.fieldCount(); ++i)
            if (origem[i] >= 0 && origem[i] < valores.size())
                linha[i] = doJson(dados.field(i), valores[origem[i]]);
        linhas.push_back(linha);
    }
    // Rows go in together once all of them have been converted, so a failed conversion cannot
    // leave half a file loaded.
    dados.loadRows(std::move(linhas));
}

} // namespace tavil::platform::dataset
