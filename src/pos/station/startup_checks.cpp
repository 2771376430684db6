/*
 * Holds the checks the point of sale makes against its database: the program version against the
 * one stored, fiscal printers that block the NFC-e, and a trial read of the version table. The
 * first two return their verdict and fill `mensagem` only when they refuse, leaving it to the
 * caller to show the text and act on it.
 */
#include "pos/station/startup_checks.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/versions.h"

namespace tavil::pos {

ResultadoVersao VerificaVersaoCFe(platform::db::Connection &conexao, const QString &versaoAtual,
                                  QString *mensagem)
{
    platform::db::Query q(conexao, QStringLiteral("select first 1 CFE from RDB$SUP"));
    q.open();
    const QString gravada = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    const int comparacao = shared::ComparaVersoes(gravada, versaoAtual);
    // An empty stored version never counts as equal, so it goes on to the update below.
    if (comparacao == 0 && !gravada.isEmpty())
        return ResultadoVersao::Igual;
    // Positive means the database holds the newer version: 1.5.0 stored with program 1.4.0 is
    // refused and nothing is written. With the two swapped, the program's 1.5.0 replaces the
    // stored 1.4.0.
    if (comparacao > 0) {
        if (mensagem)
            *mensagem =
                QStringLiteral("A versão em uso do programa está desatualizada.\r\rVersão atual: ") +
                versaoAtual + QStringLiteral("\rVersão esperada: ") + gravada +
                QStringLiteral("\r\rCaso tenha sido efetuada atualizações no servidor pode ser necessário "
                               "atualizar as estações de trabalho.\rEntre em contato com o suporte "
                               "técnico para maiores informações.\r\rEsse programa será finalizado.");
        return ResultadoVersao::Desatualizada;
    }
    platform::db::Transaction transacao(conexao);
    platform::db::Query u(conexao, QStringLiteral("update RDB$SUP set CFE = :VERSAO"), &transacao);
    u.param(QStringLiteral("VERSAO")).setString(versaoAtual);
    u.execute();
    transacao.commit();
    return ResultadoVersao::Gravada;
}

bool ImpressorasFiscaisImpedemNFCe(platform::db::Connection &conexao, const QString &uf, QString *mensagem)
{
    // Outside SC the parameter is not even read; inside it, the value "S" lifts the block.
    if (uf.trimmed().toUpper() != QLatin1String("SC") ||
        shared::LeParametro(conexao, QStringLiteral("TTDKvECFNFCE")).trimmed() == QLatin1String("S"))
        return false;
    platform::db::Query q(conexao, QStringLiteral("select count(*) from TB_IFS where ATIVO = 'S'"));
    q.open();
    if (q.field(0).asInteger() == 0)
        return false;
    if (mensagem)
        *mensagem =
            QStringLiteral("Não é possível usar a NFC-e em SC enquanto não for dado baixa em todas as "
                           "impressoras fiscais. Por critérios técnicos optamos usar o TTD 707, nesse "
                           "modelo de emissão a contingência é feita pela própria NFC-e.");
    return true;
}

void LeTabelaSistema(platform::db::Connection &conexao)
{
    // No field is read from the result; the call matters only for opening the select, inside a
    // read-only transaction.
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao, QStringLiteral("select * from RDB$SUP"), &t);
    q.open();
}

} // namespace tavil::pos
