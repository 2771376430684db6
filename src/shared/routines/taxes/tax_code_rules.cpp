/*
 * Decides ICMS questions from three sources: the code text itself, a dataset handed in by the
 * caller, and the database. The situation code check and the benefit code choice need no query,
 * while the regime test and the monthly rate open their own. The monthly rate also talks to the
 * user through the PerguntaTextoTributo hook, so with no hook installed it behaves as if the user
 * had cancelled.
 */
#include "shared/routines/taxes/tax_code_rules.h"

#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/tax_prompts.h"

namespace tavil::shared {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::dataset::RecordView;

bool ValidaCSTICMS(const QString &cst)
{
    static const QStringList situacoes = {QStringLiteral("00"), QStringLiteral("02"), QStringLiteral("10"),
                                          QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("30"),
                                          QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("50"),
                                          QStringLiteral("51"), QStringLiteral("53"), QStringLiteral("60"),
                                          QStringLiteral("61"), QStringLiteral("70"), QStringLiteral("90")};
    // The length is tested first, so the character access is valid for an empty text too. "060"
    // passes as origin 0 with situation 60; "960" fails on the origin and "60" on the length.
    return cst.size() == 3 && cst.at(0) >= QLatin1Char('0') && cst.at(0) <= QLatin1Char('8') &&
           situacoes.contains(cst.mid(1, 2));
}

QString DefineCodigoBeneficio(ClientDataSet *codigos, const QString &cst, const QString &cfop,
                              const QString &codigoContribuinte, const QString &codigoNaoContribuinte,
                              int porCfop, const QString &indicadorDestinatario)
{
    const QString proprio =
        indicadorDestinatario == QLatin1String("9") ? codigoNaoContribuinte : codigoContribuinte;
    if (cst.isEmpty() || !codigos)
        return proprio;
    // The origin digit is dropped: "060" looks at the column CST_60.
    const QString flag = QStringLiteral("CST_") + cst.mid(1, 2);
    // A situation without a column of its own counts as not flagged instead of failing on the
    // field access.
    const bool temFlag = codigos->findField(flag) != nullptr;
    auto marcado = [&] { return temFlag && codigos->fieldByName(flag).asString() == QLatin1String("S"); };

    QString resultado;
    if (porCfop == 1) {
        // The separators on both sides make the search match a whole CFOP, so 5102 is not found
        // inside ";51020;". A list needs its outer semicolons for its first and last entries to
        // match.
        const QString lista = QLatin1Char(';') + cfop + QLatin1Char(';');
        // Captured by value because the dataset keeps the filter after this function returns, when
        // references to the arguments would no longer be valid.
        codigos->setFilter([cfop, lista](const RecordView &r) {
            const QString valor = r.value(QStringLiteral("CFOP")).toString();
            return valor == cfop || valor.contains(lista);
        });
        codigos->setFiltered(true);
        // Later flagged rows overwrite earlier ones, so the order of the dataset decides between
        // several matches.
        for (codigos->first(); !codigos->eof(); codigos->next())
            if (marcado())
                resultado = codigos->fieldByName(QStringLiteral("CODIGO")).asString();
        return resultado;
    }
    // Empty means without rows at all, whatever filter an earlier call left set.
    codigos->setFiltered(false);
    if (codigos->isEmpty())
        return proprio;
    codigos->setFilter(
        [proprio](const RecordView &r) { return r.value(QStringLiteral("CODIGO")).toString() == proprio; });
    codigos->setFiltered(true);
    codigos->first();
    // A code that has no row is accepted as it is; only a row that exists without the flag blanks
    // the answer. If several rows share the code, the first one decides.
    if (codigos->isEmpty() || marcado())
        return proprio;
    return QString();
}

bool EmitenteSimplesNacional()
{
    auto query = NovaQuery();
    // The order of the tests matters: the row is looked at only after the query has opened, and
    // the field only when there is a row.
    return AbreConsulta(*query, QStringLiteral("select VEM.* from V_EMITENTE VEM")) && !query->eof() &&
           OpcaoSimples(query->field(QStringLiteral("SIMPLES")).asString()) == TOpcaoSimples::Optante;
}

Currency AliquotaICMSSimplesMes(platform::db::Connection *conexao, bool pergunta)
{
    const QString prefixo = pergunta ? QString() : QStringLiteral("Mudança de mês detectada.\r\r");
    const QDate hoje = LeDataHoraServidor(conexao, QLatin1Char('D')).date();
    // Year and month form one sortable number, such as 202503 for March 2025, so the descending
    // order below runs from the newest month to the oldest.
    const int mes = hoje.year() * 100 + hoje.month();

    auto query = NovaQuery();
    if (!AbreConsulta(
            *query,
            QStringLiteral("select TBI.MES, TBI.ALIQUOTA from TB_ICMS_SIMPLES TBI order by TBI.MES desc")))
        return Currency();
    QString proposta;
    QString maisNova;
    bool mesTemLinha = false;
    for (; !query->eof(); query->next()) {
        // The newest month comes first, so only the first row fills this fallback, while the loop
        // goes on looking for the current month.
        if (maisNova.isEmpty())
            maisNova = platform::FormatFloat(QStringLiteral("0.00##"),
                                             query->field(QStringLiteral("ALIQUOTA")).asCurrency());
        if (query->field(QStringLiteral("MES")).asInteger() == mes) {
            mesTemLinha = true;
            proposta = platform::FormatFloat(QStringLiteral("0.00##"),
                                             query->field(QStringLiteral("ALIQUOTA")).asCurrency());
        }
    }
    // The rows are read out and the query closed before the prompt, so it does not stay open while
    // the user types.
    query->close();
    // Returns 0 although a rate is stored: the result reports what was typed in this call and is
    // no way to read the month's rate.
    if (!pergunta && mesTemLinha)
        return Currency();
    // The proposal is the current month's rate, else that of the newest month, else "0".
    if (proposta.isEmpty())
        proposta = maisNova.isEmpty() ? QStringLiteral("0") : maisNova;

    QString valor = proposta;
    const QString texto = prefixo + QStringLiteral("Alíquota de ICMS do Simples Nacional ") +
                          QStringLiteral("\r") + QStringLiteral("para o mês de ") +
                          platform::LongMonthName(hoje.month()) + QStringLiteral(",") + QStringLiteral("\r") +
                          QStringLiteral("informada pelo seu Contabilista");
    // Nothing has been written yet, so a cancel leaves the table as it was.
    if (!PerguntaTextoTributo(valor, QStringLiteral("Informe a nova Alíquota de ICMS"), texto))
        return Currency();

    const QString invalida =
        QStringLiteral("Alíquota inválida\rUtilize o cadastro de parâmetros para informa-la.");
    Currency aliquota;
    if (!platform::TryStrToCurr(valor.trimmed(), &aliquota)) {
        MostraMensagem(invalida, platform::MessageKind::Information);
        return Currency();
    }
    try {
        // Matching on MES makes a second answer for the same month replace the first instead of
        // adding a row. The server date came through `conexao`, but this write goes through
        // ConexaoPrincipal.
        platform::db::Query grava(
            *ConexaoPrincipal,
            QStringLiteral("update or insert into TB_ICMS_SIMPLES (MES, ALIQUOTA) values (:MES, "
                           ":ALIQUOTA) matching (MES)"));
        grava.param(QStringLiteral("MES")).setInteger(mes);
        grava.param(QStringLiteral("ALIQUOTA")).setCurrency(aliquota);
        grava.execute();
    } catch (const platform::db::DbError &erro) {
        // A failed write is reported and then ends like an invalid entry, with the same message
        // and 0, so the caller does not get the DbError.
        RelataErroBanco(QStringLiteral("AliquotaICMSSimplesMes"), erro, ConexaoPrincipal);
        MostraMensagem(invalida, platform::MessageKind::Information);
        return Currency();
    }
    return aliquota;
}

} // namespace tavil::shared
