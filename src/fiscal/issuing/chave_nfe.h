#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::fiscal {

// The installation's secret of the numeric codes: 32 random bytes made once per database (inserted only
// when absent, so two programs starting together keep the first one) and read back. Never shown or
// logged. Runs in transactions of its own.
QByteArray SegredoCodigoNumerico(platform::db::Connection &conexao);

// The document's numeric code (cNF): HMAC-SHA256 under the secret of its id, model, series and number,
// reduced to eight digits, drawn again with a counter while the layout forbids the value (0, repeated
// digits, sequences, the document number). The same inputs always give the same code.
int CodigoNumericoDocumento(const QByteArray &segredo, qint64 idNFVenda, int modelo, int serie, int numero);

struct TDadosChaveNFe
{
    qint64 idNFVenda = 0;
    QString codigoCidadeEmitente; // IBGE city code: its first two digits are the state's
    QDate dataEmissao;
    QString cnpjEmitente;
    int modelo = 55;
    int serie = 0;
    int numero = 0;
    QString tipoEmissao; // the emission-form digit as stored in NFE-EMISSAO
};

// What the issue says when the issuer's city has no IBGE code of seven digits (the key cannot be built).
inline const QString kMensagemMunicipioEmitente =
    QStringLiteral("O município do emitente não tem código IBGE. Escolha o \"Município:\" em \"Dados do "
                   "Emitente\" e tente novamente.");

// The shape of the IBGE city code the key starts from: seven digits, the first two the state's (the check
// digit is the XML's own check, CodigoMunicipioValido).
bool CodigoMunicipioDaChave(const QString &codigo);

// The 44-digit key. `chaveExistente` (TB_NFE.ID_NFE) is kept when it is a valid key of the same state,
// month, issuer, model, series, number and emission form, so older documents keep theirs.
QString MontaChaveNFe(const TDadosChaveNFe &dados, const QByteArray &segredo, const QString &chaveExistente);

// Stores the key in TB_NFE (the row of the sale, made when missing) in a transaction of its own,
// committed at once. False when it could not be stored.
bool GravaChaveNFe(platform::db::Connection &conexao, qint64 idNFVenda, const QString &chave);

// The lock of one document while it is issued: a row of TB_NFE_EMISSAO updated in a no-wait transaction
// of its own, held until the object goes away. A second station finds it locked at once.
class TTravaEmissaoNFe
{
public:
    TTravaEmissaoNFe(platform::db::Connection &conexao, qint64 idNFVenda);
    ~TTravaEmissaoNFe();
    TTravaEmissaoNFe(const TTravaEmissaoNFe &) = delete;
    TTravaEmissaoNFe &operator=(const TTravaEmissaoNFe &) = delete;

    // False when another station holds the document.
    bool obtida() const { return m_obtida; }

private:
    std::unique_ptr<platform::db::Transaction> m_transacao;
    bool m_obtida = false;
};

// The message of a document another station is issuing.
QString MensagemEmissaoEmAndamento();

} // namespace tavil::fiscal
