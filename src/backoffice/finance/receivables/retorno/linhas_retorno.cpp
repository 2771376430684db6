/*
 * Turns the raw bytes of a return file into numbered lines and reads typed fields from them.
 * ArquivoDeBytes decodes and splits the content, ConfereLargura checks the lines against a layout,
 * and the field readers convert text to money or dates. Bad content raises ERetornoInvalido with a
 * 1-based line number, while file-system failures raise a plain std::runtime_error.
 * GravaRelatorioTexto goes the other way, writing lines to a report.
 */
#include "backoffice/finance/receivables/retorno/linhas_retorno.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "platform/core/cp1252.h"

namespace tavil::backoffice::retorno {

using platform::Currency;

// what() carries only "Linha 12: ...", in UTF-8; line and reason are also kept apart so that
// mensagem() can build the user's text.
ERetornoInvalido::ERetornoInvalido(int linha, const QString &motivo)
    : std::runtime_error(QStringLiteral("Linha %1: %2").arg(linha).arg(motivo).toStdString()), m_linha(linha),
      m_motivo(motivo)
{
}

QString ERetornoInvalido::mensagem() const
{
    return kRetornoInvalido + QStringLiteral("\rLinha %1: %2").arg(m_linha).arg(m_motivo);
}

TArquivoRetorno ArquivoDeBytes(const QByteArray &bytes, const QString &nome)
{
    TArquivoRetorno r;
    r.nome = nome;
    r.tamanho = bytes.size();
    // Hashed over the raw bytes, before the mark is skipped or line ends removed, so the same text
    // saved with other line ends has another digest.
    r.resumo = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    static const QByteArray bom("\xEF\xBB\xBF");
    const QString texto =
        bytes.startsWith(bom) ? QString::fromUtf8(bytes.mid(bom.size())) : platform::fromCp1252(bytes);
    r.linhas = texto.split(QLatin1Char('\n'));
    for (QString &l : r.linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // A final line end leaves an empty last element: "A\r\nB\r\n" splits into three and ends as
    // "A" and "B". Blank lines in the middle stay, so index + 1 remains the line number in
    // messages.
    while (!r.linhas.isEmpty() && r.linhas.last().trimmed().isEmpty())
        r.linhas.removeLast();
    return r;
}

TArquivoRetorno LeArquivoRetorno(const QString &caminho)
{
    // Opened without text translation, so the size and digest are those of the bytes on disk.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                     .arg(caminho, f.errorString())
                                     .toStdString());
    return ArquivoDeBytes(f.readAll(), caminho);
}

QString Campo(const QString &linha, TCampoFixo campo)
{
    return bankfiles::LeCampo(linha, campo);
}

QString CampoAparado(const QString &linha, TCampoFixo campo)
{
    return bankfiles::LeCampo(linha, campo).trimmed();
}

// Accepts ASCII digits only. Empty text answers true, so callers must treat blanks themselves.
bool SoDigitos(const QString &texto)
{
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

Currency ValorCentavos(const QString &linha, TCampoFixo campo, int numeroLinha, const QString &nome)
{
    if (const std::optional<Currency> valor = bankfiles::LeCentavos(linha, campo))
        return *valor;
    throw ERetornoInvalido(numeroLinha, nome + QStringLiteral(" inválido."));
}

QDate DataDdMmAaaa(const QString &linha, TCampoFixo campo, int numeroLinha, const QString &nome,
                   bool opcional)
{
    const QString t = CampoAparado(linha, campo);
    if (opcional && (t.isEmpty() || (SoDigitos(t) && t.toLongLong() == 0)))
        return {};
    // A blank mandatory field passes SoDigitos but gives no valid date, so it raises too. So does
    // an impossible day such as 31 February, even when the field is optional.
    const QDate d = SoDigitos(t) ? QDate::fromString(t, QStringLiteral("ddMMyyyy")) : QDate();
    if (!d.isValid())
        throw ERetornoInvalido(numeroLinha, nome + QStringLiteral(" inválida."));
    return d;
}

// For a layout of 240, a line of 245 whose last five are blanks answers 240; with a letter in
// column 243 it answers 245. A line of 200 answers 200, so short lines pass ConfereLargura.
int LarguraNoLeiaute(const QString &linha, int largura)
{
    for (qsizetype i = largura; i < linha.size(); ++i)
        if (linha[i] != QLatin1Char(' '))
            return int(linha.size());
    return int(std::min<qsizetype>(linha.size(), largura));
}

void ConfereLargura(const TArquivoRetorno &arquivo, int largura)
{
    if (arquivo.linhas.isEmpty())
        throw ERetornoInvalido(1, QStringLiteral("arquivo vazio."));
    for (int i = 0; i < arquivo.linhas.size(); ++i)
        if (LarguraNoLeiaute(arquivo.linhas[i], largura) > largura)
            throw ERetornoInvalido(
                i + 1,
                QStringLiteral("tamanho de linha inválido (%1 colunas).").arg(arquivo.linhas[i].size()));
}

QString GravaRelatorioTexto(const QString &pasta, const QString &nome, const QStringList &linhas)
{
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(nome);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(arquivo, f.errorString())
                                     .toStdString());
    // Restricted before the first line is written, so the content is never in the file under wider
    // permissions.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QString &l : linhas)
        f.write((l + QStringLiteral("\r\n")).toUtf8());
    return arquivo;
}

} // namespace tavil::backoffice::retorno
