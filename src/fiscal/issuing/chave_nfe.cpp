/*
 * Builds and stores the 44-digit access key and provides the lock that lets one station at a time
 * work on a document. The numeric code inside the key comes from an HMAC over the document's
 * identity with a secret kept in the database, so the same document gets the same code on any
 * station that shares it. MontaChaveNFe keeps an existing key that still fits the document, and
 * otherwise joins prefix, code and check digit. TTravaEmissaoNFe holds its lock through an open
 * transaction on a row per document.
 */
#include "fiscal/issuing/chave_nfe.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

#include <QRegularExpression>

#include "fiscal/dfe/access_key.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

// The secret is stored as hexadecimal text, 64 characters for 32 bytes. A missing row gives an
// empty array.
QByteArray leSegredo(platform::db::Connection &conexao)
{
    Transaction t(conexao, TransactionOptions::readOnlyCommitted());
    Query q(conexao, QStringLiteral("select SEGREDO from TB_NFE_SEGREDO where ID = 1"), &t);
    q.open();
    if (q.eof())
        return {};
    return QByteArray::fromHex(q.field(0).asString().toLatin1());
}

// Pads with zeros and keeps the last digits when the number is too long: with a width of 3, 7
// gives 007 and 1234 gives 234.
QString fixo(qint64 valor, int tamanho)
{
    return QString::number(valor).rightJustified(tamanho, QLatin1Char('0')).right(tamanho);
}

} // namespace

// Creates the secret on first use. A stored value that does not decode to 32 bytes is not
// replaced: the insert finds the row present and the last check throws.
QByteArray SegredoCodigoNumerico(platform::db::Connection &conexao)
{
    QByteArray segredo = leSegredo(conexao);
    if (segredo.size() == 32)
        return segredo;
    QByteArray novo(32, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(novo.data()), int(novo.size())) != 1)
        throw std::runtime_error("no random bytes for the NF-e numeric-code secret");
    try {
        Transaction t(conexao);
        Query q(
            conexao,
            QStringLiteral("insert into TB_NFE_SEGREDO (ID, SEGREDO) select 1, :SEGREDO from RDB$DATABASE "
                           "where not exists (select 1 from TB_NFE_SEGREDO where ID = 1)"),
            &t);
        q.param(QStringLiteral("SEGREDO")).setString(QString::fromLatin1(novo.toHex()));
        q.execute();
        t.commit();
    } catch (const platform::db::DbError &) {
        // Another program inserted it at the same moment: its secret is the one read below.
    }
    // The candidate is discarded and the stored value read back, so programs starting together all
    // end up with the one that reached the table.
    novo.fill('\0');
    segredo = leSegredo(conexao);
    if (segredo.size() != 32)
        throw std::runtime_error("the NF-e numeric-code secret could not be stored");
    return segredo;
}

// The separators keep neighbouring numbers apart, so 1 and 23 do not produce the same message as
// 12 and 3. When a code is 0 or not permitted for this document number, the counter changes the
// message and gives the next candidate, in the same order each time.
int CodigoNumericoDocumento(const QByteArray &segredo, qint64 idNFVenda, int modelo, int serie, int numero)
{
    for (int contador = 0;; ++contador) {
        const QByteArray mensagem = QStringLiteral("%1|%2|%3|%4|%5")
                                        .arg(idNFVenda)
                                        .arg(modelo)
                                        .arg(serie)
                                        .arg(numero)
                                        .arg(contador)
                                        .toLatin1();
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int tamanho = 0;
        if (!HMAC(EVP_sha256(), segredo.constData(), int(segredo.size()),
                  reinterpret_cast<const unsigned char *>(mensagem.constData()), size_t(mensagem.size()), md,
                  &tamanho))
            throw std::runtime_error("HMAC-SHA256 failed");
        // The first eight bytes of the digest, highest first, form a 64-bit number. Its last eight
        // decimal digits are the code: 12345678901 gives 45678901.
        quint64 n = 0;
        for (int i = 0; i < 8; ++i)
            n = (n << 8) | md[i];
        const int codigo = int(n % 100000000ULL);
        if (codigo != 0 && CodigoNumericoPermitido(codigo, numero, 8))
            return codigo;
    }
}

// Accepts seven digits with no leading zero, such as 3550308. The first two become the state code
// of the key.
bool CodigoMunicipioDaChave(const QString &codigo)
{
    static const QRegularExpression seteDigitos(QStringLiteral("^[1-9]\\d{6}$"));
    return seteDigitos.match(codigo.trimmed()).hasMatch();
}

QString MontaChaveNFe(const TDadosChaveNFe &d, const QByteArray &segredo, const QString &chaveExistente)
{
    if (!CodigoMunicipioDaChave(d.codigoCidadeEmitente))
        throw std::runtime_error(kMensagemMunicipioEmitente.toStdString());
    // The prefix has 35 digits: state 2, year 2, month 2, CNPJ 14, model 2, series 3, number 9 and
    // issue type 1. March 2025 contributes 2503.
    const QString prefixo =
        d.codigoCidadeEmitente.left(2) +
        QString::number(d.dataEmissao.year() % 100).rightJustified(2, QLatin1Char('0')) +
        fixo(d.dataEmissao.month(), 2) +
        shared::ApenasNumeros(d.cnpjEmitente).rightJustified(14, QLatin1Char('0')).right(14) +
        fixo(d.modelo, 2) + fixo(d.serie, 3) + fixo(d.numero, 9) + d.tipoEmissao.trimmed().left(1);
    const QString existente = chaveExistente.trimmed();
    // A key already given to the document survives a retry as long as its prefix still matches and
    // its check digit holds. A change of month, series, number or issue type leads to a new key.
    if (existente.size() == 44 && existente.startsWith(prefixo) && ChaveAcessoValida(existente))
        return existente;
    const QString corpo =
        prefixo + fixo(CodigoNumericoDocumento(segredo, d.idNFVenda, d.modelo, d.serie, d.numero), 8);
    // 35 digits of prefix and 8 of code make the 43 that the check digit is computed from. An
    // empty issue type would leave 42 and end in the exception.
    int digito = 0;
    if (!CalculaDigitoChave(corpo, digito))
        throw std::runtime_error("access key body is not 43 digits");
    return corpo + QString::number(digito);
}

// Updates the document's row or inserts it when there is none, within one transaction. Any error
// is reduced to false, so the caller must test the result.
bool GravaChaveNFe(platform::db::Connection &conexao, qint64 idNFVenda, const QString &chave)
{
    try {
        Transaction t(conexao);
        Query u(conexao, QStringLiteral("update TB_NFE set ID_NFE = :CHAVE where ID_NFVENDA = :ID"), &t);
        u.param(QStringLiteral("CHAVE")).setString(chave);
        u.param(QStringLiteral("ID")).setInteger(idNFVenda);
        u.execute();
        if (u.rowsAffected() == 0) {
            Query i(conexao,
                    QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA, TIPO) "
                                   "values (next value for GEN_TB_NFE_ID, :CHAVE, :ID, '1')"),
                    &t);
            i.param(QStringLiteral("CHAVE")).setString(chave);
            i.param(QStringLiteral("ID")).setInteger(idNFVenda);
            i.execute();
        }
        t.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Works in two steps. The first makes sure the document has a row and commits it, since an update
// can only lock a row that exists. The second updates that row and leaves the transaction open,
// and that open update is the lock.
TTravaEmissaoNFe::TTravaEmissaoNFe(platform::db::Connection &conexao, qint64 idNFVenda)
{
    try {
        Transaction t(conexao);
        Query i(conexao,
                QStringLiteral("insert into TB_NFE_EMISSAO (ID_NFVENDA) select :ID from RDB$DATABASE "
                               "where not exists (select 1 from TB_NFE_EMISSAO where ID_NFVENDA = :ID)"),
                &t);
        i.param(QStringLiteral("ID")).setInteger(idNFVenda);
        i.execute();
        t.commit();
    } catch (const platform::db::DbError &) {
        // Inserted by the other station meanwhile, or held by it: the update below decides.
    }
    // Without waiting, a row held by another station raises an error at once instead of blocking
    // this one until the other finishes.
    m_transacao = std::make_unique<Transaction>(conexao, TransactionOptions::noWait());
    try {
        Query u(conexao,
                QStringLiteral("update TB_NFE_EMISSAO set INICIO = CURRENT_TIMESTAMP where ID_NFVENDA = :ID"),
                m_transacao.get());
        u.param(QStringLiteral("ID")).setInteger(idNFVenda);
        u.execute();
        m_obtida = u.rowsAffected() == 1;
    } catch (const platform::db::DbError &e) {
        // A conflict with another station is the expected way to lose the lock and only sets the
        // flag. Other database errors reach the caller.
        if (!e.isDeadlock())
            throw;
        m_obtida = false;
    }
    // Keeps no transaction open when there is nothing to hold; otherwise it lives as long as this
    // object.
    if (!m_obtida)
        m_transacao.reset();
}

// Destroying the object destroys m_transacao with it, which lets the row go.
TTravaEmissaoNFe::~TTravaEmissaoNFe() = default;

QString MensagemEmissaoEmAndamento()
{
    return QStringLiteral(
        "Esta nota fiscal está sendo emitida em outra estação. Aguarde o término da emissão e "
        "tente novamente.");
}

} // namespace tavil::fiscal
