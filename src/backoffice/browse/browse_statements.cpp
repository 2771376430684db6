// The statements of the registrations, the report generator and the invoices.
#include "backoffice/browse/browse_filter.h"
#include "backoffice/browse/statement_parts.h"

#include "backoffice/browse/report_statement.h"
#include "shared/routines/references/record_count.h"

namespace tavil::backoffice {

using namespace partes;

namespace {

// This text serves both as the filter value compared with sFiltro and as the label put into
// sBrowseTempDescricao. comandoNotas spells out the same literal itself, so the two have to stay
// equal. QStringLiteral is needed for the accent: QLatin1String would take each UTF-8 byte for a
// character of its own and the comparison would fail.
const QString kUltimos = QStringLiteral("Últimos registros");

// The statement with the status text added to the argument clause.
TCondicaoSQL comStatus(const TCondicaoSQL &arg, const QString &texto)
{
    // The test for "where" is case-sensitive and covers the whole clause. With " STATUS = 'A'", an
    // empty clause becomes " where  STATUS = 'A'" and " where X" becomes " where X and  STATUS =
    // 'A'".
    return arg + Texto((arg.SQL.contains(QLatin1String("where")) ? QStringLiteral(" and ")
                                                                 : QStringLiteral(" where ")) +
                       texto);
}

} // namespace

// Each known name in m has a branch that returns its own command, so reaching the end means the
// name belongs elsewhere and tratado goes back to false. arg and ordem are copies, and additions
// to them end with the call. Changes to sWhereBrowseTmp, sBrowseTempDescricao and iFiltroTmp
// outlive it and shape the next statement.
ComandoBrowse TFiltroBrowse::comandoCadastros(const QString &m, TCondicaoSQL arg, const QString &sFiltro,
                                              QString ordem, bool &tratado)
{
    tratado = true;
    // Read once, before any branch accumulates a search or clears the filter state.
    const TCondicaoSQL F = sWhereBrowse();
    if (m == QLatin1String("CLIENTES")) {
        // A clause that already names STATUS takes precedence, and the chosen status is then not
        // applied. Otherwise the old status conditions go first: since sWhereBrowseTmp outlives
        // the call, switching from active to inactive would leave 'A' and 'I' joined by "and",
        // which no row satisfies.
        if (!arg.SQL.contains(QLatin1String("STATUS"))) {
            // The forms with "and" come before the bare one. Removing the bare condition first
            // would leave a dangling "and" in the clause. The two spaces after "and" match what
            // joining " and " with a text that starts with a space produces.
            for (const char *t :
                 {" v_clientes.STATUS = 'A' and", "and  v_clientes.STATUS = 'A'", " v_clientes.STATUS = 'A'",
                  " v_clientes.STATUS = 'I' and", "and  v_clientes.STATUS = 'I'", " v_clientes.STATUS = 'I'"})
                sWhereBrowseTmp.SQL.remove(QString::fromUtf8(t));
            if (status_pesquisa.isEmpty()) {
                sBrowseTempDescricao.remove(QStringLiteral("Clientes Inativos "));
                sBrowseTempDescricao.remove(QStringLiteral("Clientes Ativos "));
            } else if (status_pesquisa == QLatin1String("A") || status_pesquisa == QLatin1String("I")) {
                const bool ativo = status_pesquisa == QLatin1String("A");
                const QString texto = ativo ? QStringLiteral(" v_clientes.STATUS = 'A'")
                                            : QStringLiteral(" v_clientes.STATUS = 'I'");
                // For customers, arg only takes part in the later choice of statement; its text is
                // not put into any of them. Adding the status makes it non-empty, so a chosen
                // status also rules out the statement limited to 35 rows. The condition itself is
                // kept in sWhereBrowseTmp.
                arg = comStatus(arg, texto);
                sWhereBrowseTmp = sWhereBrowseTmp.SQL.isEmpty()
                                      ? Texto(texto)
                                      : sWhereBrowseTmp + Texto(QStringLiteral(" and ") + texto);
                for (const QString &t :
                     {kUltimos, QStringLiteral("Clientes Inativos"), QStringLiteral("Clientes Ativos")})
                    sBrowseTempDescricao.remove(t);
                // From "Últimos registros" and status "A", the label is removed and "Clientes
                // Ativos " results, trailing space included. That is why the description is
                // trimmed before it is compared further down.
                sBrowseTempDescricao =
                    (ativo ? QStringLiteral("Clientes Ativos ") : QStringLiteral("Clientes Inativos ")) +
                    sBrowseTempDescricao.trimmed();
            }
        }
        // An empty condition is replaced instead of extended, so the clause never starts with
        // "and".
        const auto acrescentaT = [this](const TCondicaoSQL &c) {
            sWhereBrowseTmp =
                sWhereBrowseTmp.SQL.isEmpty() ? c : sWhereBrowseTmp + Texto(QStringLiteral(" and ")) + c;
        };
        // Adds the quick filter's name to the description. remover is the label of the opposite
        // filter, so overdue and up-to-date never stand side by side, and a name already present
        // is not repeated when the same filter is chosen twice.
        const auto descricaoCom = [this, &sFiltro](const QString &remover) {
            const QString nome = nomeRapido(sFiltro);
            if (sBrowseTempDescricao.isEmpty()) {
                sBrowseTempDescricao = nome;
                return;
            }
            sBrowseTempDescricao.remove(kUltimos);
            sBrowseTempDescricao.remove(remover);
            if (!sBrowseTempDescricao.contains(nome))
                sBrowseTempDescricao = (sBrowseTempDescricao.trimmed() + QLatin1Char(' ') + nome).trimmed();
        };
        if (ehRapido(sFiltro)) {
            if (sFiltro.contains(QLatin1String("ATRASADAS"))) {
                iFiltroTmp = 1;
                acrescentaT(Texto(QStringLiteral(
                    " v_clientes.id_cliente in  (select id_cliente from v_cliente_em_aberto ) ")));
                descricaoCom(QStringLiteral("Clientes com Contas EM DIA"));
            } else if (sFiltro.contains(QLatin1String("EM DIA"))) {
                iFiltroTmp = 2;
                acrescentaT(Texto(QStringLiteral(" not exists (select 1 from v_cliente_em_aberto where   "
                                                 "v_cliente_em_aberto.id_cliente = v_clientes.id_cliente)")));
                descricaoCom(QStringLiteral("Clientes com Contas ATRASADAS"));
            } else if (sFiltro.contains(QLatin1String("Aniversariantes"))) {
                // Month and day are bound as parameters: on 5 March, ANIV_MES is 3 and ANIV_DIA is
                // 5. The description is replaced by the filter's name alone, although the new
                // condition is still joined to those already in sWhereBrowseTmp.
                iFiltroTmp = 3;
                const QDate hoje = m_ctx.hoje();
                TCondicaoSQL c =
                    Texto(QStringLiteral(" (EXTRACT(MONTH FROM V_CLIENTES.dt_nascto) = :ANIV_MES and "
                                         " (EXTRACT(day FROM V_CLIENTES.dt_nascto) = :ANIV_DIA )) "));
                c.Parametros = {{QStringLiteral("ANIV_MES"), QVariant::fromValue(qint64(hoje.month()))},
                                {QStringLiteral("ANIV_DIA"), QVariant::fromValue(qint64(hoje.day()))}};
                sBrowseTempDescricao.clear();
                acrescentaT(c);
                sBrowseTempDescricao = nomeRapido(sFiltro);
            } else {
                // Any other quick filter goes back to the status alone. If the description is
                // exactly the status label, nothing else was added and the condition stays. With
                // "Clientes Ativos" followed by another label and status "A", everything is
                // dropped and only " v_clientes.STATUS = 'A'" is put back.
                iFiltroTmp = 0;
                const QString d = sBrowseTempDescricao.trimmed();
                if (d != QLatin1String("Clientes Ativos") && d != QLatin1String("Clientes Inativos")) {
                    sWhereBrowseTmp = {};
                    sBrowseTempDescricao.clear();
                    if (status_pesquisa == QLatin1String("A")) {
                        sBrowseTempDescricao = QStringLiteral("Clientes Ativos");
                        sWhereBrowseTmp = Texto(QStringLiteral(" v_clientes.STATUS = 'A'"));
                    } else if (status_pesquisa == QLatin1String("I")) {
                        sBrowseTempDescricao = QStringLiteral("Clientes Inativos");
                        sWhereBrowseTmp = Texto(QStringLiteral(" v_clientes.STATUS = 'I'"));
                    }
                }
            }
            return comando(Texto(QStringLiteral("select * from V_CLIENTES ")) + MontaWhereClientes() +
                           Texto(ordem));
        }
        if (sFiltro.startsWith(QLatin1String("PESQUISA"))) {
            // The flag was left by an earlier search in a detail view. Its conditions may name
            // columns that V_CLIENTES lacks, so they are discarded before the new search is
            // accumulated.
            if (bPesquisouNosDetalhes)
                descartaPesquisas();
            if (decimo(sFiltro) == QLatin1Char('2')) {
                bPesquisouNosDetalhes = true;
                acumulaPesquisa(m_busca);
                // All the conditions go inside the subselect and are therefore evaluated on
                // V_CLI_CONT_AGENDADO. The parenthesis closes before ordem, which sorts the outer
                // customer rows.
                return comando(
                    Texto(QStringLiteral("select * from V_CLIENTES where ID_CLIENTE in (select ID_CLIENTE "
                                         "from V_CLI_CONT_AGENDADO where ")) +
                    JuntaPecas({sWhereBrowseTmp, F, sWhereBrowseProcura}) +
                    Texto(QStringLiteral(")") + ordem));
            }
            acumulaPesquisa(m_busca);
            const ComandoBrowse c = comando(Texto(QStringLiteral("select * from V_CLIENTES ")) +
                                            MontaWhereClientes() + Texto(ordem));
            // mid(9, 3) skips the eight letters of "PESQUISA" and one more character. A shorter
            // text yields an empty string and does not match. Setting the flag makes the next
            // search start by discarding this one.
            if (sFiltro.mid(9, 3) == QLatin1String("OBS"))
                bPesquisouNosDetalhes = true;
            return c;
        }
        // Only an empty clause together with the "Últimos registros" filter goes on to the
        // statements limited to 35 rows.
        if (!arg.SQL.isEmpty() || sFiltro != kUltimos) {
            sBrowseTempDescricao.remove(kUltimos);
            return comando(Texto(QStringLiteral("select * from V_CLIENTES ")) + MontaWhereClientes() +
                           Texto(ordem));
        }
        sBrowseTempDescricao = sBrowseTempDescricao.isEmpty()
                                   ? kUltimos
                                   : (sBrowseTempDescricao + QLatin1Char(' ') + kUltimos).trimmed();
        // With 35 records or fewer the limit would leave nothing out, so the plain statement is
        // used. At 36 the limited form below takes over.
        if (shared::ContaRegistros(QStringLiteral("TB_CLIENTE")) <= 35) {
            ListFiltros.clear();
            return comando(Texto(QStringLiteral("select * from V_CLIENTES ")) + MontaWhereClientes() +
                           Texto(ordem));
        }
        // The parenthesis stays open here, and both returns below close it after the ordering. The
        // ordering has to be inside, because it decides which 35 rows are taken; without ordem,
        // these are the ones with the highest ID_CLIENTE.
        const TCondicaoSQL inicio =
            Texto(QStringLiteral("select * From (select first 35 * from  V_CLIENTES ")) +
            MontaWhereClientes();
        if (!ordem.isEmpty())
            return comando(inicio + Texto(ordem + desc(ordem) + QStringLiteral(") ")));
        return comando(inicio + Texto(QStringLiteral(" order by ID_CLIENTE DESC) ")));
    }

    if (m == QLatin1String("FORNECEDORES")) {
        if (!arg.SQL.contains(QLatin1String("STATUS"))) {
            if (status_pesquisa == QLatin1String("A") || status_pesquisa == QLatin1String("I")) {
                const bool ativo = status_pesquisa == QLatin1String("A");
                const QString texto = ativo ? QStringLiteral(" V_FORNECEDORES.STATUS = 'A'")
                                            : QStringLiteral(" V_FORNECEDORES.STATUS = 'I'");
                arg = comStatus(arg, texto);
                // Here the status replaces the whole of sWhereBrowseTmp, and having no status
                // empties it. Customers differ: there the status is joined to the other
                // conditions.
                sWhereBrowseTmp = Texto(texto);
                sBrowseTempDescricao =
                    ativo ? QStringLiteral("Fornecedores Ativos") : QStringLiteral("Fornecedores Inativos");
            } else {
                sWhereBrowseTmp = {};
                sBrowseTempDescricao.clear();
            }
        }
        if (sFiltro.startsWith(QLatin1String("PESQUISA"))) {
            acumulaPesquisa(m_busca);
            return comando(Texto(QStringLiteral("select * from V_FORNECEDORES ")) +
                           Onde({F, sWhereBrowseTmp, sWhereBrowseProcura}) + Texto(ordem));
        }
        // Unlike the customers' branch, arg is written into the statement here. Past this return
        // arg.SQL is empty, so appending it below adds no text.
        if (!arg.SQL.isEmpty() || sFiltro != kUltimos)
            return comando(Texto(QStringLiteral("select * from V_FORNECEDORES ")) + arg + Texto(ordem));
        sBrowseTempDescricao = kUltimos;
        if (shared::ContaRegistros(QStringLiteral("TB_FORNECEDOR")) <= 35) {
            ListFiltros.clear();
            return comando(Texto(QStringLiteral("select * from V_FORNECEDORES ")) + arg + Texto(ordem));
        }
        // ordem appears twice: inside, followed by desc(ordem), it picks the 35 rows, and outside
        // it sorts those rows for display.
        if (!ordem.isEmpty())
            return comando(Texto(QStringLiteral("select * From (select first 35 * from  V_FORNECEDORES ") +
                                 ordem + desc(ordem) + QStringLiteral(") ")) +
                           arg + Texto(ordem));
        return comando(
            Texto(QStringLiteral(
                "select * From (select first 35 * from  V_FORNECEDORES order by ID_FORNEC  DESC) ")) +
            arg);
    }

    if (m == QLatin1String("ESTOQUE")) {
        if (!arg.SQL.contains(QLatin1String("STATUS"))) {
            if (status_pesquisa == QLatin1String("A")) {
                arg = comStatus(arg, QStringLiteral(" STATUS = 'A' and  STATUS_GRADE = 'A'"));
                sBrowseTempDescricao = QStringLiteral("Estoque Ativos");
            } else if (status_pesquisa == QLatin1String("I")) {
                // An item counts as inactive when either status is 'I', whereas active needs both
                // to be 'A'. The "or" needs its own parentheses, otherwise " where X and STATUS =
                // 'I' or STATUS_GRADE = 'I'" would let rows through that fail X. comStatus adds
                // none, so the text is joined here.
                arg = arg + Texto((arg.SQL.contains(QLatin1String("where")) ? QStringLiteral(" and (")
                                                                            : QStringLiteral(" where (")) +
                                  QStringLiteral(" STATUS = 'I' or  STATUS_GRADE = 'I')"));
                sBrowseTempDescricao = QStringLiteral("Estoque Inativos");
            } else {
                sWhereBrowseTmp = {};
                sBrowseTempDescricao.clear();
            }
        }
        const TCondicaoSQL base = Texto(QStringLiteral("select VEB.* from V_ESTOQUE_BROWSE VEB "));
        if (ehRapido(sFiltro)) {
            // The command is built before sWhereBrowseTmp is emptied, because Onde reads it. The
            // quick filter's condition thus serves this one statement and does not carry over to
            // the next.
            const ComandoBrowse c =
                comando(base + Onde({F, sWhereBrowseProcura, sWhereBrowseTmp}) + Texto(ordem));
            sWhereBrowseTmp = {};
            return c;
        }
        if (sFiltro.startsWith(QLatin1String("PESQUISA"))) {
            if (bPesquisouNosDetalhes)
                descartaPesquisas();
            acumulaPesquisa(m_busca);
            const QChar d = decimo(sFiltro);
            // '1' searches the serial view and '2' the grade view. Both look up ID_ESTOQUE there
            // and return rows of V_ESTOQUE_BROWSE, so the columns stay the same as in an ordinary
            // search.
            if (d == QLatin1Char('1') || d == QLatin1Char('2')) {
                bPesquisouNosDetalhes = true;
                const QString vista = d == QLatin1Char('1') ? QStringLiteral("V_ESTOQUE_SERIAL")
                                                            : QStringLiteral("V_ESTOQUE_GRADE");
                return comando(Texto(QStringLiteral("select VEB.* from V_ESTOQUE_BROWSE VEB  where "
                                                    "ID_ESTOQUE in (select ID_ESTOQUE from ") +
                                     vista + QStringLiteral(" where ")) +
                               JuntaPecas({F, sWhereBrowseProcura, sWhereBrowseTmp}) +
                               Texto(QStringLiteral(")") + ordem));
            }
            return comando(base + Onde({F, sWhereBrowseProcura, sWhereBrowseTmp}) + Texto(ordem));
        }
        if (!arg.SQL.isEmpty() || sFiltro != kUltimos)
            return comando(base + arg + Texto(ordem));
        sBrowseTempDescricao = kUltimos;
        if (!ordem.isEmpty())
            return comando(Texto(QStringLiteral("select * From (select first 35 * from  V_ESTOQUE_BROWSE ") +
                                 ordem + desc(ordem) + QStringLiteral(") ") + ordem));
        return comando(Texto(QStringLiteral(
            "select * From (select first 35 * from  V_ESTOQUE_BROWSE order by ID_ESTOQUE  DESC) ")));
    }

    if (m == QLatin1String("FUNCIONARIOS")) {
        // These branches only update the filter state, and one statement below serves them all. A
        // quick filter that matches neither name leaves the previous condition in force.
        if (ehRapido(sFiltro)) {
            if (sFiltro.contains(QLatin1String("TODOS"))) {
                sWhereBrowseTmp = {};
                sBrowseTempDescricao.clear();
            } else if (nomeRapido(sFiltro).toUpper().contains(QLatin1String("ATIVOS"))) {
                sWhereBrowseTmp = Texto(QStringLiteral("STATUS = 'A'"));
                sBrowseTempDescricao = QStringLiteral("Somente os funcionários Ativos");
            }
        } else if (sFiltro.startsWith(QLatin1String("PESQUISA"))) {
            acumulaPesquisa(m_busca);
        }
        return comando(Texto(QStringLiteral("select * from V_FUNCIONARIOS ")) + MontaWhereBrowse({}) +
                       Texto(ordem));
    }

    if (m == QLatin1String("DESCONTOS")) {
        // A search is built from the accumulated conditions and leaves arg out; any other filter
        // uses arg alone.
        if (sFiltro.startsWith(QLatin1String("PESQUISA"))) {
            acumulaPesquisa(m_busca);
            return comando(Texto(QStringLiteral("select * from V_FUNC_DESCONTOS ")) +
                           Onde({F, sWhereBrowseProcura, sWhereBrowseTmp}) + Texto(ordem));
        }
        return comando(Texto(QStringLiteral("select * from V_FUNC_DESCONTOS ")) + arg + Texto(ordem));
    }

    if (m == QLatin1String("GERADORRELATORIOS")) {
        // Both forms below are built from the returned text s, not from SQL directly, so whatever
        // this call rejects or changes applies to filtered reports too.
        const QString s = ComandoRelatorioPermitidoOuErro(SQL);
        ComandoBrowse c;
        // A quick filter runs the report as it stands: every stored filter and search is dropped,
        // and only the report's own parameters go along.
        if (ehRapido(sFiltro)) {
            ListFiltros.clear();
            ListWhereBrowse.clear();
            sWhereBrowseProcura = {};
            sWhereBrowseTmp = {};
            c = comando(TCondicaoSQL{s, ParametrosSQL});
        } else {
            // The report becomes a derived table, so conditions can be put on its result whatever
            // clauses it has itself. "where 1 = 1" gives them something to follow: "select A from
            // B" searched by X ends in "as tabela where 1 = 1  and X".
            const TCondicaoSQL inicio{QStringLiteral("select * from( ") + s +
                                          QStringLiteral(" ) as tabela where 1 = 1 "),
                                      ParametrosSQL};
            TCondicaoSQL resto;
            if (sFiltro.startsWith(QLatin1String("PESQUISA"))) {
                acumulaPesquisa(m_busca);
                resto = JuntaPecas({F, sWhereBrowseTmp, sWhereBrowseProcura});
            } else {
                resto = F;
            }
            // With no condition, the " and " is left out too, since it would end the statement
            // with nothing after it.
            c = comando(resto.SQL.isEmpty() ? inicio : inicio + Texto(QStringLiteral(" and ")) + resto);
        }
        c.somenteLeitura = true;
        return c;
    }
    tratado = false;
    return {};
}

ComandoBrowse TFiltroBrowse::comandoNotas(const QString &m, const TCondicaoSQL &arg, const QString &sFiltro,
                                          QString ordem, bool &tratado)
{
    const bool venda = m == QLatin1String("NFVENDA");
    if (!venda && m != QLatin1String("NFCOMPRA")) {
        tratado = false;
        return {};
    }
    tratado = true;
    const QString vista = venda ? QStringLiteral("V_NFV_tot") : QStringLiteral("V_NFC");
    const QString chave = venda ? QStringLiteral("ID_NFVENDA") : QStringLiteral("ID_NFCOMPRA");
    // Despite its name, hoje holds the date column that is compared with CURRENT_DATE: the issue
    // date for sales, the entry date for purchases.
    const QString hoje = venda ? QStringLiteral("dt_emissao") : QStringLiteral("dt_entrada");
    // For purchases this gives "select * From (select first 35 * from  V_NFC order by ID_NFCOMPRA
    // DESC)". It is a complete select without a trailing space, so whatever follows has to bring
    // its own.
    const QString marcaUltimas =
        QStringLiteral("select * From (select first 35 * from  %1 order by %2  DESC)").arg(vista, chave);

    // MontaSelectNFVenda / MontaSelectNFCompra
    const auto monta = [&](const QString &ord, const TCondicaoSQL &extra) {
        // monta reads iFiltroTmp and sWhereBrowseTmp when it is called, so callers set both
        // beforehand. iFiltroTmp 1 gives the last 35 notes, 0 today's and any other value all of
        // them. sWhereBrowseTmp is not part of the clause.
        const TCondicaoSQL s = Onde({sWhereBrowse(), sWhereBrowseProcura, extra});
        // For sales, sWhereBrowseTmp is only tested here as a mark. While it is empty, iFiltroTmp
        // is ignored and all notes that meet the conditions are selected.
        if (venda && sWhereBrowseTmp.SQL.trimmed().isEmpty())
            return comando(Texto(QStringLiteral("select * From V_NFV_tot ")) + s +
                           Texto(QStringLiteral(" ") + ord));
        // The conditions stand outside the parentheses, so they filter the 35 notes already taken:
        // if 4 of those match, 4 rows come back, even when older notes would match as well.
        if (iFiltroTmp == 1) {
            if (ord.isEmpty())
                return comando(Texto(marcaUltimas + QLatin1Char(' ')) + s);
            return comando(Texto(QStringLiteral("select * From (select first 35 * from  %1 ").arg(vista) +
                                 ord + desc(ord) + QStringLiteral(") ")) +
                           s + Texto(ord));
        }
        // A non-empty s already brings its "where", so the date follows with "and". With an empty
        // s the statement has to open the clause itself.
        if (iFiltroTmp == 0) {
            if (!s.SQL.isEmpty())
                return comando(Texto(QStringLiteral("select * From %1 ").arg(vista)) + s +
                               Texto(QStringLiteral(" and %1 = CURRENT_DATE ").arg(hoje) + ord));
            return comando(
                Texto(QStringLiteral("select * From %1 where %2 = CURRENT_DATE ").arg(vista, hoje) + ord));
        }
        return comando(Texto(QStringLiteral("select * From %1 ").arg(vista)) + s + Texto(ord));
    };

    if (ehRapido(sFiltro)) {
        if (sFiltro.contains(QLatin1String("TODAS")) || sFiltro.contains(QLatin1String("TODOS"))) {
            iFiltroTmp = 2;
            sBrowseTempDescricao.clear();
            // Sales return every note here, with neither arg nor the stored searches, whereas
            // purchases go through monta and keep their conditions. Without ordem both sort by
            // their key.
            if (venda)
                return comando(Texto(QStringLiteral("select * From V_NFV_tot ") +
                                     (ordem.isEmpty() ? QStringLiteral("order by ID_NFVENDA ") : ordem)));
            return monta(ordem.isEmpty() ? QStringLiteral(" order by ID_NFCOMPRA ") : ordem, {});
        }
        if (sFiltro.contains(QStringLiteral("ÚLTIMAS")) || sFiltro.contains(QStringLiteral("ÚLTIMOS"))) {
            iFiltroTmp = 1;
            sBrowseTempDescricao = nomeRapido(sFiltro);
            if (!venda) {
                sWhereBrowseTmp = {};
                return monta(ordem, {});
            }
            // Storing the select makes sWhereBrowseTmp non-empty, so later calls to monta for
            // sales follow iFiltroTmp. Purchases do not need the mark and leave it empty.
            sWhereBrowseTmp = Texto(marcaUltimas);
            if (ordem.isEmpty())
                return comando(Texto(marcaUltimas + QLatin1Char(' ')) + arg);
            return comando(Texto(QStringLiteral("select * From (select first 35 * from  V_NFV_tot ") + ordem +
                                 desc(ordem) + QStringLiteral(") ")) +
                           arg + Texto(ordem));
        }
        if (sFiltro.contains(QLatin1String("HOJE"))) {
            iFiltroTmp = 0;
            sWhereBrowseTmp = {};
            sBrowseTempDescricao = nomeRapido(sFiltro);
        }
        if (sWhereBrowseTmp.SQL.isEmpty())
            ordem = comChave(ordem, chave);
        if (!venda)
            return monta(ordem, {});
        // The date goes into this statement directly and also serves as the mark for monta. As
        // monta does not copy sWhereBrowseTmp into its clause, a later search with iFiltroTmp 0
        // carries the date only once. arg has to bring its own "where", since the date is joined
        // to it with "and".
        sWhereBrowseTmp = Texto(QStringLiteral(" dt_emissao = CURRENT_DATE "));
        if (!arg.SQL.trimmed().isEmpty())
            return comando(Texto(QStringLiteral("select * From V_NFV_tot  ")) + arg +
                           Texto(QStringLiteral(" and ")) + sWhereBrowseTmp + Texto(ordem));
        return comando(Texto(QStringLiteral("select * From V_NFV_tot where ")) + sWhereBrowseTmp +
                       Texto(ordem));
    }

    if (sFiltro.startsWith(QLatin1String("PESQUISA"))) {
        if (bPesquisouNosDetalhes)
            descartaPesquisas();
        const QChar d = decimo(sFiltro);
        if (d == QLatin1Char('1') || d == QLatin1Char('2')) {
            const QString detalhe = (venda ? QStringLiteral("V_NFV_ITEM") : QStringLiteral("V_NFC_ITEM")) +
                                    (d == QLatin1Char('2') ? QStringLiteral("_SERIAL") : QString());
            // The detail search shares one statement with sWhereBrowseProcura, so its parameters
            // are renamed first to keep the two sets apart. It is not accumulated and holds for
            // this statement only.
            const TCondicaoSQL busca = RenomeiaParametros(m_busca, QStringLiteral("D"));
            // For a sale with '2' this yields " ID_NFVENDA in (select ID_NFVENDA from
            // V_NFV_ITEM_SERIAL where ...)", and the result still has one row per note of the main
            // view, however many items match.
            const TCondicaoSQL extra =
                Texto(QStringLiteral(" %1 in (select %1 from %2 where ").arg(chave, detalhe)) + busca +
                Texto(QStringLiteral(")"));
            const ComandoBrowse c = monta(ordem, extra);
            bPesquisouNosDetalhes = true;
            return c;
        }
        acumulaPesquisa(m_busca);
        return monta(ordem, {});
    }

    if (arg.SQL.isEmpty() && sFiltro == QStringLiteral("Últimos registros")) {
        if (!venda) {
            sBrowseTempDescricao = QStringLiteral("ÚLTIMAS Notas");
            iFiltroTmp = 1;
            return monta(ordem, {});
        }
        // Sales start afresh: stored filters are cleared, and the choice is saved as initial
        // filter 1, the same value iFiltroTmp gets, unless iFiltroInicial is -1.
        ListFiltros.clear();
        ListWhereBrowse.clear();
        if (iFiltroInicial != -1)
            GravaFiltroInicial(m, 1);
        iFiltroTmp = 1;
        sWhereBrowseTmp = Texto(marcaUltimas);
        sBrowseTempDescricao = QStringLiteral("Últimos registros");
        if (ordem.isEmpty())
            return comando(Texto(marcaUltimas + QLatin1Char(' ')));
        return comando(Texto(QStringLiteral("select * From (select first 35 * from  V_NFV_tot ") + ordem +
                             desc(ordem) + QStringLiteral(") ") + ordem));
    }
    // Any other filter keeps the selection made earlier, because iFiltroTmp and sWhereBrowseTmp
    // still hold what a previous call left in them.
    return monta(ordem, {});
}

} // namespace tavil::backoffice
