/*
 * Works out what a module's browse window starts with and hands it back as plain values, as SQL
 * with bound parameters, or through a callback that reloads the window. Modules are told apart by
 * exact, upper-case names, and a name without an entry gets an empty or neutral result. The
 * position of a quick filter in its list is shared by the defaults, the stored setting and the
 * opening logic. RestauraFiltrosGravados sets iFiltroInicial in the caller's TFiltroBrowse and
 * AplicaFiltroInicial branches on it, so restoring has to come first. The detail pane functions
 * only build a ComandoDetalhe for the caller to run, while functions that take a Connection query
 * it at once.
 */
#include "backoffice/browse/browse_opening.h"
#include "backoffice/browse/browse_window_rules.h"

#include "platform/core/currency.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/browse/consultas_padrao_browse.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// Decodes as UTF-8 because the texts hold accented letters, as in "Últimos registros"; a Latin-1
// conversion would garble them and the equality tests against stored names would fail.
QString t(const char *texto)
{
    return QString::fromUtf8(texto);
}

// The prefix is part of the name that reaches the filter callback, so code that compares a quick
// filter's name has to include it. "Últimos registros" is built with t() and carries no prefix.
QString rapido(const char *nome)
{
    return QStringLiteral("TEMPORÁRIO-") + QString::fromUtf8(nome);
}

// These three modules accept position 98 as "Últimos registros"; the name lookup, the defaults,
// the restore and the opening all rely on this one test.
bool ehCadastro(const QString &m)
{
    return m == QLatin1String("CLIENTES") || m == QLatin1String("FORNECEDORES") ||
           m == QLatin1String("ESTOQUE");
}

// The position of the default filter stored as the initial one by the modules that keep it.
int posicaoPadraoGravada(const QString &m)
{
    if (m == QLatin1String("NFVENDA") || m == QLatin1String("CAIXA") || m == QLatin1String("CTASRECEBER"))
        return 0;
    if (m == QLatin1String("CTASPAGAR"))
        return 8;
    // A negative result tells AplicaFiltroInicial to apply the default without writing it to the
    // employee's settings.
    return -1;
}

// Binds the number under the given name, widened to 64 bits, so the SQL text stays constant. The
// name must match the placeholder in the SQL without its colon; statements with more placeholders
// append theirs to the result.
ComandoDetalhe detalhe(const QString &sql, const char *parametro, int valor)
{
    return ComandoDetalhe{sql, {{QLatin1String(parametro), QVariant::fromValue(qint64(valor))}}};
}

} // namespace

// The order is a contract: positions are stored as the employee's initial filter and appear as
// literal numbers in this file. Inserting a name in the middle would change the meaning of stored
// settings, so a new one belongs at the end. In CTASPAGAR, for example, position 8 is "Contas
// ATRASADAS e Vencendo HOJE", the module's default.
QStringList FiltrosRapidosModulo(const QString &m)
{
    if (m == QLatin1String("CLIENTES"))
        return {rapido("Todos os Clientes"), rapido("Clientes com Contas ATRASADAS"),
                rapido("Clientes com Contas EM DIA")};
    if (m == QLatin1String("FORNECEDORES"))
        return {rapido("Fornecedores ATIVOS"), rapido("Fornecedores INATIVOS")};
    if (m == QLatin1String("ESTOQUE"))
        return {rapido("Estoque ATIVOS"), rapido("Estoque INATIVOS")};
    if (m == QLatin1String("NFVENDA") || m == QLatin1String("NFCOMPRA"))
        return {rapido("Notas emitidas HOJE"), rapido("ÚLTIMAS Notas"), rapido("TODAS as Notas")};
    if (m == QLatin1String("MOVDIARIO"))
        return {rapido("TODAS as Contas"), rapido("DO MÊS"), rapido("DO ANO"), rapido("Conta CAIXA")};
    if (m == QLatin1String("MOVBANCOS"))
        return {rapido("TODOS os Lançamentos"), rapido("Lançamentos COMPENSADOS"),
                rapido("Lançamentos NÃO COMPENSADOS")};
    if (m == QLatin1String("CTASRECEBER"))
        return {rapido("Contas Vencendo HOJE"),
                rapido("TODAS as Contas"),
                rapido("Todas as Contas a receber"),
                rapido("Contas RECEBIDAS"),
                rapido("Contas a receber ATRASADAS"),
                rapido("Contas À VENCER"),
                rapido("Contas EM CARÊNCIA"),
                rapido("Contas CANCELADAS"),
                rapido("Contas BAIXADAS"),
                rapido("Contas Emitidas HOJE"),
                rapido("Contas AGRUPADAS")};
    if (m == QLatin1String("CTASPAGAR"))
        return {rapido("Contas Vencendo HOJE"),
                rapido("TODAS as Contas"),
                rapido("Todas as Contas a pagar"),
                rapido("Contas PAGAS"),
                rapido("Contas a pagar ATRASADAS"),
                rapido("Contas À VENCER"),
                rapido("Contas CANCELADAS"),
                rapido("Contas AGENDADAS"),
                rapido("Contas ATRASADAS e Vencendo HOJE")};
    if (m == QLatin1String("FUNCIONARIOS"))
        return {rapido("Somente os Funcionários ATIVOS"), rapido("TODOS os Funcionários")};
    if (m == QLatin1String("CAIXA"))
        return {rapido("Lançamentos do DIA"), rapido("Lançamentos do MÊS"), rapido("TODOS os Lançamentos"),
                rapido("Lançamentos dos ÚLTIMOS 3 DIAS")};
    if (m == QLatin1String("CHEQUESPRE"))
        return {rapido("Cheques Bons para Hoje"),
                rapido("TODOS os Cheques"),
                rapido("Cheques Depositados/Recebidos"),
                rapido("Cheques Devolvidos"),
                rapido("Cheques Não Depositados/Não Recebidos"),
                rapido("Cheques Em Cobrança")};
    return {};
}

QString NomeFiltroRapido(const QString &m, int posicao)
{
    // Position 98 lies beyond every list, so it has to be answered before the range check, which
    // would turn it into an empty name.
    if (posicao == kFiltroUltimosRegistros && ehCadastro(m))
        return t(kUltimosRegistros);
    const QStringList l = FiltrosRapidosModulo(m);
    // Both bounds are checked because -1 (nothing saved) and 99 (free filters) arrive here as
    // ordinary positions; both give an empty name.
    return posicao >= 0 && posicao < l.size() ? l[posicao] : QString();
}

// The name and the number are set separately because they need not come from the same list:
// NFCOMPRA takes "Últimos registros", which is not among its quick filters. Modules that fall
// through, such as MOVBANCOS and BANCOS, get existe = false.
FiltroPadrao FiltroPadraoModulo(const QString &m)
{
    if (ehCadastro(m))
        return {true, t(kUltimosRegistros), kFiltroUltimosRegistros};
    if (m == QLatin1String("NFVENDA"))
        return {true, NomeFiltroRapido(m, 0), 1};
    if (m == QLatin1String("NFCOMPRA"))
        return {true, t(kUltimosRegistros), 1};
    if (m == QLatin1String("MOVDIARIO"))
        return {true, NomeFiltroRapido(m, 1), 1};
    if (m == QLatin1String("CTASPAGAR"))
        return {true, NomeFiltroRapido(m, 8), 8};
    if (m == QLatin1String("CTASRECEBER") || m == QLatin1String("FUNCIONARIOS") ||
        m == QLatin1String("CAIXA") || m == QLatin1String("CHEQUESPRE"))
        return {true, NomeFiltroRapido(m, 0), 0};
    return {};
}

// Branches on iFiltroInicial: -1 means nothing saved, 99 means free filters, and other values are
// looked up as positions. Each path calls filtra exactly once. The lists are emptied before that
// call wherever they must not take part in the reload.
void AplicaFiltroInicial(TFiltroBrowse &f, const QString &m, bool iniciais,
                         const std::function<void(const QString &)> &filtra)
{
    // the two lists always go together: clearing one clears the other
    const auto limpa = [&f] {
        f.ListFiltros.clear();
        f.ListWhereBrowse.clear();
    };
    const QString ultimos = t(kUltimosRegistros);
    const FiltroPadrao padrao = FiltroPadraoModulo(m);
    const int gravada = posicaoPadraoGravada(m);

    // These modules have no quick filters, so they reload with the active filter names and
    // iFiltroTmp is left as it was.
    if (m == QLatin1String("BANCOS") || m == QLatin1String("DESCONTOS") ||
        m == QLatin1String("GERADORRELATORIOS")) {
        // DESCONTOS keeps its lists even when nothing was saved; the other two start from empty
        // ones.
        if (f.iFiltroInicial == -1 && m != QLatin1String("DESCONTOS"))
            limpa();
        filtra(f.sFiltrosAtivos());
        return;
    }
    if (m == QLatin1String("MOVBANCOS")) {
        if (f.iFiltroInicial == -1)
            limpa();
        // With nothing saved the position is -1, so the name is empty and iFiltroTmp also becomes
        // -1; this module has no default to fall back on.
        const QString nome = NomeFiltroRapido(m, f.iFiltroInicial);
        f.iFiltroTmp = f.iFiltroInicial;
        filtra(nome);
        return;
    }

    if (f.iFiltroInicial == -1) {
        limpa();
        // The default needs both the caller's consent and an entry for the module; otherwise the
        // window opens with whatever names remain active after the clearing.
        if (iniciais && padrao.existe) {
            filtra(padrao.nome);
            // Set after the reload, so the callback still sees the previous iFiltroTmp and
            // anything it writes there is replaced.
            f.iFiltroTmp = padrao.iFiltroTmp;
            // iFiltroInicial was -1 on entering this branch, so the default is stored only when
            // the callback itself has changed that value.
            if (gravada >= 0 && f.iFiltroInicial != -1)
                f.GravaFiltroInicial(m, gravada);
        } else {
            // Position 2 is "TODAS as Notas" in the purchase list, which marks that no default
            // narrowed the rows.
            if (m == QLatin1String("NFCOMPRA"))
                f.iFiltroTmp = 2;
            filtra(f.sFiltrosAtivos());
        }
        return;
    }

    // When "Últimos registros" is the active name, its entries are dropped so that they are not
    // taken for kept free filters further down. Position 99 is left out because it has its own
    // handling below.
    if (f.iFiltroInicial != kFiltrosLivres && f.sFiltrosAtivos() == ultimos) {
        limpa();
        // Moves sales invoices to "ÚLTIMAS Notas", the nearest entry in their own list, before the
        // name is looked up.
        if (m == QLatin1String("NFVENDA"))
            f.iFiltroInicial = 1;
    }
    QString nome = NomeFiltroRapido(m, f.iFiltroInicial);
    // Position 2 is "TODAS as Notas"; when a kept condition exists the name is emptied, so the
    // reload is not asked for all invoices by name.
    if (m == QLatin1String("NFVENDA") && f.iFiltroInicial == 2 && !f.sWhereBrowse().SQL.isEmpty())
        nome.clear();
    f.iFiltroTmp = f.iFiltroInicial;
    // Kept filters take precedence over the defaults. With position 99 the name is empty here, so
    // the reload gets no quick filter on top of them.
    if (!f.getFiltros_Str(-1, false, false).isEmpty() && f.sFiltrosAtivos() != ultimos) {
        filtra(nome); // the kept free filters stand
        return;
    }
    // Reached with 99 only when no kept filter text remains or the active name is "Últimos
    // registros", so there is nothing of the employee's own to apply and a substitute is chosen.
    if (f.iFiltroInicial == kFiltrosLivres) {
        if (iniciais) {
            // The master-data modules reload with an empty name here and iFiltroTmp stays at 99,
            // although their default is "Últimos registros" when nothing was saved.
            if (ehCadastro(m)) {
                limpa();
                nome.clear();
            } else if (m == QLatin1String("NFCOMPRA")) {
                limpa();
                f.iFiltroTmp = 0;
                nome.clear();
            } else if (m == QLatin1String("NFVENDA")) {
                // Sales invoices go back to position 0, "Notas emitidas HOJE", and this is stored,
                // so the next opening no longer starts from 99.
                limpa();
                nome = NomeFiltroRapido(m, 0);
                f.GravaFiltroInicial(m, 0);
                f.iFiltroTmp = 0;
            } else if (padrao.existe) {
                // The remaining modules take their default without clearing the lists. CTASPAGAR
                // gets position 8 and stores it, while CHEQUESPRE gets position 0 and stores
                // nothing, because posicaoPadraoGravada returns -1 for it.
                nome = padrao.nome;
                f.iFiltroTmp = padrao.iFiltroTmp;
                if (gravada >= 0)
                    f.GravaFiltroInicial(m, gravada);
            }
        } else {
            // Without default filters the name is already empty, since 99 is outside every list,
            // so the reload runs with cleared lists and no quick filter.
            limpa();
            if (m == QLatin1String("NFCOMPRA"))
                f.iFiltroTmp = 2;
        }
    }
    filtra(nome);
}

// Works in two separate steps, creating the row if it is missing and then reading it back, each
// with its own handler. A failed insert therefore does not prevent the read, and a failed read
// still returns usable defaults.
PreferenciasModulo PreparaPreferenciasModulo(platform::db::Connection &conexao, int modulo, int idFuncionario,
                                             int corListraPadrao, const QString &estiloPadrao)
{
    try {
        // The existence test and the insert share one transaction, which both queries receive
        // explicitly.
        platform::db::Transaction tr(conexao);
        Query existe(conexao,
                     QStringLiteral("select 1 from TB_FUNC_MOD_PARAMETRO_SIS where ID_MODULO = :M and "
                                    "ID_FUNCIONARIO = :F"),
                     &tr);
        existe.param(QStringLiteral("M")).setInteger(modulo);
        existe.param(QStringLiteral("F")).setInteger(idFuncionario);
        existe.open();
        if (existe.eof()) {
            existe.close();
            Query novo(
                conexao,
                QStringLiteral("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, "
                               "FONTE_NOME, FONTE_TAMANHO, FONTE_ESTILO, FONTE_COR, COR_LISTRA) values "
                               "(:F, :M, 'Arial', 8, :ESTILO, 0, :COR)"),
                &tr);
            novo.param(QStringLiteral("F")).setInteger(idFuncionario);
            novo.param(QStringLiteral("M")).setInteger(modulo);
            novo.param(QStringLiteral("ESTILO")).setString(estiloPadrao);
            novo.param(QStringLiteral("COR")).setInteger(corListraPadrao);
            novo.execute();
        }
        tr.commit();
    } catch (const platform::db::DbError &) {
        // the window goes on with the defaults in memory
    }
    // The stripe colour and style given by the caller are filled in before reading, so an early
    // return or a database error yields the same values a new row would hold.
    PreferenciasModulo p;
    p.corListra = corListraPadrao;
    p.fonteEstilo = estiloPadrao;
    try {
        const std::optional<shared::TParametrosGradeModulo> lidos =
            shared::LeParametrosGradeModulo(conexao, modulo, idFuncionario);
        if (!lidos)
            return p;
        // An empty font name or a size that is null, zero or negative keeps the default, so the
        // grid does not end up with an unusable font. The style is copied without such a check.
        if (!lidos->fonteNome.isEmpty())
            p.fonteNome = lidos->fonteNome;
        if (lidos->fonteTamanho.value_or(0) > 0)
            p.fonteTamanho = *lidos->fonteTamanho;
        p.fonteEstilo = lidos->fonteEstilo;
        p.fonteCor = lidos->fonteCor.value_or(0);
        // Null and 0 both mean no stripe colour was chosen: a stored 0 gives corListraPadrao, and
        // any other number is used as it is.
        const int cor = lidos->corListra.value_or(0);
        p.corListra = cor == 0 ? corListraPadrao : cor;
        p.detalhes = lidos->detalhes;
        // Null becomes -1, the value AplicaFiltroInicial reads as nothing saved; 0 would instead
        // select the first quick filter.
        p.filtroInicial = lidos->filtroInicial.value_or(-1);
    } catch (const platform::db::DbError &) {
    }
    return p;
}

// Reads the raw row before the engine loads it, because the saved description is what shows that
// the employee left the window on "Últimos registros". Database errors from the query are not
// caught here and reach the caller.
void RestauraFiltrosGravados(TFiltroBrowse &f, const QString &m)
{
    bool ultimos = false;
    if (ehCadastro(m)) {
        Query q(*f.Conexao(),
                QStringLiteral("select FILTRO_DESC, FILTRO_WHERE from TB_FUNC_MOD_PARAMETRO_SIS "
                               "where ID_MODULO = :M and ID_FUNCIONARIO = :F"));
        q.param(QStringLiteral("M")).setInteger(shared::NumeroModulo(m));
        q.param(QStringLiteral("F")).setInteger(f.IdFuncionario());
        q.open();
        // The empty condition matters: a row with the same description but a real condition is a
        // kept filter and must not be turned into position 98.
        ultimos = !q.eof() && q.field(0).asString() == t(kUltimosRegistros) &&
                  q.field(1).asString().trimmed().isEmpty();
    }
    if (ultimos)
        f.GravaFiltroInicial(m, kFiltroUltimosRegistros);
    f.CarregaFiltrosGravados(m);
    if (ultimos)
        f.iFiltroInicial = kFiltroUltimosRegistros; // also when storing it failed
    // Copied last, so that the filter in force matches the final initial filter, including the 98
    // set just above.
    f.iFiltroTmp = f.iFiltroInicial;
}

// Returns the entries in the order they are added, and an empty list for a module without value
// columns here. The price and quantity masks come from the caller; money totals, weights and times
// use fixed ones.
QList<FormatoValor> FormatosValoresModulo(const QString &m, const QString &preco, const QString &qtde)
{
    using C = ConjuntoBrowse;
    const QString reais = QStringLiteral(",0.00");
    const QString quatro = QStringLiteral(",0.0000");
    QList<FormatoValor> r;
    const auto junta = [&r](C c, std::initializer_list<const char *> campos, const QString &mascara) {
        for (const char *campo : campos)
            r.append({c, QLatin1String(campo), mascara});
    };
    if (m == QLatin1String("CLIENTES"))
        junta(C::Principal, {"LIMITE", "RENDA"}, reais);
    else if (m == QLatin1String("ESTOQUE")) {
        junta(C::Principal,
              {"PRC_VENDA", "PRC_CUSTO", "CUSTO_MEDIO", "QTD_X_MEDIO", "QTD_X_VENDA", "QTD_X_CUSTO",
               "PRC_PROMOCIONAL", "PRC_ATACADO", "MVA"},
              preco);
        junta(C::Principal, {"QTD_ATUAL", "QTD_MINIMA"}, qtde);
        junta(C::Principal, {"PESO", "PESO_LIQ", "PRC_DOLAR"}, quatro);
        junta(C::Grade, {"QTD_ATUAL", "QTD_RESERV"}, qtde);
    } else if (m == QLatin1String("NFVENDA") || m == QLatin1String("NFCOMPRA")) {
        const bool venda = m == QLatin1String("NFVENDA");
        for (const char *c :
             {"TOT_DESCONTO", "TOT_ITEM", "TOT_FRETE", "TOT_SEGURO", "TOT_DESPESA", "TOT_ICMS", "TOT_ST",
              "TOT_PIS", "TOT_IPI", "TOT_ISS", "TOT_COFINS", "TOT_BC_ST", "TOT_BC_ICMS", "TOT_BC_ISS",
              "TOT_SERVICO", "TOT_PRODUTO", "TOT_NF", "TOT_FCP_ST"})
            if (venda || QLatin1String(c) != QLatin1String("TOT_ST"))
                r.append({C::Principal, QLatin1String(c), reais});
        r.append({C::Principal, venda ? QStringLiteral("HR_SAIDA") : QStringLiteral("HR_ENTRADA"),
                  QStringLiteral("HH:nn")});
        r.append({C::Principal, QStringLiteral("QTD_VOLUME"), qtde});
        junta(C::Principal, {"PES_BRUTO", "PES_LIQUIDO"}, quatro);
        r.append({C::Itens, QStringLiteral("QTD_ITEM"), qtde});
        // Only sales format VLR_UNIT with the price mask; purchases get no entry for it, so that
        // column's format is left to the caller.
        if (venda)
            r.append({C::Itens, QStringLiteral("VLR_UNIT"), preco});
        for (const char *c :
             {"VLR_TOTAL",        "VLR_DESC",      "VLR_FRETE",   "VLR_SEGURO",    "VLR_DESPESA",
              "RET_PIS_COF_CSLL", "RET_IRRF",      "RET_INSS",    "VLR_ISS",       "VLR_IPI",
              "VLR_PIS",          "VLR_COFINS",    "VLR_BC_ICMS", "VLR_ICMS",      "VLR_ST",
              "VLR_BC_ICMS_ST",   "PRC_LISTA",     "ALIQ_ISS",    "ALIQ_IPI",      "ALIQ_PIS",
              "POR_BC_PIS",       "POR_BC_COFINS", "ALIQ_COFINS", "ALIQ_ICMS",     "ALIQ_ST_ORIG",
              "ALIQ_ST_DEST",     "MVA",           "POR_BC_ICMS", "POR_BC_ICMS_ST"})
            if (venda || (QLatin1String(c) != QLatin1String("PRC_LISTA") &&
                          QLatin1String(c) != QLatin1String("POR_BC_ICMS")))
                r.append({C::Itens, QLatin1String(c), reais});
    } else if (m == QLatin1String("MOVDIARIO")) {
        r.append({C::Principal, QStringLiteral("HR_MOVTO"), QStringLiteral("HH:nn")});
        junta(C::Principal, {"VLR_MOVTO", "VLR_MOVTO_D", "VLR_MOVTO_C"}, reais);
    } else if (m == QLatin1String("CAIXA"))
        junta(C::Principal, {"VLR_MOVTO", "SALDOD", "SALDOC", "SALDO"}, reais);
    else if (m == QLatin1String("CHEQUESPRE") || m == QLatin1String("DESCONTOS"))
        junta(C::Principal, {"VALOR"}, preco);
    else if (m == QLatin1String("FUNCIONARIOS")) {
        junta(C::Principal, {"SALARIO", "EXTRA"}, QStringLiteral("0.00"));
        junta(C::Descontos, {"VALOR"}, QStringLiteral("0.00"));
    } else if (m == QLatin1String("BANCOS"))
        junta(C::Principal, {"SD_TALAO", "SD_REAL", "SD_BANCO"}, reais);
    else if (m == QLatin1String("MOVBANCOS"))
        junta(C::Principal, {"SALDO", "VALOR"}, reais);
    else if (m == QLatin1String("CTASRECEBER"))
        junta(C::Principal, {"VLR_CTAREC", "VLR_RECEBIDO", "VLR_DEBITO"}, reais);
    else if (m == QLatin1String("CTASPAGAR"))
        junta(C::Principal, {"VLR_CTAPAG", "VLR_PAGTO"}, reais);
    return r;
}

// A null DT_CONTATO marks a contact still to be made; the earliest scheduled ones come first.
ComandoDetalhe ContatosPendentesCliente(int idCliente)
{
    return detalhe(QStringLiteral("select VCA.* from V_CLI_CONT_AGENDADO VCA where VCA.ID_CLIENTE = :ID and "
                                  "(VCA.DT_CONTATO is null) order by VCA.DT_AGENDA, VCA.HR_AGENDA"),
                   "ID", idCliente);
}

ComandoDetalhe SeriaisProduto(int idEstoque)
{
    return detalhe(QStringLiteral("select * from V_ESTOQUE_SERIAL where ID_ESTOQUE = :ID"), "ID", idEstoque);
}

ComandoDetalhe GradeProduto(int idEstoque)
{
    return detalhe(QStringLiteral("select * from V_ESTOQUE_GRADE where ID_ESTOQUE = :ID"), "ID", idEstoque);
}

// Null prices are returned as 0, while the quantities are passed through unchanged. STATUSGRAVACAO
// is the constant 'X' on every row, not a stored column.
ComandoDetalhe SimilaresProduto(int idIdentificador)
{
    return detalhe(
        QStringLiteral(
            "select sim.ID_SIMILAR, sim.ID_IDENTIFICADOR, sim.ID_IDENTIFICADOR_SIMILAR, sim.DESCRICAO, "
            "coalesce(sim.PRC_VENDA,0) as PRC_VENDA, coalesce(sim.PRC_ATACADO,0) as PRC_ATACADO, "
            "coalesce(sim.PRC_PROMOCIONAL,0) as PRC_PROMOCIONAL, QTD_ATUAL, QTD_MINIM, "
            "'X' as STATUSGRAVACAO from V_ESTOQUE_SIMILARES sim where sim.ID_IDENTIFICADOR = :ID"),
        "ID", idIdentificador);
}

// Sales and purchases have separate views with different key columns, so the flag and the id must
// belong together: a purchase id with venda = true would look up an unrelated sale.
ComandoDetalhe ItensNota(bool venda, int idNota)
{
    return detalhe(venda ? QStringLiteral("select * from V_NFV_ITEM where ID_NFVENDA = :ID")
                         : QStringLiteral("select * from V_NFC_ITEM where ID_NFCOMPRA = :ID"),
                   "ID", idNota);
}

// The item number is needed along with the invoice, and rows without a serial number are left out,
// so an item without serials gives an empty pane.
ComandoDetalhe SeriaisItemNota(bool venda, int idNota, int idItem)
{
    ComandoDetalhe c = detalhe(
        venda ? QStringLiteral("select * from V_NFV_ITEM_SERIAL where ID_NFVENDA = :ID and ID_NFVITEM = "
                               ":ITEM and NUM_SERIAL is not null")
              : QStringLiteral("select * from V_NFC_ITEM_SERIAL where ID_NFCOMPRA = :ID and ID_NFCITEM = "
                               ":ITEM and NUM_SERIAL is not null"),
        "ID", idNota);
    c.Parametros.append({QStringLiteral("ITEM"), QVariant::fromValue(qint64(idItem))});
    return c;
}

ComandoDetalhe NFeDaVenda(int idNFVenda)
{
    return detalhe(QStringLiteral("select * from V_NFE where ID_NFVENDA = :ID order by ID_REGISTRO"), "ID",
                   idNFVenda);
}

// Takes the date from the caller instead of the server. For 15 March 2024 the statement gets MES =
// 3 and ANO = 2024; an invalid QDate yields month 0, which matches no row.
ComandoDetalhe DescontosDoMes(int idFuncionario, const QDate &hoje)
{
    // the discounts of this month of this year (earlier years' rows of the same month are not this month's)
    ComandoDetalhe c = detalhe(QStringLiteral("select * from V_FUNC_DESCONTOS where ID_FUNCIONARIO = :ID and "
                                              "extract(month from DT_DESCONTO) = :MES and extract(year from "
                                              "DT_DESCONTO) = :ANO order by DT_DESCONTO, ID_DESCONTO"),
                               "ID", idFuncionario);
    c.Parametros.append({QStringLiteral("MES"), QVariant::fromValue(qint64(hoje.month()))});
    c.Parametros.append({QStringLiteral("ANO"), QVariant::fromValue(qint64(hoje.year()))});
    return c;
}

ComandoDetalhe ObservacaoFuncionario(int idFuncionario)
{
    return detalhe(
        QStringLiteral("select TFU.OBSERVACAO from TB_FUNCIONARIO TFU where TFU.ID_FUNCIONARIO = :ID"), "ID",
        idFuncionario);
}

// Existence is all that counts, so "first 1" stops at the first hit. A row with a null due date
// does not satisfy the comparison and is not counted.
bool ExistemContasAgendadasVencidas(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral("select first 1 ID_CTAPAG from TB_CONTA_PAGAR where (TIP_CTAPAG in ('A', "
                                    "'F')) and (DT_VENCTO <= current_date)"));
    q.open();
    return !q.eof();
}

// The comparison is exact and case-sensitive, and an empty list of names gives false.
bool ModuloEntre(const QString &modulo, std::initializer_list<const char *> nomes)
{
    for (const char *n : nomes)
        if (modulo == QLatin1String(n))
            return true;
    return false;
}

QString LegendaMovimentoBancario(const QString &sBancoEmUso)
{
    if (sBancoEmUso.isEmpty())
        return QStringLiteral("Controle Bancário - Movimento de todas as contas ");
    return QStringLiteral("Controle Bancário - Movimento da conta:  ") + sBancoEmUso;
}

QString DescricaoContaBancaria(platform::db::Connection &conexao, int idConta)
{
    Query q(conexao,
            QStringLiteral("select DESCRICAO, AGENCIA, CONTA from TB_BANCO_CTA where ID_CONTA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idConta);
    q.open();
    // An unknown account returns here, so a missing row does not turn into a caption made only of
    // the " ag." and " cta. " separators.
    if (q.eof())
        return {};
    return q.field(0).asString().trimmed() + QStringLiteral(" ag.") + q.field(1).asString() +
           QStringLiteral(" cta. ") + q.field(2).asString();
}

// A missing row, a null and position 0 all count as not placed; only a number above 0 gives true.
bool SaldoPosicionadoPeloUsuario(platform::db::Connection &conexao, int idFuncionario)
{
    Query q(conexao,
            QStringLiteral("select VALOR from TB_FUNC_MOD_COLUNA_SIS where ID_MODULO = 9 and CAMPO = "
                           "'SALDO' and ID_FUNCIONARIO = :F"));
    q.param(QStringLiteral("F")).setInteger(idFuncionario);
    q.open();
    return !q.eof() && !q.field(0).isNull() && q.field(0).asInteger() > 0;
}

// The field type picks the rule. An invalid value is rejected first for all types, so even a text
// column with display text does not match without a value.
bool CorrespondePesquisaRapida(platform::FieldType tipo, const QVariant &valor, const QString &texto,
                               int casas, const QString &procurado)
{
    using namespace platform;
    if (!valor.isValid())
        return false;
    switch (tipo) {
    case ftInteger:
    case ftLargeint:
    case ftAutoInc:
    case ftWord:
        // A partial match: 1234 is found by "23". The text must be plain digits, as no thousands
        // separator is added, and an empty search matches every integer.
        return QString::number(valor.toLongLong()).contains(procurado);
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftExtended:
    case ftSingle: {
        const double v = NumeroCampo(valor);
        try {
            // Compares the whole formatted text, not the number: 12.5 with two decimals is
            // "12,50", so typing "12,5" does not find it. Ten decimals are passed in so that
            // rounding to casas is left to the formatter.
            return shared::FormataValorTexto(QString::number(v, 'f', 10), QLatin1Char(','), casas, false) ==
                   procurado;
        } catch (const std::exception &) {
            // A value the formatter refuses counts as no match, so one bad cell does not abort the
            // search.
            return false;
        }
    }
    default:
        return texto.toUpper().contains(procurado.toUpper());
    }
}

// For a panel of 100 and widths 60, 30 and 20, the chips land at (0,0), (64,0) and (0,14) and the
// height is 28. Position i belongs to width i, but the list can be shorter than the widths, so
// callers must check its size. No chips still gives the height of one row.
DisposicaoChips DispoeChips(const QList<int> &larguras, int larguraPainel)
{
    DisposicaoChips d;
    int x = 0, y = 0;
    for (int largura : larguras) {
        // The x > 0 test lets a chip wider than the panel stand alone at the start of a row
        // instead of leaving an empty row above it. The gap after a chip does not count, so one
        // ending exactly at the right edge fits.
        if (x > 0 && x + largura > larguraPainel) {
            x = 0;
            y += kAlturaLinhaChip;
            d.altura += kAlturaLinhaChip;
        }
        // Ten rows of 14 make exactly 140 and are allowed. An eleventh would make 154, so the
        // height is set back to 140 and that chip and all later ones get no position.
        if (d.altura > kAlturaMaximaFiltros) {
            d.altura = kAlturaMaximaFiltros;
            break;
        }
        d.posicoes.append({x, y});
        x += largura + kEspacoChips;
    }
    return d;
}

// With quantidade 5, "chip_3" gives 3, while "chip_7" and "chip_" give -1. A name without "_" is
// read whole, so "3" also gives 3. Callers must test for -1 before using the result as an index.
int IndiceDoComponente(const QString &nome, int quantidade)
{
    bool ok = false;
    const int i = nome.section(QLatin1Char('_'), -1).toInt(&ok);
    return ok && i >= 0 && i < quantidade ? i : -1;
}

} // namespace tavil::backoffice
