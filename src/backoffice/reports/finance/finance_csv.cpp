/*
 * Turns lists of fields into CSV text and saves it in the export folder. A caller builds its lines
 * with LinhaCsv and hands the whole list to GravaCsvExportacao, which creates the folder, makes
 * the name fit for a file, encodes the text and writes it in one go. A folder that cannot be
 * created or a file that cannot be saved ends in std::runtime_error.
 */
#include "backoffice/reports/finance/finance_csv.h"

#include <stdexcept>

#include <QDir>
#include <QSaveFile>

#include "platform/core/cp1252.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::backoffice {

QString PastaExportacaoFinanceira()
{
    const QString base =
        shared::PastaLocal.isEmpty() ? QDir::tempPath() + QLatin1Char('/') : shared::PastaLocal;
    // cleanPath folds a doubled "/" but also drops the one at the end; it is put back because
    // GravaCsvExportacao appends the file name directly.
    return QDir::cleanPath(base + QStringLiteral("/Exportacao")) + QLatin1Char('/');
}

QString NomeArquivoSeguro(const QString &nome)
{
    QString s = nome;
    for (QChar &c : s)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char(' ');
    // no hidden file, no "." or ".." left at the start
    while (s.startsWith(QLatin1Char('.')) || s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    s = s.trimmed();
    return s.isEmpty() ? QStringLiteral("exportacao.CSV") : s;
}

QString LinhaCsv(const QStringList &campos)
{
    QStringList l;
    for (const QString &c : campos) {
        // Example: the fields a and b|c give a|"b|c", so the inner separator does not split the
        // field.
        if (c.contains(QLatin1Char('|')) || c.contains(QLatin1Char('"')) || c.contains(QLatin1Char('\n')) ||
            c.contains(QLatin1Char('\r')))
            l << QLatin1Char('"') + QString(c).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                     QLatin1Char('"');
        else
            l << c;
    }
    return l.join(QLatin1Char('|'));
}

QString GravaCsvExportacao(const QString &nome, const QStringList &linhas)
{
    const QString pasta = PastaExportacaoFinanceira();
    if (!QDir().mkpath(pasta))
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta).toStdString());
    const QString caminho = pasta + NomeArquivoSeguro(nome);
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves an earlier export as it was.
    QSaveFile f(caminho);
    QString texto;
    for (const QString &l : linhas)
        texto += l + QStringLiteral("\r\n");
    if (!f.open(QIODevice::WriteOnly) || f.write(platform::toCp1252(texto)) < 0 || !f.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(caminho, f.errorString())
                                     .toStdString());
    return caminho;
}

} // namespace tavil::backoffice
