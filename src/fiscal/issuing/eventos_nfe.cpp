/*
 * Small helpers for the fiscal events of an issued NF-e: they number the batch, pick and check
 * data in the access key, and turn errors or XML answers into text. They keep no state between
 * calls, and only DocumentoEmitente touches the database, in its own read-only transaction.
 */
#include "fiscal/issuing/eventos_nfe.h"

#include <QXmlStreamReader>

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/fsc_exception.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

QString LoteEventoNFe(qint64 valor, const QDate &hoje)
{
    // The six zeros pad short values and right(6) drops higher digits, so 1234567 in 2024 gives
    // "2024234567".
    const QString digitos = QStringLiteral("000000") + QString::number(valor);
    return QString::number(hoje.year()) + digitos.right(6);
}

QString DocumentoEmitenteEvento(const QString &chave, const QString &documentoEmitente)
{
    // The key keeps 14 positions for the document, so an 11-digit CPF sits behind three zeros and
    // is read three places later.
    const QString k = shared::ApenasNumeros(chave);
    return shared::ApenasNumeros(documentoEmitente).size() == 11 ? k.mid(9, 11) : k.mid(6, 14);
}

QString DocumentoEmitente(platform::db::Connection &conexao)
{
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao, QStringLiteral("select first 1 CNPJ from TB_EMITENTE"), &t);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
}

bool ChaveNFeValida(const QString &chave)
{
    if (chave.size() != 44)
        return false;
    // Compared with ASCII digits, because QChar's own digit test also accepts digits of other
    // scripts.
    for (const QChar c : chave)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return ChaveAcessoValida(chave);
}

QDateTime SemMilissegundos(const QDateTime &momento)
{
    QDateTime r = momento;
    r.setTime(QTime(momento.time().hour(), momento.time().minute(), momento.time().second()));
    return r;
}

QString TextoErroNFe(const std::exception &erro)
{
    if (const auto *f = dynamic_cast<const EFscException *>(&erro))
        return f->mensagem();
    return QString::fromUtf8(erro.what());
}

QString PrimeiroTextoXml(const QString &xml, const QString &nome)
{
    QXmlStreamReader r(xml);
    // Malformed XML also ends the loop, since atEnd turns true on an error.
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == nome)
            return r.readElementText().trimmed();
    }
    return {};
}

} // namespace tavil::fiscal
