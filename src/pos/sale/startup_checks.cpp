/*
 * Checks the program's version against the one recorded in the database, and whether active fiscal
 * printers rule out NFC-e in SC. Both answer with a result and, on a refusal, a text for the user
 * through a pointer that may be null; acting on it is left to the caller.
 */
#include "pos/sale/startup_checks.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos {

int ComparaVersoes(const QString &a, const QString &b)
{
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    // Parts are compared as numbers, so 1.10 is above 1.9; a part that is absent or not a number
    // counts as 0, which makes 1.2 equal to 1.2.0.
    for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const qlonglong va = pa.value(i).trimmed().toLongLong();
        const qlonglong vb = pb.value(i).trimmed().toLongLong();
        if (va != vb)
            return va < vb ? -1 : 1;
    }
    return 0;
}

ResultadoVersao VerificaVersaoCFe(platform::db::Connection &conexao, const QString &versaoAtual,
                                  QString *mensagem)
{
    platform::db::Query q(conexao, QStringLiteral("select first 1 CFE from RDB$SUP"));
    q.open();
    const QString gravada = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    const int comparacao = ComparaVersoes(gravada, versaoAtual);
    // An empty stored version compares equal to one made of zeros, so it is not taken as a match
    // and goes on to the update.
    if (comparacao == 0 && !gravada.isEmpty())
        return ResultadoVersao::Igual;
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
    // Reached when the stored version is older or empty; once a newer program has raised it, older
    // ones are turned away above.
    platform::db::Transaction transacao(conexao);
    platform::db::Query u(conexao, QStringLiteral("update RDB$SUP set CFE = :VERSAO"), &transacao);
    u.param(QStringLiteral("VERSAO")).setString(versaoAtual);
    u.execute();
    transacao.commit();
    return ResultadoVersao::Gravada;
}

bool ImpressorasFiscaisImpedemNFCe(platform::db::Connection &conexao, const QString &uf, QString *mensagem)
{
    if (uf.trimmed().toUpper() != QLatin1String("SC") ||
        shared::LeParametro(conexao, QStringLiteral("TTDKvECFNFCE")).trimmed() == QLatin1String("S"))
        return false;
    platform::db::Query q(conexao, QStringLiteral("select count(*) from TB_IFS where ATIVO = 'S'"));
    q.open();
    // A count gives one row even when nothing matches, so the field is read without testing eof.
    if (q.field(0).asInteger() == 0)
        return false;
    if (mensagem)
        *mensagem =
            QStringLiteral("Não é possível usar a NFC-e em SC enquanto não for dado baixa em todas as "
                           "impressoras fiscais. Por critérios técnicos optamos usar o TTD 707, nesse "
                           "modelo de emissão a contingência é feita pela própria NFC-e.");
    return true;
}

} // namespace tavil::pos
