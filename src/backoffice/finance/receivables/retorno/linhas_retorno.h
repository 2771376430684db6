#pragma once

#include <stdexcept>

#include <QDate>
#include <QString>
#include <QStringList>

#include "backoffice/finance/banks/registro_fixo.h"
#include "platform/core/currency.h"

// The lines of a fixed-width file from a bank, a notary office or a card acquirer, and the reading of its
// fields (TCampoFixo: 1-based position and width) through the one fitter of fixed-width records. Lines are
// Windows-1252 with CR LF or LF (UTF-8 when the file begins with its byte-order mark, which is skipped); a
// line shorter than a position reads as padded with blanks (banks send right-trimmed lines), and blanks past
// a layout's width are padding too.
namespace tavil::backoffice::retorno {

// "Arquivo de retorno inválido." with the line and the field that stopped the reading.
class ERetornoInvalido : public std::runtime_error
{
public:
    ERetornoInvalido(int linha, const QString &motivo);
    int linha() const { return m_linha; }
    const QString &motivo() const { return m_motivo; }
    // "Arquivo de retorno inválido.\rLinha 12: valor pago inválido."
    QString mensagem() const;

private:
    int m_linha;
    QString m_motivo;
};

inline const QString kRetornoInvalido = QStringLiteral("Arquivo de retorno inválido.");

struct TArquivoRetorno
{
    QString nome;       // the file's path as chosen
    QStringList linhas; // without line ends; blank lines at the end dropped
    qint64 tamanho = 0; // the file's bytes
    QString resumo;     // their SHA-256, 64 lower-case hexadecimal digits
};

// Reads the whole file; a file that cannot be read raises std::runtime_error with the reason.
TArquivoRetorno LeArquivoRetorno(const QString &caminho);
// The same from bytes already in memory (tests, the services).
TArquivoRetorno ArquivoDeBytes(const QByteArray &bytes, const QString &nome = QString());

using bankfiles::TCampoFixo;

// The field, padded with blanks past the line's end.
QString Campo(const QString &linha, TCampoFixo campo);
inline QString Campo(const QString &linha, int posicao, int tamanho)
{
    return Campo(linha, TCampoFixo{posicao, tamanho});
}
QString CampoAparado(const QString &linha, TCampoFixo campo);

// A money field: digits holding cents (blanks read as zero). Letters raise ERetornoInvalido with
// "<nome> inválido." for line `numeroLinha` (1-based).
platform::Currency ValorCentavos(const QString &linha, TCampoFixo campo, int numeroLinha,
                                 const QString &nome);
// A ddmmyyyy date field; blank or zeros give an invalid date when `opcional`, anything else not a date
// raises ERetornoInvalido.
QDate DataDdMmAaaa(const QString &linha, TCampoFixo campo, int numeroLinha, const QString &nome,
                   bool opcional);

// The width of a line read against a layout of `largura` columns: blanks past it are padding, so such a line
// is `largura` wide; anything else past it leaves the line as wide as it is.
int LarguraNoLeiaute(const QString &linha, int largura);
// Every line no wider than `largura` (blanks past it being padding), else ERetornoInvalido "tamanho de linha
// inválido (N colunas)". An empty file raises ERetornoInvalido "Linha 1: arquivo vazio.".
void ConfereLargura(const TArquivoRetorno &arquivo, int largura);

bool SoDigitos(const QString &texto);

// A report of text lines written as `nome` in `pasta` (created when missing), readable by its owner only;
// answers the path. A failure raises std::runtime_error with the reason.
QString GravaRelatorioTexto(const QString &pasta, const QString &nome, const QStringList &linhas);

} // namespace tavil::backoffice::retorno
