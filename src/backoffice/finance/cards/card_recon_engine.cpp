/*
 * Holds one day's card receivables in memory beside the acquirer's view of them, and reads and
 * writes that view in TB_CTAREC_CONCIL_ADM. CarregaDia queries through ConsultaContas, passes both
 * statuses of each row through VerificaDivergencia and fills m_linhas, which the view filters then
 * address by position. dtUltimoDia_Conciliado decides whether receipt statuses are taken from the
 * table, so LeDiasConciliados has to run before a day is loaded. DefineDiaInicial also starts from
 * that date.
 */
#include "backoffice/finance/cards/card_recon_engine.h"

#include <memory>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The columns both selects return after their own first fifteen, from TB_CTAREC_CONCIL_ADM.
const char *const kColunasConcil =
    "tcca.dt_emissao as adm_dt_emissao, tcca.vlr_parcela, tcca.dt_cancelado, tcca.vlr_cancelado, "
    "tcca.vlr_liq_canc, tcca.status, tcca.dt_vencto as adm_dt_vencto, tcca.vlr_liquido, tcca.status_baixa, "
    "tcca.banco_bx_cod, tcca.banco_bx_agencia, tcca.banco_bx_conta, tcca.dt_canc_pos_bx, tcca.vlr_canc_pos_bx, "
    "tcca.id_pagamento, tcca.dt_pagamento, tcca.dt_desc_canc, tcca.id_pgto_desc_canc, tcca.dt_pgto_sem_antecipa, "
    "tcca.v_taxa_extra_antecipa, "
    "(select first 1 bs.nome from tb_banco_sis bs where bs.cod_banco = tcca.banco_bx_cod) as banco_bx_nome, ";

// The latest write-off of the receivable only (a receivable received in parts would repeat otherwise).
const char *const kJuntaBaixaConcil =
    "left join tb_ctarec_baixa tcb on tcb.id_ctarec = tcr.id_ctarec and tcb.id_baixa = "
    "(select max(b.id_baixa) from tb_ctarec_baixa b where b.id_ctarec = tcr.id_ctarec) "
    "left join tb_ctarec_concil_adm tcca on tcca.id_ctarec = tcr.id_ctarec ";

// Writes only the last part of the where clause. chaveAdm is the alias of the table that holds the
// acquirer key and authorisation code: tnb in the sales select, tcba in the linked receivables
// select. The values themselves stay as parameters, which ConsultaContas binds.
QString TextoCondicao(const CondicaoContas &c, const QString &chaveAdm)
{
    switch (c.tipo) {
    case CondicaoContas::Dia:
        // Any one of these dates brings the row in, except that a due date counts only while
        // dt_pgto_sem_antecipa is null. dt_cancelado is a text column, so the day is searched for
        // inside it, in the form DataCancelamentoTexto gives, and not compared as a date.
        return QStringLiteral("(tcr.dt_emissao = :DIA or tcca.dt_emissao = :DIA "
                              "or ((tcr.dt_vencto = :DIA or tcca.dt_vencto = :DIA) and tcca.dt_pgto_sem_antecipa is null) "
                              "or tcca.dt_cancelado containing :DIA_TXT or tcca.dt_canc_pos_bx = :DIA "
                              "or tcca.dt_pagamento = :DIA or tcca.dt_desc_canc = :DIA)");
    // the statement's text compared whole: a value longer than the column matches nothing instead of failing
    case CondicaoContas::StoneId: return chaveAdm + QStringLiteral(".stone_id = cast(:TEXTO as varchar(255))");
    case CondicaoContas::Autorizacao:
        // A null key and an empty one are treated alike. A row that has a key is left out even
        // when its authorisation code is equal, so the code only identifies rows that have nothing
        // better.
        return QStringLiteral("coalesce(%1.stone_id, '') = '' and %1.num_aut = cast(:TEXTO as varchar(255))").arg(chaveAdm);
    case CondicaoContas::ChaveOuAutorizacao:
        return QStringLiteral(
                   "(%1.stone_id = cast(:TEXTO as varchar(255)) or (coalesce(%1.stone_id, '') = '' and "
                   "%1.num_aut = cast(:AUT as varchar(255))))")
            .arg(chaveAdm);
    case CondicaoContas::Receivable: return QStringLiteral("tcr.id_ctarec = :ID");
    }
    // A kind not handled above matches no row, instead of returning all the administrator's
    // receivables.
    return QStringLiteral("1 = 0");
}

// Joins two sources: receivables born from a sale's card payment and receivables linked to a card
// directly. A union pairs columns by position, so both selects must keep the same order and
// compatible types. The final order by also uses positions (1 issue date, 7 time, 4 document, 2
// receivable), so moving a column changes the sorting. Union all removes nothing: a receivable
// found in both sources comes back twice.
QString SqlConsultaContas(const CondicaoContas &c)
{
    // Shared by both selects. A null flag counts as 'N'; GravaInclusaoConta sets it to 'S' on a
    // receivable it has replaced, which takes the old one out of every query made here.
    const QString comum = QStringLiteral(" where tca.descricao = :ADM and coalesce(tcr.ignora_concil_cartao, 'N') <> 'S' and ");
    // The instalment number is not read but counted: the links of the same sale and payment whose
    // id_ctarec is not above this one. Receivables 501, 502 and 503 become instalments 1, 2 and 3,
    // so the ids have to rise in instalment order. A row counts as cancelled through its latest
    // write-off, the receivable's type or the sale's status.
    QString vendas =
        QStringLiteral(
            "select tcr.dt_emissao, tcr.id_ctarec, tcr.dt_vencto, tcr.documento, tcr.historico, tcr.vlr_ctarec, "
            "tnv.hr_saida as hora, tcb.dt_baixa, tcr.inv_referencia, tfp.id_numpag, tnb.stone_id, tnb.num_aut, "
            "tnb.pos_serial, tfp.id_parcela, tnb.id_bandeira, ")
        + QString::fromLatin1(kColunasConcil)
        + QStringLiteral(
            "cast((select count(*) from tb_nfv_ctarec x where x.id_nfvenda = tnc.id_nfvenda "
            "and x.id_numpag = tnc.id_numpag and x.id_ctarec <= tnc.id_ctarec) as integer) as parcela, "
            "tp.descricao as parcelamento, tbd.descricao as bandeira, "
            "case when (tcb.tip_recbto = 'C') or (tcr.tip_ctarec='E') or (tnv.STATUS='C') then 'S' else 'N' end "
            "as cancelada "
            "from tb_nfvenda_fmapagto_nfce tfp "
            "join tb_nfvenda tnv on tnv.id_nfvenda = tfp.id_nfvenda "
            "join tb_nfv_ctarec tnc on tnc.id_nfvenda = tfp.id_nfvenda and tnc.id_numpag = cast(tfp.id_numpag as varchar(10)) "
            "join tb_nfce_bandeira tnb on tnb.id_numpag = tfp.id_numpag "
            "join tb_cartao_administradora tca on tca.id_administradora = tnb.id_administradora "
            "join tb_conta_receber tcr on tcr.id_ctarec = tnc.id_ctarec "
            "left join tb_cartao_bandeira tbd on tbd.id_bandeira = tnb.id_bandeira "
            "left join tb_parcelamento tp on tp.id_parcela = tfp.id_parcela ")
        + QString::fromLatin1(kJuntaBaixaConcil) + comum + TextoCondicao(c, QStringLiteral("tnb"));
    // The instalment is stored in this source. There is no sale payment, so id_numpag is a null
    // cast to integer to keep the column's type in the union, and cancellation can come only from
    // the write-off or the receivable.
    QString vinculos =
        QStringLiteral(
            "select tcr.dt_emissao, tcr.id_ctarec, tcr.dt_vencto, tcr.documento, tcr.historico, tcr.vlr_ctarec, "
            "tcba.hr_transacao as hora, tcb.dt_baixa, tcr.inv_referencia, cast(null as integer) as id_numpag, "
            "tcba.stone_id, tcba.num_aut, tcba.pos_serial, tcba.id_parcela, tcba.id_bandeira, ")
        + QString::fromLatin1(kColunasConcil)
        + QStringLiteral(
            "cast(tcba.parcela as integer) as parcela, tp.descricao as parcelamento, tbd.descricao as bandeira, "
            "case when (tcb.tip_recbto = 'C') or (tcr.tip_ctarec='E') then 'S' else 'N' end as cancelada "
            "from tb_ctarec_bandeira tcba "
            "join tb_cartao_administradora tca on tca.id_administradora = tcba.id_administradora "
            "join tb_conta_receber tcr on tcr.id_ctarec = tcba.id_ctarec "
            "left join tb_cartao_bandeira tbd on tbd.id_bandeira = tcba.id_bandeira "
            "left join tb_parcelamento tp on tp.id_parcela = tcba.id_parcela ")
        + QString::fromLatin1(kJuntaBaixaConcil) + comum + TextoCondicao(c, QStringLiteral("tcba"));
    return vendas + QStringLiteral(" union all ") + vinculos + QStringLiteral(" order by 1, 7, 4, 2");
}

// Null and negative both become 0, so a receivable without a row in TB_CTAREC_CONCIL_ADM, which
// the left join returns with nulls, starts from status 0.
int statusLido(const platform::db::Field &f) { return f.isNull() ? 0 : std::max(0, f.asInteger()); }

// Text that is not a real date in this format, such as 31/02/2024, gives an invalid QDate, which
// the callers take as no day recorded.
QDate dataParametro(const QString &texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate();
}

} // namespace

MotorConciliacaoCartao::MotorConciliacaoCartao(platform::db::Connection &conexao)
    : hoje(QDate::currentDate()), m_conexao(conexao)
{
}

EstadoConciliacaoDia MotorConciliacaoCartao::estado() const
{
    EstadoConciliacaoDia e;
    e.dia = dtDiaCarregado;
    e.dtUltimoDia_Conciliado = dtUltimoDia_Conciliado;
    e.dtDia_Conciliando = dtDia_Conciliando;
    e.hoje = hoje;
    const QDate dia = dtDiaCarregado;
    // The database is asked only if a rule calls this function. It keeps its own copy of the day
    // but points to this engine, so the returned state must not be used after the engine is gone.
    e.saqueDescontoLancado = [this, dia] { return SaqueDescontoLancado(dia); };
    return e;
}

QList<LinhaConciliacaoCartao> MotorConciliacaoCartao::ConsultaContas(const QString &administradora,
                                                                    const CondicaoContas &condicao,
                                                                    Transaction *transacao) const
{
    // Declared before the query so that it is destroyed after it: q must not outlive the
    // transaction it reads in. A caller passing its own transaction also sees the rows it has
    // written but not yet committed.
    std::unique_ptr<Transaction> propria;
    if (!transacao) {
        propria = std::make_unique<Transaction>(m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
        transacao = propria.get();
    }
    Query q(m_conexao, SqlConsultaContas(condicao), transacao);
    q.param(QStringLiteral("ADM")).setString(administradora);
    // Binds exactly the parameters TextoCondicao wrote for the same kind. A new kind, or a renamed
    // parameter, has to be changed in both places.
    switch (condicao.tipo) {
    case CondicaoContas::Dia:
        q.param(QStringLiteral("DIA")).setDate(condicao.dia);
        q.param(QStringLiteral("DIA_TXT")).setString(DataCancelamentoTexto(condicao.dia));
        break;
    case CondicaoContas::ChaveOuAutorizacao:
        q.param(QStringLiteral("AUT")).setString(condicao.autorizacao);
        q.param(QStringLiteral("TEXTO")).setString(condicao.texto);
        break;
    case CondicaoContas::Autorizacao:
    case CondicaoContas::StoneId: q.param(QStringLiteral("TEXTO")).setString(condicao.texto); break;
    case CondicaoContas::Receivable: q.param(QStringLiteral("ID")).setInteger(condicao.id); break;
    }
    // The condition's own day decides when it has one; otherwise the loaded day does. With 10/03
    // as the last reconciled day, a query for 10/03 reads STATUS_BAIXA and one for 11/03 gets 0.
    // With no last day the status is always 0, whatever the table holds.
    const bool leBaixa = dtUltimoDia_Conciliado.isValid() && condicao.dia.isValid()
                         ? condicao.dia <= dtUltimoDia_Conciliado
                         : dtUltimoDia_Conciliado.isValid() && dtDiaCarregado.isValid()
                               && dtDiaCarregado <= dtUltimoDia_Conciliado;
    QList<LinhaConciliacaoCartao> linhas;
    for (q.open(); !q.eof(); q.next()) {
        const auto f = [&q](const char *nome) { return q.field(QString::fromLatin1(nome)); };
        LinhaConciliacaoCartao r;
        r.ID_CTAREC = f("ID_CTAREC").asInteger();
        r.ID_NUMPAG = f("ID_NUMPAG").asInteger();
        r.DOCUMENTO = f("DOCUMENTO").asString();
        r.HISTORICO = f("HISTORICO").asString();
        r.VLR_PAGTO = f("VLR_CTAREC").asCurrency();
        r.HR_SAIDA = f("HORA").asTime();
        r.ID_PARCELA = f("ID_PARCELA").asInteger();
        r.STONE_ID = f("STONE_ID").asString();
        r.NUM_AUT = f("NUM_AUT").asString();
        r.POS_SERIAL = f("POS_SERIAL").asString();
        r.PARCELA = f("PARCELA").asInteger();
        r.PARCELAMENTO = f("PARCELAMENTO").asString();
        r.BANDEIRA = f("BANDEIRA").asString();
        r.ID_BANDEIRA = f("ID_BANDEIRA").asInteger();
        r.BCANCELADA = f("CANCELADA").asString() == QLatin1String("S");
        r.DT_EMISSAO = f("DT_EMISSAO").asDate();
        r.DT_VENCTO = f("DT_VENCTO").asDate();
        r.DT_BAIXA = f("DT_BAIXA").asDate();
        r.INV_REFERENCIA = f("INV_REFERENCIA").asString();
        r.STATUS_CONCILIACAO = statusLido(f("STATUS"));
        r.STATUS_CONCIL_BAIXA = leBaixa ? statusLido(f("STATUS_BAIXA")) : 0;
        r.ADM_DT_EMISSAO = f("ADM_DT_EMISSAO").asDate();
        r.ADM_VLR_PARCELA = f("VLR_PARCELA").asCurrency();
        r.ADM_DT_CANCELADO = f("DT_CANCELADO").asString();
        r.ADM_VLR_CANCELADO = f("VLR_CANCELADO").asCurrency();
        r.ADM_VLR_LIQ_CANC = f("VLR_LIQ_CANC").asCurrency();
        r.ADM_DT_VENCTO = f("ADM_DT_VENCTO").asDate();
        r.ADM_VLR_LIQ_RECEB = f("VLR_LIQUIDO").asCurrency();
        r.BANCO_BX_COD = f("BANCO_BX_COD").asString();
        r.BANCO_BX_AGENCIA = f("BANCO_BX_AGENCIA").asString();
        r.BANCO_BX_CONTA = f("BANCO_BX_CONTA").asString();
        r.BANCO_BX_NOME = r.BANCO_BX_COD.isEmpty() ? QString() : f("BANCO_BX_NOME").asString();
        r.ADM_DT_CANC_POS_BX = f("DT_CANC_POS_BX").asDate();
        r.ADM_VLR_CANC_POS_BX = f("VLR_CANC_POS_BX").asCurrency();
        r.ADM_ID_PAGAMENTO = f("ID_PAGAMENTO").asString();
        r.ADM_DT_PAGAMENTO = f("DT_PAGAMENTO").asDate();
        r.ADM_DT_DESC_CANC = f("DT_DESC_CANC").asDate();
        r.ADM_ID_PGTO_DESC_CANC = f("ID_PGTO_DESC_CANC").asString();
        r.ADM_DT_PGTO_SEM_ANTECIPA = f("DT_PGTO_SEM_ANTECIPA").asDate();
        r.ADM_V_TAXA_EXTRA_ANTECIPA = f("V_TAXA_EXTRA_ANTECIPA").asCurrency();
        // Worked out from the row itself, so it has to come after the acquirer fields are filled.
        r.ADM_CANCELADA = CalculaAdmCancelada(r);
        linhas.append(r);
    }
    return linhas;
}

// The row is taken by value, so the caller's copy does not get the new INDICE. INDICE counts from
// 1 while FiltroAba returns positions from 0: the third row has INDICE 3 and position 2.
int MotorConciliacaoCartao::AdicionaConta(LinhaConciliacaoCartao linha)
{
    linha.INDICE = int(m_linhas.size()) + 1;
    linha.MARCADO_BX = QStringLiteral("N");
    m_linhas.append(linha);
    return linha.INDICE;
}

void MotorConciliacaoCartao::CarregaDia(const QString &administradora, bool forcar, const QDate &dia)
{
    if (dia == dtDiaCarregado && !forcar)
        return;
    CondicaoContas c;
    c.dia = dia;
    // Read before anything is cleared, so if the query throws, the earlier rows and day stay
    // together. The condition carries the new day, so the receipt status is judged by it although
    // dtDiaCarregado still holds the old one.
    const QList<LinhaConciliacaoCartao> lidas = ConsultaContas(administradora, c);
    m_linhas.clear();
    dtDiaCarregado = dia;
    // Taken after dtDiaCarregado changes, because estado() copies that day; taken earlier, the
    // rules would judge the new rows by the previous day.
    const EstadoConciliacaoDia e = estado();
    for (LinhaConciliacaoCartao r : lidas) {
        // r is a copy, so both statuses have to be settled before AdicionaConta stores it in the
        // list.
        VerificaDivergencia(r, CampoStatus::Venda, false, e);
        VerificaDivergencia(r, CampoStatus::Baixa, false, e);
        AdicionaConta(r);
    }
}

void MotorConciliacaoCartao::GravaConciliacaoConta(Transaction &transacao, const LinhaConciliacaoCartao &r) const
{
    // An acquirer item with no receivable has no key to store under, so it is skipped without an
    // error.
    if (r.ID_CTAREC <= 0)
        return;
    // Matching on id_ctarec keeps one row per receivable: the first call inserts it and later ones
    // overwrite it. An update sets every listed column, so a value no longer present in the row
    // also clears what was stored before. The caller owns the transaction and must commit it.
    Query q(m_conexao,
            QStringLiteral(
                "update or insert into tb_ctarec_concil_adm (id_ctarec, dt_emissao, vlr_parcela, dt_cancelado, "
                "vlr_cancelado, vlr_liq_canc, status, dt_vencto, vlr_liquido, status_baixa, banco_bx_cod, "
                "banco_bx_agencia, banco_bx_conta, dt_canc_pos_bx, vlr_canc_pos_bx, id_pagamento, dt_pagamento, "
                "dt_desc_canc, id_pgto_desc_canc, dt_pgto_sem_antecipa, v_taxa_extra_antecipa) values (:ID, "
                ":DT_EMISSAO, :VLR_PARCELA, :DT_CANCELADO, :VLR_CANCELADO, :VLR_LIQ_CANC, :STATUS, :DT_VENCTO, "
                ":VLR_LIQUIDO, :STATUS_BAIXA, :BANCO_BX_COD, :BANCO_BX_AGENCIA, :BANCO_BX_CONTA, :DT_CANC_POS_BX, "
                ":VLR_CANC_POS_BX, :ID_PAGAMENTO, :DT_PAGAMENTO, :DT_DESC_CANC, :ID_PGTO_DESC_CANC, "
                ":DT_PGTO_SEM_ANTECIPA, :V_TAXA_EXTRA_ANTECIPA) matching (id_ctarec)"),
            &transacao);
    const auto data = [&q](const char *nome, const QDate &d) { q.param(QString::fromLatin1(nome)).setDate(d); };
    // Zero and negative amounts are left unbound, so a stored row does not tell an amount of 0,00
    // from one the acquirer never gave.
    const auto valor = [&q](const char *nome, Currency v) {
        if (v > Currency())
            q.param(QString::fromLatin1(nome)).setCurrency(v);
    };
    const auto texto = [&q](const char *nome, const QString &t) {
        if (!t.isEmpty())
            q.param(QString::fromLatin1(nome)).setString(t);
    };
    q.param(QStringLiteral("ID")).setInteger(r.ID_CTAREC);
    q.param(QStringLiteral("STATUS")).setInteger(r.STATUS_CONCILIACAO);
    q.param(QStringLiteral("STATUS_BAIXA")).setInteger(r.STATUS_CONCIL_BAIXA);
    data("DT_EMISSAO", r.ADM_DT_EMISSAO);
    data("DT_VENCTO", r.ADM_DT_VENCTO);
    data("DT_CANC_POS_BX", r.ADM_DT_CANC_POS_BX);
    data("DT_PAGAMENTO", r.ADM_DT_PAGAMENTO);
    data("DT_DESC_CANC", r.ADM_DT_DESC_CANC);
    data("DT_PGTO_SEM_ANTECIPA", r.ADM_DT_PGTO_SEM_ANTECIPA);
    valor("VLR_PARCELA", r.ADM_VLR_PARCELA);
    valor("VLR_CANCELADO", r.ADM_VLR_CANCELADO);
    valor("VLR_LIQ_CANC", r.ADM_VLR_LIQ_CANC);
    valor("VLR_LIQUIDO", r.ADM_VLR_LIQ_RECEB);
    valor("VLR_CANC_POS_BX", r.ADM_VLR_CANC_POS_BX);
    valor("V_TAXA_EXTRA_ANTECIPA", r.ADM_V_TAXA_EXTRA_ANTECIPA);
    texto("DT_CANCELADO", r.ADM_DT_CANCELADO);
    texto("BANCO_BX_COD", r.BANCO_BX_COD);
    texto("BANCO_BX_AGENCIA", r.BANCO_BX_AGENCIA);
    texto("BANCO_BX_CONTA", r.BANCO_BX_CONTA);
    texto("ID_PAGAMENTO", r.ADM_ID_PAGAMENTO);
    texto("ID_PGTO_DESC_CANC", r.ADM_ID_PGTO_DESC_CANC);
    q.execute();
}

// Tests one row against the loaded day. The two views overlap: a receivable issued and due on the
// same day passes in both.
bool MotorConciliacaoCartao::PassaFiltro(const LinhaConciliacaoCartao &r, AbaConciliacao aba,
                                         bool mantemCanceladas) const
{
    const QDate &dia = dtDiaCarregado;
    if (aba == AbaConciliacao::Vendas)
        return r.DT_EMISSAO == dia || r.ADM_DT_EMISSAO == dia
               || r.ADM_DT_CANCELADO.contains(DataCancelamentoTexto(dia)) || r.ADM_DT_CANC_POS_BX == dia;
    const bool doDia = r.DT_VENCTO == dia || r.ADM_DT_VENCTO == dia || r.ADM_DT_PAGAMENTO == dia
                       || r.ADM_DT_DESC_CANC == dia;
    // A receivable cancelled in the system is hidden from receipts unless the caller keeps
    // cancelled ones or the acquirer recorded a payment for it. With a payment id it stays
    // visible, since money moved for it.
    return doDia && (mantemCanceladas || !r.BCANCELADA || !r.ADM_ID_PAGAMENTO.isEmpty());
}

// The result holds positions in m_linhas, so it has to be asked for again after CarregaDia refills
// the list.
QList<int> MotorConciliacaoCartao::FiltroAba(AbaConciliacao aba, bool mantemCanceladas) const
{
    QList<int> indices;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (PassaFiltro(m_linhas[i], aba, mantemCanceladas))
            indices.append(i);
    return indices;
}

void MotorConciliacaoCartao::LeDiasConciliados()
{
    dtPrimeira_Conciliacao = dataParametro(shared::LeParametro(m_conexao, QString::fromLatin1(kParamPrimeiroDia)));
    dtUltimoDia_Conciliado = dataParametro(shared::LeParametro(m_conexao, QString::fromLatin1(kParamUltimoDia)));
    // A recorded first day is never replaced; the search below is only for when none can be read.
    if (dtPrimeira_Conciliacao.isValid())
        return;
    // A min over an empty table still returns one row, holding null. So it is the validity of the
    // date, not the end of the query, that tells nothing has been reconciled yet.
    Query q(m_conexao, QStringLiteral("select min(dt_emissao) as dt_emissao from tb_ctarec_concil_adm"));
    q.open();
    const QDate primeiro = q.eof() ? QDate() : q.field(0).asDate();
    q.close();
    if (!primeiro.isValid())
        return;
    dtPrimeira_Conciliacao = primeiro;
    // Written in the format dataParametro reads; any other would count as missing at the next
    // start and the search would run again.
    shared::GravaParametro(m_conexao, QString::fromLatin1(kParamPrimeiroDia),
                           primeiro.toString(QStringLiteral("dd/MM/yyyy")),
                           QStringLiteral("%1 dia conciliado com a Stone").arg(QStringLiteral("Primeiro")), 0, true);
}

// With today 15/03 and 12/03 as the last day, the answer is 13/03. With 14/03 as the last day, the
// next would be 15/03, so the limit at the end brings it back to 14/03, a day already reconciled.
QDate MotorConciliacaoCartao::DefineDiaInicial() const
{
    QDate dia;
    if (dtUltimoDia_Conciliado.isValid())
        dia = dtUltimoDia_Conciliado.addDays(1);
    if (!dia.isValid()) {
        // Used only when no last day is recorded. The administrator is fixed here and does not
        // follow the one chosen in the window; without such sales the result is null and yesterday
        // is used.
        Query q(m_conexao, QStringLiteral("select min(tnv.dt_emissao) from tb_nfvenda_fmapagto_nfce tfp "
                                          "join tb_nfvenda tnv on tnv.id_nfvenda = tfp.id_nfvenda "
                                          "join tb_nfce_bandeira tnb on tnb.id_numpag = tfp.id_numpag "
                                          "join tb_cartao_administradora tca on tca.id_administradora = "
                                          "tnb.id_administradora where tca.descricao = :ADM"));
        q.param(QStringLiteral("ADM")).setString(QStringLiteral("STONE"));
        q.open();
        if (!q.eof())
            dia = q.field(0).asDate();
    }
    // Covers both an unknown day and one that has not ended: the file of today or later cannot be
    // fetched yet.
    if (!dia.isValid() || dia >= hoje)
        dia = hoje.addDays(-1);
    return dia;
}

bool MotorConciliacaoCartao::SaqueDescontoLancado(const QDate &dia) const
{
    // A reversed posting has ID_MOVBCO_ESTORNO filled and does not count, so after a reversal the
    // withdrawal is again reported as not posted.
    Query q(m_conexao, QStringLiteral("select ID_MOVBCO from TB_BANCO_CTA_MOVTO where DT_REC_PAGTO = :DIA "
                                      "and HISTORICO like :HIST and ID_MOVBCO_ESTORNO is null"));
    q.param(QStringLiteral("DIA")).setDate(dia);
    // The trailing % accepts any ending. Date and wording are all that identify the posting, so
    // its history text must keep this beginning wherever it is written.
    q.param(QStringLiteral("HIST")).setString(QStringLiteral("Saque Stone Desconto de venda cancelada%"));
    q.open();
    return !q.eof() && q.field(0).asInteger() > 0;
}

} // namespace tavil::backoffice
