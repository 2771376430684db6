/*
 * Answers the settings pages' questions over one borrowed connection, which must outlive the
 * object. The queries built here copy their rows into plain structs before the method returns, so
 * callers hold no cursor. Where a method opens its own transaction, it reads or executes first,
 * takes the result into a local and then commits. Caixas leaves its reading to
 * shared::CaixasFrente, and EncerraContingencia is the one method that writes.
 */
#include "pos/settings/consultas_configuracoes.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/contingency/contingencia.h"
#include "pos/sale_data/le_vendas_modelo.h"
#include "shared/routines/business/front_tills.h"

namespace tavil::pos {

namespace db = platform::db;

QList<TMotivoDesoneracao> TConsultasConfiguracoes::MotivosDesoneracao() const
{
    QList<TMotivoDesoneracao> motivos;
    db::Query q(m_conexao, QStringLiteral("select MDS.ID_MOTIVO_DESO, MDS.DESCRICAO from "
                                          "TB_MOTIVO_DESO_SIS MDS order by MDS.ID_MOTIVO_DESO"));
    for (q.open(); !q.eof(); q.next())
        motivos.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed()});
    return motivos;
}

int TConsultasConfiguracoes::VendasModelo65() const
{
    db::Transaction tr(m_conexao, db::TransactionOptions::readOnlyCommitted());
    // The model is passed as text, matching the quoted '65' that SeriesProducaoNFCe compares with
    // NF_MODELO.
    const int n = ContaVendasModelo(tr, QStringLiteral("65"));
    tr.commit();
    return n;
}

QStringList TConsultasConfiguracoes::SeriesProducaoNFCe() const
{
    db::Transaction tr(m_conexao, db::TransactionOptions::readOnlyCommitted());
    // The series' numbering rows, not the sales'.
    db::Query q(m_conexao,
                QStringLiteral("select distinct(NF_SERIE) from TB_NFVENDA_GEN_ID where NF_STATUS = 'A' and "
                               "NF_MODELO = '65' order by NF_SERIE"),
                &tr);
    QStringList r;
    for (q.open(); !q.eof(); q.next())
        r << q.field(0).asString().trimmed();
    q.close();
    tr.commit();
    return r;
}

QList<TCaixaPdv> TConsultasConfiguracoes::Caixas() const
{
    QList<TCaixaPdv> caixas;
    // A till without an employee is skipped, while an inactive one with an employee stays in the
    // list as "Inativo".
    for (const shared::TCaixaFrente &c : shared::CaixasFrente(m_conexao, false))
        if (c.temFuncionario)
            caixas.push_back(
                {c.id, c.funcionario, c.ativo ? QStringLiteral("Ativo") : QStringLiteral("Inativo")});
    return caixas;
}

QList<TPeriodoContingencia> TConsultasConfiguracoes::PeriodosContingencia(const QString &serialHD) const
{
    // The contingency's own period rows (here and in the closing below), not the sales'.
    QList<TPeriodoContingencia> periodos;
    db::Transaction tr(m_conexao, db::TransactionOptions::readOnlyCommitted());
    // The station condition comes from a shared helper as SQL text, written for the alias cont.
    // That text has to carry the SERIAL_HD parameter bound below. The left join keeps a period
    // even when its employee has no row.
    db::Query q(
        m_conexao,
        QStringLiteral("select cont.DT_HR_ENTRADA, cont.DT_HR_SAIDA, cont.MOTIVO, func.NOME, cont.SERIAL_HD "
                       "from TB_NFCE_CONTING cont left join TB_FUNCIONARIO func on "
                       "func.ID_FUNCIONARIO = cont.ID_FUNCIONARIO where ") +
            CondicaoContingenciaDaEstacao(QStringLiteral("cont")) +
            QStringLiteral(" order by cont.ID_CONTING"),
        &tr);
    q.param(QStringLiteral("SERIAL_HD")).setString(serialHD);
    // A null timestamp becomes a null QDateTime, which is how a caller tells a period that is
    // still open.
    const auto hora = [](const db::Field &f) { return f.isNull() ? QDateTime() : f.asDateTime(); };
    for (q.open(); !q.eof(); q.next())
        periodos.push_back({hora(q.field(0)), hora(q.field(1)), q.field(2).asString().trimmed(),
                            q.field(3).asString().trimmed(), q.field(4).asString().trimmed().isEmpty()});
    q.close();
    tr.commit();
    return periodos;
}

bool TConsultasConfiguracoes::EncerraContingencia(int idContingencia) const
{
    db::Transaction tr(m_conexao);
    // The null test on DT_HR_SAIDA protects an exit time already recorded: a second call with the
    // same id matches no row, changes nothing and answers false.
    db::Query u(m_conexao,
                QStringLiteral("update TB_NFCE_CONTING set DT_HR_SAIDA = current_timestamp where "
                               "ID_CONTING = :ID_CONTING and DT_HR_SAIDA is null"),
                &tr);
    u.param(QStringLiteral("ID_CONTING")).setInteger(idContingencia);
    u.execute();
    const bool fechou = u.rowsAffected() > 0;
    tr.commit();
    return fechou;
}

} // namespace tavil::pos
