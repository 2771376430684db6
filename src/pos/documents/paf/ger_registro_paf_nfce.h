#pragma once

#include "fiscal/paf/fsc_paf.h"
#include "platform/xml/certificado_a1.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

namespace tavil::pos {

// A run that cannot go on (no emitter state, ...): the message is the user's.
class ErroRegistroPAF : public std::runtime_error
{
public:
    explicit ErroRegistroPAF(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The point of sale's register generator: reads the registers of a period into the blocks of the register
// component. Every value reaches the database as a bound parameter; a failing statement stops the run with
// its error (platform::db::DbError), and nothing is written.
class TGeraRegistroPAFNFCe
{
public:
    explicit TGeraRegistroPAFNFCe(platform::db::Connection &conexao);

    fiscal::paf::TFscPAF FscPAF;
    QDate dtIni;
    QDate dtFim;
    QString CNPJEmitente;
    // The day the file is made (the stock date of E2); today unless a test sets it.
    QDate Hoje = QDate::currentDate();
    // Told the step and the count while a step runs (the wait popup).
    std::function<void(const QString &)> Aguarde;

    void ConfiguraComponente();
    void GeraU1();
    void GeraA2();
    void GeraP2();
    // Without a list, every active product; otherwise those product identifiers, in any order (an empty list
    // gives no E2 register).
    void GeraE2(const std::optional<QList<int>> &produtos = std::nullopt);

    // The DAV of the period with their items and item changes (D2, D3, D4).
    void GeraD();
    // The table accounts of the period with their items (S2, S3); GeraU1 must have run.
    void GeraS();
    // The NFC-e of the period with their items (J1, J2); GeraU1 must have run.
    void GeraJ();
    // The decimals of the account items' quantity and unit value (S3).
    int ilCasasQtd = 2;
    int ilCasasValor = 2;

    void GeraV1();
    void GeraV2();
    void GeraV3();

    // Writes "RegistrosPAFNFCe.txt" into the folder (made when missing).
    fiscal::paf::TResultadoArquivoPAF SalvaArquivo(const QString &sCaminho);
    // Writes the DAV control file dated `momento` and its Menu Fiscal XML signed with the certificate.
    fiscal::paf::TResultadoArquivoPAF SalvaArquivoV(const QString &sTipoDoc, const QString &sCaminhoTXT,
                                                    const QString &sCaminhoXML,
                                                    const platform::CertificadoA1 &certificado,
                                                    const QString &espacoNomes, const QDateTime &momento);

    // The rate of a tax code for the emitter's state, corrected by its letter; looked up once per code.
    platform::Currency BuscaAliquotaCTI(const QString &idCti);
    // The partial totaliser of a document from its first item's tax code: "I", "F" or "N", else "S" (a
    // service code or a negative rate) or "T", followed by the rate times 100 in four digits when it has one.
    QString TotalizadorParcialPAF(const QString &idCti);

private:
    struct Produto;
    Produto produtoDaLinha(const platform::db::Query &q, const QString &tipo);
    QString ufEmitente();
    void aguarde(const QString &passo, int feitos, int total);
    void geraV(bool cancelados);

    platform::db::Connection &m_conexao;
    QString m_uf;
    bool m_ufLida = false;
    QHash<QString, platform::Currency> m_aliquotas;
};

// The product code of the registers: the bar code, or the identifier when there is none, zero-filled to 14.
QString CodigoProdutoPAF(const QString &codBarra, qint64 idIdentificador);

} // namespace tavil::pos
