// The statements of the finance modules.
#include "backoffice/browse/browse_filter.h"
#include "backoffice/browse/statement_parts.h"

#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice {

using namespace partes;

namespace {

// The parameter is named with a colon inside `sql` and without it in `nome`. `sql` may be empty
// when only the bound value is wanted, as the days of grace are in comandoFinancas.
TCondicaoSQL comValor(const QString &sql, const QString &nome, const QVariant &valor)
{
    return TCondicaoSQL{sql, {{nome, valor}}};
}

} // namespace

// The text stops right after "from tb_temp " so that a where clause and an order can be appended.
// Those clauses see only the columns the common table lists, so a field used in a filter or an
// order must be in that list. The left join keeps receivables that belong to no group. For grouped
// ones a non-empty NOSSO_NUM of the group replaces the receivable's own.
QString SQLContasReceber()
{
    return QStringLiteral(
        "with tb_temp as (select vcr.ID_CTAREC, vcr.DOCUMENTO, vcr.HISTORICO, vcr.DT_EMISSAO, vcr.DT_VENCTO, "
        "vcr.VLR_CTAREC, vcr.INV_REFERENCIA, vcr.ID_CLIENTE, vcr.NOME, vcr.CPF, vcr.CNPJ, vcr.ID_PORTADOR, "
        "vcr.VLR_RECEBIDO, vcr.TIP_CTAREC, vcr.DT_BAIXA, vcr.ID_CUPOM, vcr.ID_NFVENDA, vcr.TIP_RECBTO, "
        "vcr.MARCADO, "
        "vcr.EMAIL_CONT, vcr.NSU_CARTAO, vcr.STATUS, vcr.DT_STATUS, vcr.ID_CTAPLA, vcr.DESCRICAO_CTA, "
        "vcr.ID_NUMPAG, "
        "vcr.ID_VENDEDOR, vcr.VLR_TAXA_CARTAO, vcr.NRO_NFSE, vcr.ID_RECAGRIT, vcr.ID_RECAGRUPA, "
        "vcr.DESCRICAO, "
        "vcr.DESC_PLA_ORIGEM, vcr.DDD_CELUL, vcr.FONE_CELUL, vcr.vlr_debito, vcr.id_baixa, "
        "case when coalesce(tbcab.NOSSO_NUM, '') <> '' then tbcab.NOSSO_NUM else vcr.NOSSO_NUM end as "
        "NOSSO_NUM, "
        "vcr.CONTABANCARIA, vcr.TIPO_CLIENTE, vcr.VENDEDOR, vcr.id_venda "
        "from V_CONTAS_RECEBER vcr left join TB_CTAREC_AGRUPA_BOLETO tbcab on tbcab.ID_RECAGRUPA = "
        "vcr.ID_RECAGRUPA) "
        "select * from tb_temp ");
}

// Each module block updates the filter state first (sWhereBrowseTmp, the searches) and only then
// assembles the statement, because the where clause is built from those members and not from
// `arg`; BANCOS is the exception outside a search. `ordem` is taken by value, so the key columns
// added here do not reach the caller's copy.
ComandoBrowse TFiltroBrowse::comandoFinancas(const QString &m, const TCondicaoSQL &arg,
                                             const QString &sFiltro, QString ordem, bool &tratado)
{
    // Set before the modules are tried and taken back at the very end, so each block can return
    // directly with its statement.
    tratado = true;
    // These two flags split the reloads into three kinds: quick filter, search and, when both are
    // false, the plain reload.
    const bool rapido = ehRapido(sFiltro);
    const bool pesquisa = sFiltro.startsWith(QLatin1String("PESQUISA"));
    // Only the month and year filters use this date. The filters by day compare with the
    // database's own current_date.
    const QDate hoje = m_ctx.hoje();
    // Condition and description are replaced together so that the caption matches the list. An
    // empty condition takes the quick filter out of force. When no branch recognises the text of
    // `sFiltro`, this is not called and the earlier quick filter stays.
    const auto quick = [&](const TCondicaoSQL &c, const QString &descricao) {
        sWhereBrowseTmp = c;
        sBrowseTempDescricao = descricao;
    };

    if (m == QLatin1String("CTASRECEBER")) {
        const bool ocultar = parametroLigado(QStringLiteral("OCULTA_BAIXADAS_CANCELADAS"));
        // The coalesce calls matter because of the outer "not". An open receivable has a null
        // TIP_RECBTO: '' = 'B' is false, so "not" gives true and the row stays. Comparing the null
        // itself would give unknown, "not" would leave it unknown, and the row would vanish from
        // the list. The subselect also hides receivables whose sale invoice has status 'C'.
        const QString h =
            QStringLiteral("where not((coalesce(tip_recbto, '') = 'B') or  ((coalesce(tip_recbto, '') = 'C') "
                           " or (coalesce(ID_NFVENDA, 0) "
                           "in (select NFV.ID_NFVENDA from tb_nfvenda NFV where NFV.STATUS='C'))))");
        const QString nome = nomeRapido(sFiltro);
        if (rapido) {
            // A holder for the parameter alone: its SQL is empty, and the two conditions that
            // mention :T_CARENCIA take its parameter list.
            const TCondicaoSQL carencia = comValor(QString(), QStringLiteral("T_CARENCIA"),
                                                   QVariant::fromValue(qint64(m_ctx.iCarenciaCobranca)));
            // The comparison is case-sensitive, which keeps "TODAS" apart from "Todas as Contas a
            // receber" further down. "TODAS" still leaves the hiding condition in place when the
            // parameter asks for it.
            if (sFiltro.contains(QLatin1String("TODAS"))) {
                quick(ocultar ? Texto(h) : TCondicaoSQL{}, QString());
            } else if (sFiltro.contains(QLatin1String("ATRASADAS"))) {
                // With 5 days of grace, a receivable due on the 10th gives 15 < today, so it
                // counts as overdue from the 16th on. Until then it belongs to the grace filter
                // below, and the two never show the same due date.
                quick(TCondicaoSQL{QStringLiteral(
                                       " where  (DT_VENCTO + cast(:T_CARENCIA as integer)) < CURRENT_DATE  "
                                       "and coalesce(TIP_RECBTO, '') = '' "
                                       " and (VLR_RECEBIDO = 0 or VLR_RECEBIDO is null) and vlr_ctarec > 0 "),
                                   carencia.Parametros},
                      nome);
            } else if (sFiltro.contains(QLatin1String("Todas as Contas a receber"))) {
                // Null and zero both mean that nothing was received, so each amount is tested for
                // the two. The blank given by coalesce keeps rows with a null TIP_RECBTO, which a
                // bare <> would drop.
                quick(Texto(QStringLiteral(
                          " where  ((vlr_recebido=0 or vlr_recebido is null) and ((vlr_debito <=0) or "
                          "(vlr_debito is null))) "
                          " and (coalesce(tip_recbto,' ') <>'C')  and (coalesce(tip_recbto,' ') <>'B') ")),
                      nome);
            } else if (sFiltro.contains(QStringLiteral("Contas À VENCER"))) {
                quick(
                    Texto(QStringLiteral(
                        " where dt_vencto > current_date  and (vlr_recebido=0 or vlr_recebido is null)  and "
                        "(coalesce(tip_recbto,' ') <>'C')  and (coalesce(tip_recbto,' ') <>'B') ")),
                    nome);
            } else if (sFiltro.contains(QLatin1String("Contas Vencendo HOJE"))) {
                quick(Texto(QStringLiteral(
                          " where dt_vencto = current_date  and (vlr_recebido=0 or vlr_recebido is null) ")),
                      nome);
            } else if (sFiltro.contains(QLatin1String("Contas Emitidas HOJE"))) {
                quick(Texto(QStringLiteral(" where dt_emissao = current_date ")), nome);
            } else if (sFiltro.contains(QStringLiteral("Contas EM CARÊNCIA"))) {
                // The range runs from today minus the grace up to yesterday. With 5 days, on the
                // 15th it takes due dates from the 10th to the 14th. With 0 days the lower bound
                // passes the upper one and the list is empty.
                quick(TCondicaoSQL{QStringLiteral(" where ((dt_vencto >= current_date - cast(:T_CARENCIA as "
                                                  "integer))  and (dt_vencto <= current_date -1)) "
                                                  " and (vlr_recebido=0 or vlr_recebido is null) "),
                                   carencia.Parametros},
                      nome);
            } else if (sFiltro.contains(QLatin1String("Contas RECEBIDAS"))) {
                // The "is null" test keeps receivables that have no sale invoice, since a null
                // compared by "not in" with a filled list is unknown and the row would be lost.
                quick(
                    Texto(QStringLiteral(
                        " where (((vlr_recebido > 0) and (not vlr_recebido is null)) or vlr_debito > 0)  and "
                        "(TIP_RECBTO not in ('C','B'))  and ((id_nfvenda is null) or       ID_NFVENDA not in "
                        "(select NFV.ID_NFVENDA from tb_nfvenda NFV where NFV.STATUS='C'))")),
                    nome);
            } else if (sFiltro.contains(QLatin1String("Contas CANCELADAS"))) {
                quick(Texto(QStringLiteral(
                          "where  ((coalesce(tip_recbto, '') = 'C')  or (coalesce(ID_NFVENDA, 0) in (select "
                          "NFV.ID_NFVENDA from tb_nfvenda NFV where NFV.STATUS='C')))")),
                      nome);
            } else if (sFiltro.contains(QLatin1String("Contas BAIXADAS"))) {
                quick(Texto(QStringLiteral(" where (coalesce(tip_recbto, '') = 'B')")), nome);
            }
            // Tested outside the chain above, so a match here replaces whatever condition the
            // chain has just set.
            if (sFiltro.contains(QLatin1String("Contas AGRUPADAS")))
                quick(Texto(QStringLiteral(" where (ID_RECAGRIT > 0) ")), nome);
        } else if (pesquisa) {
            // Works on a copy, so m_busca keeps its text. The collation clause is taken out in any
            // letter case before the search is accumulated.
            TCondicaoSQL b = m_busca;
            b.SQL.remove(QStringLiteral("collate WIN_PTBR"), Qt::CaseInsensitive);
            acumulaPesquisa(b);
        } else if (ocultar) {
            // The hiding condition takes the quick filter's place, so the test for an empty
            // sWhereBrowseTmp below counts it as a filter in force.
            sWhereBrowseTmp = Texto(h);
        }
        if (pesquisa || sWhereBrowseTmp.SQL.trimmed().isEmpty())
            ordem = comChave(ordem, QStringLiteral("ID_CTAREC"));
        // Rows with equal values in the chosen order would otherwise come back in no fixed
        // sequence. " order by DT_VENCTO" becomes " order by DT_VENCTO, ID_CTAREC ". An empty
        // order is left alone, because a leading comma without an "order by" is not valid SQL.
        const auto desempate = [&ordem] {
            if (!ordem.isEmpty() && !ordem.contains(QLatin1String("ID_CTAREC")))
                ordem += QStringLiteral(", ID_CTAREC ");
        };
        if (rapido)
            desempate();
        if (!rapido && !pesquisa) {
            IrParaUltimo =
                shared::LeParametro(*m_ctx.conexao, QStringLiteral("ULTIMO_REGISTRO_FINANCEIRO")) ==
                QLatin1String("1");
            // A last dialog condition on CNPJ or CPF gets a statement of its own, which looks the
            // customers up by document first. The optional is tested before it is read, and the
            // prefix test also accepts longer field names that begin with either word.
            if (sUltimoFiltro &&
                (sUltimoFiltro->campo.startsWith(QLatin1String("CNPJ"), Qt::CaseInsensitive) ||
                 sUltimoFiltro->campo.startsWith(QLatin1String("CPF"), Qt::CaseInsensitive))) {
                // the customers of the CNPJ / CPF condition, the first 1,500 of them
                const bool pj = sUltimoFiltro->campo.contains(QLatin1String("CNPJ"), Qt::CaseInsensitive);
                // A copy, because the field name is cut down to the bare column of the customer
                // table while sUltimoFiltro must keep the condition as it was built.
                CondicaoFiltro c = *sUltimoFiltro;
                c.campo = pj ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
                // The condition is checked against this one text field and not the module's
                // fields, since it is applied to TB_CLI_PJ or TB_CLI_PF.
                const CamposBrowse camposDoc{{c.campo, TipoCampoFiltro::Texto, 0}};
                const TCondicaoSQL cond = CondicaoParaSQL(c, QStringLiteral("U"), camposDoc);
                // The statement already has its "where", so the one leading this clause is cut
                // off. Trimming comes first so that the word stands at position 0 and mid(5)
                // removes exactly its five letters: "where ID_CTAPLA = 1" leaves " ID_CTAPLA = 1".
                TCondicaoSQL resto = MontaWhereContas();
                resto.SQL = resto.SQL.trimmed();
                if (resto.SQL.startsWith(QLatin1String("where")))
                    resto.SQL = resto.SQL.mid(5);
                // The order inside the subselect decides which customers "first 1500" keeps: those
                // with the lowest ID_CLIENTE. Without it the choice would be arbitrary when more
                // customers match.
                TCondicaoSQL s =
                    Texto(SQLContasReceber() +
                          QStringLiteral("where id_cliente in (select first 1500 ID_CLIENTE from %1 where ")
                              .arg(pj ? QStringLiteral("TB_CLI_PJ") : QStringLiteral("TB_CLI_PF"))) +
                    cond + Texto(QStringLiteral(" order by ID_CLIENTE)"));
                // Joined only when something remains, as a trailing "and" would break the
                // statement.
                if (!resto.SQL.trimmed().isEmpty())
                    s = s + Texto(QStringLiteral(" and ")) + resto;
                return comando(s + Texto(ordem));
            }
            desempate();
        }
        return comando(Texto(SQLContasReceber()) + MontaWhereContas() + Texto(ordem));
    }

    if (m == QLatin1String("CTASPAGAR")) {
        const bool ocultar = parametroLigado(QStringLiteral("OCULTA_BAIXADAS_CANCELADAS"));
        // The same shape as the receivables' condition, on TIP_PAGTO and the purchase invoices.
        // Here too coalesce keeps unpaid rows, whose null would otherwise turn the whole "not"
        // into unknown.
        const QString h =
            QStringLiteral("where not((coalesce(tip_pagto, '') = 'B') or (coalesce(tip_pagto, '') = 'C')  or "
                           "(coalesce(ID_NFCOMPRA, 0) in "
                           "(select NFC.ID_NFCOMPRA from tb_nfcompra NFC where NFC.STATUS='C')))");
        const QString nome = nomeRapido(sFiltro);
        // Read before the kinds of reload part, so searches and quick filters set it as well. In
        // CTASRECEBER only the plain reload does.
        IrParaUltimo = shared::LeParametro(*m_ctx.conexao, QStringLiteral("ULTIMO_REGISTRO_FINANCEIRO")) ==
                       QLatin1String("1");
        // Returns before the quick and hiding branches, so a search leaves sWhereBrowseTmp as the
        // previous reload set it.
        if (pesquisa) {
            acumulaPesquisa(m_busca);
            return comando(Texto(QStringLiteral("select * from V_CONTAS_PAGAR ")) + MontaWhereContas() +
                           Texto(ordem));
        }
        if (rapido) {
            // The order of the tests matters. "Contas ATRASADAS e Vencendo HOJE" also contains
            // "ATRASADAS", so it must come first, or bills due today would be left out. The
            // condition of "Contas PAGAS" opens with the alias tp that it uses, which is valid SQL
            // only directly after the view's name.
            if (sFiltro.contains(QLatin1String("TODAS")))
                quick(ocultar ? Texto(h) : TCondicaoSQL{}, QString());
            else if (sFiltro.contains(QLatin1String("Contas ATRASADAS e Vencendo HOJE")))
                quick(Texto(QStringLiteral(
                          " where dt_vencto <= current_date  and (vlr_pagto=0 or vlr_pagto is null) ")),
                      nome);
            else if (sFiltro.contains(QLatin1String("ATRASADAS")))
                quick(Texto(QStringLiteral(
                          " where dt_vencto < current_date  and (vlr_pagto=0 or vlr_pagto is null) ")),
                      nome);
            else if (sFiltro.contains(QLatin1String("Todas as Contas a pagar")))
                quick(Texto(QStringLiteral(" where (vlr_pagto=0 or vlr_pagto is null) ")), nome);
            else if (sFiltro.contains(QStringLiteral("Contas À VENCER")))
                quick(Texto(QStringLiteral(
                          " where dt_vencto > current_date  and (vlr_pagto=0 or vlr_pagto is null) ")),
                      nome);
            else if (sFiltro.contains(QLatin1String("Contas Vencendo HOJE")))
                quick(Texto(QStringLiteral(
                          " where dt_vencto = current_date  and (vlr_pagto=0 or vlr_pagto is null) ")),
                      nome);
            else if (sFiltro.contains(QLatin1String("Contas PAGAS")))
                quick(Texto(QStringLiteral(
                          " tp where ((vlr_pagto >0) and (TP.cancelada <> 'S') and (not vlr_pagto is null))  "
                          "and "
                          "((tp.id_nfcompra is null) or  tp.id_nfcompra not in (select nfc.id_nfcompra from "
                          "tb_nfcompra nfc where nfc.status='C'))")),
                      nome);
            else if (sFiltro.contains(QLatin1String("Contas CANCELADAS")))
                quick(Texto(QStringLiteral(
                          " where ((coalesce(tip_pagto, '') = 'C')  or (coalesce(ID_NFCOMPRA, 0) in (select "
                          "NFC.ID_NFCOMPRA from tb_nfcompra NFC where NFC.STATUS='C')))")),
                      nome);
            else if (sFiltro.contains(QLatin1String("Contas BAIXADAS")))
                quick(Texto(QStringLiteral(" where (coalesce(tip_pagto, '') = 'B')")), nome);
            else if (sFiltro.contains(QLatin1String("Contas AGENDADAS")))
                quick(Texto(QStringLiteral(" where  (TIP_CTAPAG in ('A','F')) ") +
                            (sFiltro.contains(QLatin1String("VENCIDAS"))
                                 ? QStringLiteral(" and  (DT_VENCTO <= current_date)")
                                 : QString())),
                      nome);
        } else if (ocultar) {
            sWhereBrowseTmp = Texto(h);
        }
        if (sWhereBrowseTmp.SQL.trimmed().isEmpty())
            ordem = comChave(ordem, QStringLiteral("ID_CTAPAG"));
        return comando(Texto(QStringLiteral("select * from V_CONTAS_PAGAR ")) + MontaWhereContas() +
                       Texto(ordem));
    }

    // The cheque conditions carry no "where" of their own, unlike those of the receivables and
    // payables; Onde supplies it for the search.
    if (m == QLatin1String("CHEQUESPRE")) {
        const TCondicaoSQL base = Texto(QStringLiteral("select * from V_CHEQUESPRE_BROWSE "));
        if (pesquisa) {
            // Must run before the where clause is assembled, which reads sWhereBrowseProcura. The
            // quick filter in force goes into the same clause, so the search looks only within it.
            acumulaPesquisa(m_busca);
            return comando(base + Onde({sWhereBrowse(), sWhereBrowseTmp, sWhereBrowseProcura}) +
                           Texto(ordem));
        }
        if (rapido) {
            const QString nome = nomeRapido(sFiltro);
            // "Bons para Hoje" takes every BOM_PARA up to today and not today alone, limited to
            // status 1 or 4. A cheque of status 4 can therefore appear both there and under
            // "Devolvidos".
            if (sFiltro.contains(QLatin1String("TODOS")))
                quick({}, QString());
            else if (sFiltro.contains(QLatin1String("Bons para Hoje")))
                quick(Texto(QStringLiteral(
                          " (BOM_PARA <= current_date)  and ((id_status = 1) or   (id_status = 4))")),
                      nome);
            else if (sFiltro.contains(QLatin1String("Depositados/Recebidos")))
                quick(Texto(QStringLiteral("(id_status in (2, 3, 6, 7))")), nome);
            else if (sFiltro.contains(QLatin1String("Devolvidos")))
                quick(Texto(QStringLiteral("(id_status = 4)")), nome);
            else if (sFiltro.contains(QStringLiteral("Não Depositados")))
                quick(Texto(QStringLiteral("(id_status not in (2, 3, 6, 7, 8, 9))")), nome);
            else if (sFiltro.contains(QStringLiteral("Em Cobrança")))
                quick(Texto(QStringLiteral("(id_status = 5)")), nome);
            if (sWhereBrowseTmp.SQL.trimmed().isEmpty())
                ordem = comChave(ordem, QStringLiteral("ID_CHEQUE"));
        }
        return comando(base + MontaWhereBrowse({}) + Texto(ordem));
    }

    // The month is compared together with the year: in March 2024 it binds T_MES = 3 and T_ANO =
    // 2024, so the movements of March 2023 stay out.
    const auto mesAno = [&](bool comMes) {
        TCondicaoSQL c;
        if (comMes) {
            c = comValor(
                QStringLiteral(
                    "extract(month from DT_MOVTO) = :T_MES and extract(year from DT_MOVTO)  = :T_ANO"),
                QStringLiteral("T_MES"), QVariant::fromValue(qint64(hoje.month())));
            c.Parametros.append({QStringLiteral("T_ANO"), QVariant::fromValue(qint64(hoje.year()))});
        } else {
            c = comValor(QStringLiteral("extract(year from DT_MOVTO) = :T_ANO"), QStringLiteral("T_ANO"),
                         QVariant::fromValue(qint64(hoje.year())));
        }
        return c;
    };

    if (m == QLatin1String("CAIXA") || m == QLatin1String("MOVBANCOS")) {
        const bool caixa = m == QLatin1String("CAIXA");
        if (rapido) {
            const QString nome = nomeRapido(sFiltro).toUpper();
            if (caixa) {
                if (sFiltro.contains(QLatin1String("TODOS")))
                    quick({}, QString());
                else if (nome.contains(QStringLiteral("DO MÊS")))
                    quick(mesAno(true), QStringLiteral("Movimentação do mês"));
                else if (nome.contains(QLatin1String("DO DIA")))
                    quick(Texto(QStringLiteral("DT_MOVTO = current_date ")),
                          QStringLiteral("Movimentação do dia"));
                else if (nome.contains(QStringLiteral("DOS ÚLTIMOS 3 DIAS")))
                    quick(Texto(QStringLiteral(
                              "(DT_MOVTO <= current_date) and (DT_MOVTO >= (current_date-3))")),
                          QStringLiteral("Movimentação dos últimos 3 dias"));
            } else {
                // "NÃO COMPENSADOS" contains "COMPENSADOS", so the negative form has to be tested
                // first.
                if (sFiltro.contains(QLatin1String("TODOS")))
                    quick({}, QString());
                else if (sFiltro.contains(QStringLiteral("NÃO COMPENSADOS")))
                    quick(Texto(QStringLiteral(" (DT_COMPENS is null)")),
                          QStringLiteral("Lançamentos não compensados"));
                else if (sFiltro.contains(QLatin1String("COMPENSADOS")))
                    quick(Texto(QStringLiteral(" (DT_COMPENS is not null)")),
                          QStringLiteral("Lançamentos compensados"));
            }
        } else if (pesquisa) {
            acumulaPesquisa(m_busca);
        }
        // the order goes to the procedure as a bound text, chosen from the procedure's own columns
        const bool procedimento = caixa || !m_ctx.sBancoEmUso.isEmpty();
        // Bank movements with no account in use have no single account to pass to the procedure,
        // so they are read from the view across all accounts.
        if (!procedimento) {
            ordem = comChave(ordem, QStringLiteral("ID_MOVBCO"));
            return comando(Texto(QStringLiteral("select * from V_BANCO_MOVTO ")) + MontaWhereBrowse({}) +
                           Texto(ordem));
        }
        const QString proc =
            caixa ? QStringLiteral("SP_MOVDIARIO_SALDO") : QStringLiteral("SP_BANCO_MOVTO_SALDO");
        const int conta = caixa ? m_ctx.iContaIntegracaoCAIXA : m_ctx.iContaEmUso;
        // The procedure's name cannot be a bound parameter, so it is put into the text, always one
        // of the two literals above. The parenthesis stays open until the optional order argument
        // has been added.
        TCondicaoSQL chamada = comValor(QStringLiteral("select * from %1 (:SP_CONTA").arg(proc),
                                        QStringLiteral("SP_CONTA"), QVariant::fromValue(qint64(conta)));
        // " order by " is 10 characters long, so " order by DT_MOVTO desc" is bound as "DT_MOVTO
        // desc". Without an order the bank procedure still receives DT_MOVTO as its second
        // argument, while the cash procedure is called with the account alone.
        if (ordem.startsWith(QLatin1String(" order by ")))
            chamada = chamada + comValor(QStringLiteral(", :SP_ORDEM"), QStringLiteral("SP_ORDEM"),
                                         ordem.mid(10).trimmed());
        else if (!caixa)
            chamada = chamada + comValor(QStringLiteral(" , :SP_ORDEM"), QStringLiteral("SP_ORDEM"),
                                         QStringLiteral("DT_MOVTO"));
        chamada = chamada + Texto(QStringLiteral(")"));
        // The account is bound a second time under another name, to filter the rows the procedure
        // returns. No outer order is added, as the order has already gone in as an argument.
        if (!caixa)
            return comando(chamada + MontaWhereBrowse(comValor(QStringLiteral("(ID_CONTA=:X_CONTA) "),
                                                               QStringLiteral("X_CONTA"),
                                                               QVariant::fromValue(qint64(conta)))));
        // The cash list gets an outer order only when none was passed to the procedure, and then
        // only for a search or when no quick filter is in force.
        QString externa;
        if (ordem.isEmpty() && (pesquisa || sWhereBrowseTmp.SQL.trimmed().isEmpty()))
            externa = QStringLiteral(" order by DT_MOVTO, ID_MOVTO ");
        const TCondicaoSQL onde =
            pesquisa ? Onde({sWhereBrowse(), sWhereBrowseTmp, sWhereBrowseProcura}) : MontaWhereBrowse({});
        return comando(chamada + Texto(rapido || pesquisa ? QString() : QStringLiteral(" ")) + onde +
                       Texto(externa));
    }

    if (m == QLatin1String("MOVDIARIO")) {
        if (rapido) {
            const QString nome = nomeRapido(sFiltro);
            // "TODAS" is compared with its case, so a caption with "Todas as Contas" passes on to
            // the year and month tests, which ignore case. Both of those set a fixed description
            // in place of the caption.
            if (sFiltro.contains(QLatin1String("TODAS")))
                quick({}, QString());
            else if (nome.toUpper().contains(QLatin1String("DO ANO")))
                quick(mesAno(false), QStringLiteral("Movimentação de Todas as Contas do Ano Corrente"));
            else if (nome.toUpper().contains(QStringLiteral("DO MÊS")))
                quick(mesAno(true), QStringLiteral("Movimentação de Todas as Contas do Mês Corrente"));
            else if (sFiltro.contains(QLatin1String("CAIXA")))
                quick(comValor(QStringLiteral(" ID_CTAPLA=:T_CAIXA"), QStringLiteral("T_CAIXA"),
                               QVariant::fromValue(qint64(m_ctx.iContaIntegracaoCAIXA))),
                      nome);
        } else if (pesquisa) {
            acumulaPesquisa(m_busca);
        }
        // A search passes the order through comChave even while a quick filter is in force; a
        // quick or plain reload does so only when sWhereBrowseTmp is empty.
        if (pesquisa || sWhereBrowseTmp.SQL.trimmed().isEmpty())
            ordem = comChave(ordem, QStringLiteral("ID_MOVTO"));
        return comando(Texto(QStringLiteral("select * from V_MOVDIARIO ")) + MontaWhereBrowse({}) +
                       Texto(ordem));
    }

    if (m == QLatin1String("BANCOS")) {
        if (pesquisa) {
            acumulaPesquisa(m_busca);
            return comando(Texto(QStringLiteral("select * from TB_BANCO_CTA ")) +
                           Onde({sWhereBrowse(), sWhereBrowseTmp, sWhereBrowseProcura}) + Texto(ordem));
        }
        // The one statement here that uses `arg`. It is placed directly after the table's name, so
        // it must be empty or bring its own "where". The search above builds its clause from the
        // members instead.
        return comando(Texto(QStringLiteral("select * from TB_BANCO_CTA ")) + arg + Texto(ordem));
    }
    // No module matched. The empty command means nothing by itself, so the caller has to look at
    // `tratado` before using the result.
    tratado = false;
    return {};
}

} // namespace tavil::backoffice
