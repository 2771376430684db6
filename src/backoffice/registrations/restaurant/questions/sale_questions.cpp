/*
 * Loads the questions tied to one sale item, builds the texts and tick rules for asking them, and
 * turns the ticked answers into stored records and a priced summary. CarregaPerguntasVenda does
 * the database work and returns either a refusal text or the questions with their answers; the
 * functions after it work purely on the values passed in. RespostasDaPergunta then picks out and
 * sorts one question's options, and the tick and quantity vectors given to AplicaMarcacao and
 * GuardaRespostas are matched to options by position, so the option order must not change between
 * these calls. ValidaProximo checks a step before its answers are kept, and MontaResumo takes the
 * kept answers of the whole item.
 */
#include "backoffice/registrations/restaurant/questions/sale_questions.h"

#include <algorithm>

#include "backoffice/registrations/restaurant/questions/question_sql.h"
#include "platform/core/format.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

QString preco(Currency valor)
{
    return platform::FormatFloat(QStringLiteral(",#0.00"), valor);
}

// Maps the columns listed in kColunasPergunta from the current row. The fields ordem and idTamanho
// stay at 0 here because their source differs between the saved and the simulated load, so the
// caller has to set both.
TPerguntaVenda lePergunta(const Query &q)
{
    TPerguntaVenda p;
    p.idPergunta = q.field(QStringLiteral("ID_PERGUNTA")).asInteger();
    p.pergunta = q.field(QStringLiteral("PERGUNTA")).asString();
    p.tipo = q.field(QStringLiteral("TIPO")).asInteger();
    p.obrigatoria = q.field(QStringLiteral("OBRIGATORIA")).asString();
    p.respMin = q.field(QStringLiteral("RESP_MIN")).asInteger();
    p.respMax = q.field(QStringLiteral("RESP_MAX")).asInteger();
    p.itensMin = q.field(QStringLiteral("ITENS_MIN")).asInteger();
    p.itensMax = q.field(QStringLiteral("ITENS_MAX")).asInteger();
    return p;
}

// Shared by both loads so that lePergunta finds the same columns in each. It expects the alias
// tcp, and its trailing space keeps the last column apart from the "from" appended to it.
const QString kColunasPergunta = QStringLiteral("tcp.id_pergunta, tcp.pergunta, tcp.tipo, tcp.obrigatoria, "
                                                "tcp.resp_min, tcp.resp_max, tcp.itens_min, tcp.itens_max ");

// Builds one query per question type, all with the same output column names, so that leRespostas
// can read them with a single loop. A column that a type lacks is filled with a typed null or a
// constant; a new column must therefore be added to all three selects. Types other than
// observation and add-on fall through to the product query, which relies on the caller having
// limited the type to 0, 1 or 2.
QString sqlRespostas(int tipo)
{
    if (tipo == tpObservacao)
        return QStringLiteral(
            "select tcro.ID_RESP_OBS as ID_RESPOSTA, (select first 1 tco.id_obs from TB_BRASK_OBS tco "
            "where tco.descricao = tcro.resp_imprimir) as ID_OBSADICPROD, tcro.resposta, tcro.resp_imprimir, "
            "tcro.ordem, cast(null as integer) as qtd_max, cast(null as numeric(18,4)) as PRC_PROMOCIONAL, "
            "cast(null as numeric(18,4)) as prc_venda, tcro.id_pergunta, cast(null as integer) as "
            "id_tamanho, "
            "cast(null as varchar(5)) as tamanho, cast(null as varchar(60)) as descr_tamanho "
            "from TB_BRASK_RESP_OBS tcro where tcro.id_pergunta = :P");
    // The name and sale price come from the add-on's own record, while the maximum quantity and
    // promotional price belong to its link with the question. ORDEM is a constant 0, since these
    // answers are sorted by their text.
    if (tipo == tpAdicional)
        return QStringLiteral(
            "select tcra.ID_ADICIONAL as ID_RESPOSTA, tcra.ID_ADICIONAL as ID_OBSADICPROD, tpa.adicional as "
            "resposta, "
            "cast(null as varchar(50)) as resp_imprimir, 0 as ordem, tcra.qtd_max, tcra.PRC_PROMOCIONAL, "
            "tpa.valor as prc_venda, tcra.id_pergunta, cast(null as integer) as id_tamanho, "
            "cast(null as varchar(5)) as tamanho, cast(null as varchar(60)) as descr_tamanho "
            "from TB_BRASK_RESP_ADIC tcra inner join TB_PREVENDA_ADICIONAL tpa on tpa.id_adicional = "
            "tcra.id_adicional where tcra.id_pergunta = :P");
    // A product answer with a size takes its price from the size's stock row, and one without a
    // size from the stock item. Both size joins are left joins so that sizeless answers survive.
    // The status test still drops a sized answer that has no stock row for the size, because
    // comparing its null status with 'A' is not true.
    return QStringLiteral(
               "select tcrp.ID_IDENTIFICADOR as ID_RESPOSTA, tcrp.ID_IDENTIFICADOR as ID_OBSADICPROD, ") +
           SQLDescricaoComNivel() +
           QStringLiteral(
               " as resposta, cast(null as varchar(50)) as resp_imprimir, 0 as ordem, tcrp.qtd_max, "
               "tcrp.PRC_PROMOCIONAL, case when tcrp.id_tamanho is not null then tet.prc_venda else "
               "tbe.prc_venda end as  prc_venda, tcrp.id_pergunta, tcrp.id_tamanho, "
               "tct.abreviacao as tamanho, ''") +
           SufixoTamanho(false) +
           QStringLiteral(" as descr_tamanho from TB_BRASK_RESP_PROD tcrp inner join TB_EST_PRODUTO tep on "
                          "tep.ID_IDENTIFICADOR = tcrp.ID_IDENTIFICADOR\n") +
           SQLJoinProduto(QStringLiteral("tep")) +
           QStringLiteral(
               "left join tb_est_tamanho tet on tet.id_tamanho = tcrp.id_tamanho and tet.id_estoque = "
               "tbe.id_estoque\nleft join tb_brask_tamanho tct on tct.id_tamanho = tcrp.id_tamanho\n"
               "where tcrp.id_pergunta = :P and tbe.STATUS = 'A' and tep.STATUS = 'A' "
               "and (tcrp.id_tamanho is null or tet.status = 'A') ") +
           FiltroTipoPergunta(QStringLiteral("tbe"), true, QStringLiteral(" and "));
}

// Appends to saida without clearing it, so that the answers of several questions gather in one
// list. Each option is stamped with the question's id, which is what RespostasDaPergunta filters
// by.
void leRespostas(platform::db::Connection &conexao, const TPerguntaVenda &p,
                 std::vector<TOpcaoResposta> &saida)
{
    Query q(conexao, sqlRespostas(p.tipo));
    q.param(QStringLiteral("P")).setInteger(p.idPergunta);
    for (q.open(); !q.eof(); q.next()) {
        TOpcaoResposta r;
        r.idResposta = q.field(QStringLiteral("ID_RESPOSTA")).asInteger();
        r.idObsAdicProd = q.field(QStringLiteral("ID_OBSADICPROD")).asInteger();
        r.resposta = q.field(QStringLiteral("RESPOSTA")).asString();
        r.respImprimir = q.field(QStringLiteral("RESP_IMPRIMIR")).asString();
        r.ordem = q.field(QStringLiteral("ORDEM")).asInteger();
        r.qtdMax = q.field(QStringLiteral("QTD_MAX")).asInteger();
        // A null price leaves the optional empty, which TextoOpcao and GuardaRespostas take as
        // "use the sale price". Reading it unconditionally would turn a missing promotion into a
        // price of its own.
        if (!q.field(QStringLiteral("PRC_PROMOCIONAL")).isNull())
            r.prcPromocional = q.field(QStringLiteral("PRC_PROMOCIONAL")).asCurrency();
        r.prcVenda = q.field(QStringLiteral("PRC_VENDA")).asCurrency();
        r.idPergunta = p.idPergunta;
        r.idTamanho = q.field(QStringLiteral("ID_TAMANHO")).asInteger();
        r.tamanho = q.field(QStringLiteral("TAMANHO")).asString();
        r.descrTamanho = q.field(QStringLiteral("DESCR_TAMANHO")).asString();
        saida.push_back(r);
    }
}

} // namespace

// Works through a chain of refusals: the arguments, the item, the existence of questions, then the
// state of the size. The first one that applies fills recusa and ends the load with perguntas
// still empty. Fields read before that point, such as the description and photo, remain filled, so
// a caller must test recusa and not the other fields.
TCargaPerguntas CarregaPerguntasVenda(platform::db::Connection &conexao, int idIdentificador, int idTamanho,
                                      Currency vlrUnit, const std::vector<TLinhaSimulacao> *simulacao)
{
    TCargaPerguntas c;
    if (idIdentificador <= 0) {
        c.recusa = QStringLiteral("Item para Venda não informado");
        return c;
    }
    if (vlrUnit <= Currency(0)) {
        c.recusa = QStringLiteral("Valor Unitário do Item não informado");
        return c;
    }
    const QString semPerguntas = QStringLiteral("Nenhuma Pergunta Cadastrada no Item");
    int idEstoque = 0;
    {
        // Requires both the stock item and the product to be active; an inactive item gets the
        // same message as one without questions. The stock id read here is the key for the size
        // status and the saved questions below, whereas the parameter identifies a single grid
        // variant.
        Query q(conexao,
                QStringLiteral("select ") + SQLDescricaoComNivel() +
                    QStringLiteral(" as DESC_COM_NIVEL, tep.foto, tbe.id_estoque from tb_est_produto tep\n") +
                    SQLJoinProduto(QStringLiteral("tep")) +
                    QStringLiteral("where tei.id_identificador = :ID and tbe.status = 'A' and "
                                   "tep.status = 'A'"));
        q.param(QStringLiteral("ID")).setInteger(idIdentificador);
        q.open();
        if (q.eof()) {
            c.recusa = semPerguntas;
            return c;
        }
        c.descricao = q.field(QStringLiteral("DESC_COM_NIVEL")).asString();
        c.foto = q.field(QStringLiteral("FOTO")).asBytes();
        idEstoque = q.field(QStringLiteral("ID_ESTOQUE")).asInteger();
    }
    // Starting as "A" lets a sale without a size, and a simulation, pass the status check further
    // down.
    QString statusTamanho = QStringLiteral("A");
    if (idTamanho > 0) {
        // The left join keeps the size's name available even when this item has no stock row for
        // that size. An id that matches no size at all gives an empty status, which is refused
        // later unless a simulation is running.
        Query q(conexao,
                QStringLiteral("select tct.descricao || ' (' || tct.abreviacao || ')' as tamanho, tet.status "
                               "from tb_brask_tamanho tct left join tb_est_tamanho tet on "
                               "tet.id_tamanho = tct.id_tamanho and tet.id_estoque = :E "
                               "where tct.id_tamanho = :T"));
        q.param(QStringLiteral("E")).setInteger(idEstoque);
        q.param(QStringLiteral("T")).setInteger(idTamanho);
        q.open();
        c.tamanhoTexto = q.eof() ? QString() : q.field(0).asString();
        if (!simulacao)
            statusTamanho = q.eof() ? QString() : q.field(1).asString();
    }

    std::vector<TPerguntaVenda> todas;
    if (simulacao) {
        int linha = 0;
        for (const TLinhaSimulacao &s : *simulacao) {
            // Counted before the skips, so ordem is the row's position in the full list: if rows 1
            // and 3 are kept, they get 1 and 3.
            ++linha;
            // Skips rows meant for another size. When no size is chosen (0), this also skips each
            // row that names a size, leaving those for every size.
            if (s.idTamanho > 0 && s.idTamanho != idTamanho)
                continue;
            Query q(conexao, QStringLiteral("select ") + kColunasPergunta +
                                 QStringLiteral("from tb_brask_perguntas tcp where tcp.id_pergunta = :P and "
                                                "tcp.tipo in (0, 1, 2)"));
            q.param(QStringLiteral("P")).setInteger(s.idPergunta);
            q.open();
            // A row whose question no longer exists, or is of a type outside 0 to 2, is passed
            // over without an error.
            if (q.eof())
                continue;
            TPerguntaVenda p = lePergunta(q);
            p.ordem = linha;
            p.idTamanho = idTamanho > 0 ? s.idTamanho : 0;
            todas.push_back(p);
        }
    } else {
        // Without a chosen size there is no size condition, so the questions of all sizes are
        // loaded and marked with idTamanho 0. The :T parameter must be bound under the same
        // condition that adds it to the text.
        QString sql = QStringLiteral("select perg.id_tamanho as id_tam_perg, perg.ordem, ") +
                      kColunasPergunta +
                      QStringLiteral("from tb_est_pergunta perg inner join tb_brask_perguntas tcp on "
                                     "tcp.id_pergunta = perg.id_pergunta where perg.id_estoque = :E and "
                                     "tcp.tipo in (0, 1, 2) ");
        if (idTamanho > 0)
            sql += QStringLiteral("and (perg.id_tamanho is null or perg.id_tamanho = :T) ");
        Query q(conexao, sql + QStringLiteral("order by perg.ordem"));
        q.param(QStringLiteral("E")).setInteger(idEstoque);
        if (idTamanho > 0)
            q.param(QStringLiteral("T")).setInteger(idTamanho);
        for (q.open(); !q.eof(); q.next()) {
            TPerguntaVenda p = lePergunta(q);
            p.ordem = q.field(QStringLiteral("ORDEM")).asInteger();
            p.idTamanho = idTamanho > 0 ? q.field(QStringLiteral("ID_TAM_PERG")).asInteger() : 0;
            todas.push_back(p);
        }
    }
    // Tested before the size status, so an inactive size on an item without questions reports the
    // missing questions.
    if (todas.empty()) {
        c.recusa = semPerguntas;
        return c;
    }
    if (idTamanho > 0 && statusTamanho != QLatin1String("A")) {
        c.recusa = QStringLiteral("Tamanho \"") + c.tamanhoTexto +
                   QStringLiteral("\" Inativo para Venda nesse Item");
        return c;
    }
    // Reads the answers for all loaded questions, including those the selection below leaves out;
    // the surplus does no harm to the display because options are looked up by question id.
    for (const TPerguntaVenda &p : todas)
        leRespostas(conexao, p, c.respostas);
    // With a size: the questions for every size when the item has any, else those of the size.
    const bool algumaSemTamanho =
        std::any_of(todas.begin(), todas.end(), [](const TPerguntaVenda &p) { return p.idTamanho == 0; });
    // For size 3, loaded questions with sizes 0, 3 and 0 keep the two marked 0, while a list of 3
    // and 3 keeps both. The two kinds are not mixed.
    for (const TPerguntaVenda &p : todas)
        if (idTamanho <= 0 || (algumaSemTamanho ? p.idTamanho == 0 : p.idTamanho == idTamanho))
            c.perguntas.push_back(p);
    // Needed for the simulation as much as for the saved list; the stable sort leaves questions
    // with equal ordem in the order they were loaded.
    std::stable_sort(c.perguntas.begin(), c.perguntas.end(),
                     [](const TPerguntaVenda &a, const TPerguntaVenda &b) { return a.ordem < b.ordem; });
    return c;
}

// Returns copies, so sorting them leaves the loaded set untouched. The positions in the returned
// vector are the ones that a parallel vector of ticks must follow.
std::vector<TOpcaoResposta> RespostasDaPergunta(const TCargaPerguntas &carga, const TPerguntaVenda &pergunta)
{
    std::vector<TOpcaoResposta> r;
    for (const TOpcaoResposta &o : carga.respostas)
        if (o.idPergunta == pergunta.idPergunta)
            r.push_back(o);
    std::stable_sort(r.begin(), r.end(), [&](const TOpcaoResposta &a, const TOpcaoResposta &b) {
        if (pergunta.tipo == tpObservacao)
            return a.ordem < b.ordem;
        // Compares by character code, which is case-sensitive: "Z" comes before "a". Add-ons stop
        // at the text, while products with equal text, such as one product in two sizes, are then
        // ordered by size id.
        const int c = a.resposta.compare(b.resposta);
        if (c != 0 || pergunta.tipo == tpAdicional)
            return c < 0;
        return a.idTamanho < b.idTamanho;
    });
    return r;
}

// A minimum above 0 makes the question mandatory even when its flag is not "S". ValidaProximo
// applies the same test, and the two have to stay in step.
QString TextoObrigatoria(const TPerguntaVenda &p)
{
    return p.obrigatoria == QLatin1String("S") || p.respMin > 0 ? QStringLiteral("Obrigatório")
                                                                : QStringLiteral("Opcional");
}

// With limits, 1 and 3 give "Escolha no mínimo 1 e no máximo 3 opções", and 2 and 2 shrink to
// "Escolha 2 opções". Without limits the maximum is left out, so 2 and 3 give "Escolha no mínimo 2
// opções", which is the form ValidaProximo uses to refuse.
QString TextoOpcoes(const TPerguntaVenda &p, bool comLimites)
{
    if (p.respMin <= 0 && p.respMax <= 0)
        return QString();
    QString s = QStringLiteral("Escolha");
    if (p.respMin > 0) {
        if (!(comLimites && p.respMin == p.respMax))
            s += QStringLiteral(" no mínimo");
        s += QLatin1Char(' ') + QString::number(p.respMin);
    }
    if (comLimites && p.respMax > 0 && p.respMax != p.respMin) {
        if (p.respMin > 0)
            s += QStringLiteral(" e");
        s += QStringLiteral(" no máximo ") + QString::number(p.respMax);
    }
    // The noun follows the numbers actually printed, so the maximum counts only when it is part of
    // the text.
    const bool plural = comLimites ? (p.respMin > 1 || p.respMax > 1) : p.respMin > 1;
    return s + (plural ? QStringLiteral(" opções") : QStringLiteral(" opção"));
}

QString TextoQtdItens(const TPerguntaVenda &p)
{
    if (p.itensMin > 0 || p.itensMax > 0)
        return QStringLiteral("Qtde de itens exigido: entre %1 e %2").arg(p.itensMin).arg(p.itensMax);
    return QString();
}

QString TextoInformacao(const TPerguntaVenda &p)
{
    QString s = TextoObrigatoria(p);
    const QString opcoes = TextoOpcoes(p, true);
    if (!opcoes.isEmpty())
        s += QStringLiteral(". ") + opcoes;
    const QString itens = TextoQtdItens(p);
    if (!itens.isEmpty())
        s += QStringLiteral(". ") + itens;
    return s;
}

// The size text is attached directly to the trimmed answer, so any space between them must come
// with descrTamanho. A product at 10 with a promotion at 8 ends in " - de 10,00 por 8,00".
QString TextoOpcao(const TOpcaoResposta &r, int tipo)
{
    QString s = r.resposta.trimmed() + r.descrTamanho;
    if (tipo == tpAdicional || tipo == tpProduto) {
        s += QStringLiteral(" - ");
        if (r.prcPromocional)
            s += QStringLiteral("de ") + preco(r.prcVenda) + QStringLiteral(" por ") +
                 preco(*r.prcPromocional);
        else
            s += preco(r.prcVenda);
    }
    return s;
}

// Changes marcados in place and returns a separate vector of the same length for the enabled
// state, so the caller has to refresh both. An index outside the vector clears nothing.
std::vector<bool> AplicaMarcacao(std::vector<bool> &marcados, int indice, int respMax)
{
    const int n = int(marcados.size());
    // Acts when the box was just ticked, giving radio-button behaviour; unticking it leaves the
    // others alone, so having none ticked is possible.
    if (respMax == 1 && indice >= 0 && indice < n && marcados[std::size_t(indice)])
        for (int i = 0; i < n; ++i)
            if (i != indice)
                marcados[std::size_t(i)] = false;
    std::vector<bool> habilitados(marcados.size(), true);
    if (respMax > 1) {
        const int total = int(std::count(marcados.begin(), marcados.end(), true));
        // With a maximum of 2 and ticks yes, no, yes, the middle box is disabled. Ticked boxes
        // stay enabled, since unticking one is the way to free the rest. A maximum of 0 or less
        // sets no cap.
        if (total >= respMax)
            for (int i = 0; i < n; ++i)
                habilitados[std::size_t(i)] = marcados[std::size_t(i)];
    }
    return habilitados;
}

int QtdMais(int atual, int qtdMax)
{
    return atual + 1 >= qtdMax ? qtdMax : atual + 1;
}

// Stops at 1: 3 becomes 2, and both 2 and 1 give 1. Dropping an answer altogether is done by
// unticking it.
int QtdMenos(int atual)
{
    return atual - 1 <= 1 ? 1 : atual - 1;
}

// A maximum of 0 means no cap here. A number too large for an int fails to parse and so gives 1,
// not the maximum.
int QtdDigitada(const QString &texto, int qtdMax)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok || v <= 0)
        return 1;
    if (qtdMax > 0 && v > qtdMax)
        return qtdMax;
    return v;
}

// Checks the number of ticked answers first, then the summed quantities, and returns the first
// failure. The quantity limits apply to optional questions too, and a limit of 0 or less is
// ignored. With limits 2 and 5, a sum of 6 is refused and both 2 and 5 pass.
QString ValidaProximo(const TPerguntaVenda &p, int marcadas, int somaQtd)
{
    const bool obrigatoria = p.obrigatoria == QLatin1String("S") || p.respMin > 0;
    if (obrigatoria && marcadas < p.respMin)
        return TextoOpcoes(p, false) + QLatin1Char('.');
    if (p.tipo == tpAdicional || p.tipo == tpProduto) {
        if ((p.itensMin > 0 && somaQtd < p.itensMin) || (p.itensMax > 0 && somaQtd > p.itensMax))
            return TextoQtdItens(p) + QStringLiteral(".") + QStringLiteral("\r\n") +
                   QStringLiteral("Qtd. Itens adicionados: ") + QString::number(somaQtd);
    }
    return QString();
}

// Walks options and ticks by the same index and stops at the shorter of the two. A quantity that
// is missing or not positive is stored as 1.
TPergunta GuardaRespostas(const TPerguntaVenda &p, Currency qtdVenda,
                          const std::vector<TOpcaoResposta> &opcoes, const std::vector<bool> &marcados,
                          const std::vector<int> &quantidades)
{
    TPergunta r;
    r.Tipo = p.tipo;
    r.Qtd_Item = qtdVenda;
    for (std::size_t i = 0; i < opcoes.size() && i < marcados.size(); ++i) {
        if (!marcados[i])
            continue;
        const TOpcaoResposta &o = opcoes[i];
        TResposta a;
        a.ID_Resposta = o.idResposta;
        a.ID_ObsAdicProd = o.idObsAdicProd;
        a.ID_Tamanho = o.idTamanho;
        a.Tamanho = o.tamanho;
        // The printed text replaces the displayed one when there is one; among the answer queries,
        // just the observation one supplies it.
        a.Resposta = o.respImprimir.isEmpty() ? o.resposta : o.respImprimir;
        if (!o.descrTamanho.isEmpty())
            a.Resposta += o.descrTamanho;
        // Freezes the price into the stored answer, so the summary needs no further access to the
        // options.
        a.VlrUnit = o.prcPromocional ? *o.prcPromocional : o.prcVenda;
        // Observations get quantity 0, which makes their summary lines add nothing to the total.
        a.Qtd =
            p.tipo == tpObservacao ? 0 : (i < quantidades.size() && quantidades[i] > 0 ? quantidades[i] : 1);
        r.Respostas.push_back(a);
    }
    return r;
}

// Lines are added in the order the questions arrive and regrouped by the final sort, so questions
// of one type may be spread over the input and still end under one heading.
std::vector<TLinhaResumo> MontaResumo(const QString &itemTexto, Currency qtdVenda, Currency vlrUnit,
                                      const TArrayOfPergunta &perguntas)
{
    std::vector<TLinhaResumo> linhas;
    Currency total;
    // Numbers the line, computes its value and adds it to the total in one place, so a line added
    // this way cannot be left out of the sum. Headings have zero quantity and price and therefore
    // contribute nothing.
    auto adiciona = [&](TLinhaResumo l) {
        l.indice = int(linhas.size()) + 1;
        l.vlrTotal = l.qtd * l.vlrUnit;
        total += l.vlrTotal;
        linhas.push_back(l);
    };
    adiciona({itemTexto, qtdVenda, vlrUnit, {}, 0, 0, 0});
    bool visto[3] = {false, false, false};
    static const char *const titulos[3] = {"OBSERVAÇÕES", "ADICIONAIS", "OUTROS ITENS"};
    for (const TPergunta &p : perguntas) {
        // Protects the two arrays below, which are indexed by type and have three entries.
        if (p.Tipo < 0 || p.Tipo > 2)
            continue;
        for (const TResposta &r : p.Respostas) {
            // The heading is added just before the first answer of its type, which gives it the
            // lower indice and keeps it on top after the sort. A type without answers gets no
            // heading.
            if (!visto[p.Tipo]) {
                visto[p.Tipo] = true;
                adiciona({QString::fromUtf8(titulos[p.Tipo]), {}, {}, {}, p.Tipo + 1, 0, 0});
            }
            const QString texto = (p.Tipo == tpAdicional ? QStringLiteral("+ ") : QString()) + r.Resposta;
            // Answer quantities are per unit sold: 2 add-ons on a sale of 3 items make 6, and at
            // 1.50 each the line is worth 9.00.
            adiciona({texto, Currency(r.Qtd) * qtdVenda, r.VlrUnit, {}, p.Tipo + 1, 0, 1});
        }
    }
    // Added directly instead of through adiciona, which would count the total into itself. Type 4
    // sorts it after the item (0) and the three groups (1 to 3).
    TLinhaResumo t{QStringLiteral("TOTAL"), Currency(1), total, total, 4, int(linhas.size()) + 1, 0};
    linhas.push_back(t);
    std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaResumo &a, const TLinhaResumo &b) {
        return a.tipo != b.tipo ? a.tipo < b.tipo : a.indice < b.indice;
    });
    return linhas;
}

} // namespace tavil::backoffice
