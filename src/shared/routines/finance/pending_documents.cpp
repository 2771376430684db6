#include "shared/routines/finance/pending_documents.h"

#include <QDate>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The documents that still wait for a final answer; :MODELO is the model.
const QString kPendentes = QStringLiteral("from TB_NFE N join TB_NFVENDA NFV on NFV.ID_NFVENDA = "
                                          "N.ID_NFVENDA where (N.STATUS is null or trim(N.STATUS) "
                                          "not in ('100', '101', '102', '135', '155', '110', '301', '302', "
                                          "'303')) and coalesce(trim(NFV.NF_SERIE), '') "
                                          "<> '99' and NFV.NF_MODELO = :MODELO");

} // namespace

void AvisaDocumentosPendentes(const QString &modelo, Connection *conexao)
{
    Connection &c = ConexaoOuPrincipal(conexao);
    const bool nfce = modelo == QLatin1String("65");
    const QString chave =
        nfce ? QStringLiteral("NFCE_NOTAS_PENDENTES") : QStringLiteral("NFV_NOTAS_PENDENTES");
    const QString filtro = nfce ? QStringLiteral("65") : QStringLiteral("55");
    try {
        const QDate hoje = DataHoraServidor(&c, QLatin1Char('D')).date();
        QDate ultimo =
            QDate::fromString(LeParametro(c, chave, 0, true).trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!ultimo.isValid())
            ultimo = hoje.addDays(-2);
        if (ultimo == hoje)
            return;

        QString linhas;
        {
            Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
            Query existe(c,
                         QStringLiteral("select 1 as PENDENTE from RDB$DATABASE where exists (select 1 ") +
                             kPendentes + QLatin1Char(')'),
                         &t);
            existe.param(QStringLiteral("MODELO")).setString(filtro);
            existe.open();
            if (existe.eof())
                return;
            Query lista(
                c,
                QStringLiteral("select first 10 NFV.NF_NUMERO, NFV.NF_SERIE, NFV.NF_MODELO ") + kPendentes +
                    QStringLiteral(" and NFV.DT_EMISSAO > :INICIO order by NFV.NF_MODELO, NFV.NF_SERIE, "
                                   "NFV.NF_NUMERO desc"),
                &t);
            lista.param(QStringLiteral("MODELO")).setString(filtro);
            lista.param(QStringLiteral("INICIO")).setDate(hoje.addDays(-180));
            for (lista.open(); !lista.eof(); lista.next())
                linhas += QStringLiteral("N°: %1 Série: %2 Modelo: %3\r")
                              .arg(lista.field(0).asString(), lista.field(1).asString().trimmed(),
                                   lista.field(2).asString().trimmed());
        }
        if (!linhas.isEmpty())
            MostraMensagem(
                QStringLiteral("Há Documentos Fiscais Pendentes, a não regularização são passíveis de "
                               "sanções Fiscais. Lista de NFes/NFCes:\r") +
                    linhas + QStringLiteral("..."),
                MessageKind::Information);
        GravaParametro(c, chave, hoje.toString(QStringLiteral("dd/MM/yyyy")),
                       QStringLiteral("Aviso do dia de notas pendentes"), 0, true);
    } catch (const platform::db::DbError &erro) {
        RelataErroBanco(QStringLiteral("AvisaDocumentosPendentes"), erro, &c);
    }
}

} // namespace tavil::shared
