/*
 * Turns a dataset or an open-able query into quoted, delimited lines and writes them to disk in
 * one go. Each export passes a lambda that gathers the lines in memory to a common wrapper, and
 * the file is opened only when the gathering has ended or failed. The lines are kept as QString
 * until the writer encodes them.
 */
#include "shared/routines/data/delimited_export.h"

#include <stdexcept>

#include <QFile>
#include <QStringList>

#include "platform/core/cp1252.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"

namespace tavil::shared {

namespace {

QString entreAspas(const QString &texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

void gravaLinhas(const QStringList &linhas, const QString &arquivo)
{
    QFile file(arquivo);
    // Truncate discards what an existing file of that name held.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                                     .arg(arquivo, file.errorString())
                                     .toStdString());
    QByteArray conteudo;
    for (const QString &linha : linhas)
        conteudo += platform::toCp1252(linha) + "\r\n";
    // QFile buffers its writes, so flush() is needed for a full disk, say, to be reported here
    // rather than go unnoticed when the file closes.
    if (file.write(conteudo) != conteudo.size() || !file.flush())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                     .arg(arquivo, file.errorString())
                                     .toStdString());
}

// Gathers the lines with `monta` and writes them, also when gathering fails (then the error goes on).
template <typename Monta> void exporta(const QString &arquivo, Monta monta)
{
    QStringList linhas;
    try {
        monta(linhas);
    } catch (...) {
        // An error before the header leaves no lines, so the file is written empty. If this write
        // fails as well, its exception reaches the caller in place of the gathering error.
        gravaLinhas(linhas, arquivo);
        throw;
    }
    gravaLinhas(linhas, arquivo);
}

bool ehNumero(platform::db::ColumnType tipo)
{
    using platform::db::ColumnType;
    return tipo == ColumnType::Numeric || tipo == ColumnType::Float || tipo == ColumnType::Double;
}

} // namespace

void ExportaDataSetCSV(platform::dataset::ClientDataSet &dataSet, const QString &arquivo)
{
    exporta(arquivo, [&dataSet](QStringList &linhas) {
        // The visible fields are chosen once, so every record has the same columns as the header
        // even if visibility changes during the walk.
        QList<int> visiveis;
        QString cabecalho;
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            if (!dataSet.field(i).visible())
                continue;
            visiveis << i;
            cabecalho += entreAspas(dataSet.field(i).displayLabel()) + QLatin1Char(';');
        }
        linhas << cabecalho;
        for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
            QStringList valores;
            for (int i : visiveis)
                valores << entreAspas(dataSet.field(i).displayText().remove(QLatin1Char(';')));
            linhas << valores.join(QLatin1Char(';'));
        }
    });
}

int ExportaQueryTexto(platform::db::Query &query, const QString &arquivo, const QString &separador)
{
    int registros = 0;
    // registros is captured by reference to bring the count out of the lambda; when the export
    // throws, no count is returned.
    exporta(arquivo, [&query, &separador, &registros](QStringList &linhas) {
        query.close();
        query.open();
        QString cabecalho;
        for (int i = 0; i < query.fieldCount(); ++i)
            cabecalho += entreAspas(query.fieldInfo(i).name) + separador;
        linhas << cabecalho;
        for (; !query.eof(); query.next()) {
            QStringList valores;
            for (int i = 0; i < query.fieldCount(); ++i) {
                QString texto = query.field(i).asString();
                // numbers in the regional form, as every other text of the programs
                if (!query.field(i).isNull() && ehNumero(query.fieldInfo(i).type))
                    texto.replace(QLatin1Char('.'), QLatin1Char(','));
                valores << entreAspas(texto);
            }
            linhas << valores.join(separador);
            ++registros;
        }
    });
    return registros;
}

} // namespace tavil::shared
