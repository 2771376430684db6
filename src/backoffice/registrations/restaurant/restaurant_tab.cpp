/*
 * Loads, edits, validates and saves the restaurant data of a product: its favourites group,
 * category, sizes, technical sheet and sale questions. CarregaAbaRestaurante gathers them into one
 * TDadosRestaurante, the editing functions change that structure in memory, and
 * GravaDadosRestaurante turns it into a step of the product's save. ValidaRestaurante checks the
 * structure and asks the user where a choice is open. Sheet and question rows are tied to a size
 * by idTamanho, with 0 for rows that belong to no particular size, and their ordem counts from 1
 * inside each size. Many functions return early with an empty result when BraskNovo() is false.
 */
#include "backoffice/registrations/restaurant/restaurant_tab.h"

#include <algorithm>
#include <stdexcept>

#include "backoffice/registrations/restaurant/questions/question_sql.h"
#include "backoffice/registrations/restaurant/questions/technical_sheet.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice {

using platform::db::Query;

// The pointer leads into the favoritos vector, so it holds only until that vector changes. It is
// null when no group is set or its id is not in the list, and callers have to test it.
const TFavorito *TDadosRestaurante::favorito() const
{
    for (const TFavorito &f : favoritos)
        if (f.idFavorito == idFavorito)
            return &f;
    return nullptr;
}

// False also when there is no group or it is not in the loaded list, so favoritos must be read
// before this is asked.
bool TDadosRestaurante::grupoPizza() const
{
    const TFavorito *f = favorito();
    return f && f->pizza;
}

// Gives the position in tamanhos or -1. Size 0 of general rows normally ends in -1, which callers
// use to tell them from sized rows.
int TDadosRestaurante::tamanhoIndice(int idTamanho) const
{
    for (std::size_t i = 0; i < tamanhos.size(); ++i)
        if (tamanhos[i].idTamanho == idTamanho)
            return int(i);
    return -1;
}

// Reads the groups first and then, with one reused query, the pizza categories of each. Groups
// marked as combo or kit are left out, and a null mark counts as 'N'.
std::vector<TFavorito> LeFavoritos(platform::db::Connection &conexao)
{
    std::vector<TFavorito> r;
    if (!BraskNovo())
        return r;
    Query q(conexao,
            QStringLiteral("select TPF.ID_FAVORITO, TPF.DESCRICAO, TPF.PIZZA from TB_PREVENDA_FAVORITOS TPF "
                           "where coalesce(TPF.COMBOKIT, 'N') = 'N' order by TPF.DESCRICAO"));
    for (q.open(); !q.eof(); q.next())
        r.push_back(
            {q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString() == QLatin1String("S"), {}});
    Query c(conexao, QStringLiteral("select ID_CATEGORIA from TB_BRASK_CATEG_PIZZA where ID_FAVORITO = :F "
                                    "order by ID_CATEGORIA"));
    for (TFavorito &f : r) {
        c.param(QStringLiteral("F")).setInteger(f.idFavorito);
        for (c.open(); !c.eof(); c.next())
            f.categoriasPizza << c.field(0).asInteger();
        // Closed before the next round sets a new parameter and opens the query again.
        c.close();
    }
    return r;
}

// Lists every size of the group, whether or not the product has it stored. Without a group the
// result is empty, while a product not saved yet still gets the group's sizes.
std::vector<TTamanhoProduto> LeTamanhosGrupo(platform::db::Connection &conexao, int idFavorito, int idEstoque)
{
    std::vector<TTamanhoProduto> r;
    if (!BraskNovo() || idFavorito <= 0)
        return r;
    // The product condition sits in the join and not in the where clause. In the where clause it
    // would drop the sizes that the product has no row for, and those could then never be offered.
    Query q(conexao,
            QStringLiteral("select tct.id_tamanho, tct.descricao, tct.abreviacao, "
                           "tct.descricao || ' (' || tct.abreviacao || ')' as tamanho, "
                           "tet.id_tamanho as id_tamanhocad, coalesce(tet.prc_custo, 0) as prc_custo, "
                           "coalesce(tet.prc_venda, 0) as prc_venda, coalesce(tet.status, 'I') as status "
                           "from TB_BRASK_TAMANHO tct left join TB_EST_TAMANHO tet on "
                           "tet.id_tamanho = tct.id_tamanho and tet.id_estoque = :E "
                           "where tct.id_favorito = :F order by tct.id_tamanho"));
    q.param(QStringLiteral("E")).setInteger(idEstoque);
    q.param(QStringLiteral("F")).setInteger(idFavorito);
    for (q.open(); !q.eof(); q.next()) {
        TTamanhoProduto t;
        t.idTamanho = q.field(0).asInteger();
        t.descricao = q.field(1).asString();
        t.abreviacao = q.field(2).asString();
        t.tamanho = q.field(3).asString();
        // A null here means that the join found no row for this product: the size comes with cost
        // and price 0 and status 'I'. HabilitaFavorito relies on this flag to lock the group.
        t.cadastrado = !q.field(4).isNull();
        t.prcCusto = q.field(5).asCurrency();
        t.prcVenda = q.field(6).asCurrency();
        // The status is kept twice: the first copy follows the user's edits, the second stays as
        // read so that ValidaRestaurante can notice an active size being switched off.
        t.status = t.statusCarregado = q.field(7).asString();
        r.push_back(t);
    }
    return r;
}

// A null size is read as 0 and sorts first, since "order by 3" refers to the coalesced column. The
// rows arrive grouped by size and in their stored order.
std::vector<TItemFichaTecnica> LeFichaTecnica(platform::db::Connection &conexao, int idEstoque)
{
    std::vector<TItemFichaTecnica> r;
    if (!BraskNovo() || idEstoque <= 0)
        return r;
    Query q(conexao,
            QStringLiteral("select tft.id_ident_insumo, tft.qtd, coalesce(tft.id_tamanho, 0), tft.ordem, ") +
                SQLDescricaoComNivel() +
                QStringLiteral(" as DESC_COM_NIVEL, tbe.uni_medida, tbe.prc_custo as prc_custocad "
                               "from tb_est_fichatecnica tft inner join tb_est_produto tep on "
                               "tep.id_identificador = tft.id_ident_insumo\n") +
                SQLJoinProduto(QStringLiteral("tep")) +
                QStringLiteral("where tft.id_estoque = :E order by 3, tft.ordem"));
    q.param(QStringLiteral("E")).setInteger(idEstoque);
    for (q.open(); !q.eof(); q.next()) {
        TItemFichaTecnica i;
        i.idIdentInsumo = q.field(0).asInteger();
        i.qtd = q.field(1).asCurrency();
        i.idTamanho = q.field(2).asInteger();
        i.ordem = q.field(3).asInteger();
        i.descComNivel = q.field(4).asString();
        i.uniMedida = q.field(5).asString();
        i.prcCustoCad = q.field(6).asCurrency();
        // The row cost is not stored but computed from the product's current unit cost: 0.5 of an
        // input costing 12.00 gives 6.00. A later change of that cost therefore shows up on the
        // next load.
        i.prcCusto = i.qtd * i.prcCustoCad;
        // Marks rows that came from the database; SubstituiFichaDoTamanho clears the mark on
        // copies.
        i.salvo = true;
        r.push_back(i);
    }
    return r;
}

// Questions without a size come first, then those of each size, by ORDEM. A product without a key
// yet has none, so no query is run.
std::vector<TPerguntaProduto> LePerguntas(platform::db::Connection &conexao, int idEstoque)
{
    std::vector<TPerguntaProduto> r;
    if (!BraskNovo() || idEstoque <= 0)
        return r;
    Query q(conexao, QStringLiteral("select * from (") +
                         SQL_Perguntas({QStringLiteral("id_tamanho"), QStringLiteral("ordem"),
                                        QStringLiteral("ordem as ordem_ant")},
                                       QStringLiteral("tj.ID_ESTOQUE = :ID_ESTOQUE"),
                                       QStringLiteral("TB_EST_PERGUNTA")) +
                         QStringLiteral(") order by coalesce(ID_TAMANHO, 0), ORDEM"));
    q.param(QStringLiteral("ID_ESTOQUE")).setInteger(idEstoque);
    for (q.open(); !q.eof(); q.next()) {
        TPerguntaProduto p;
        p.idPergunta = q.field(QStringLiteral("ID_PERGUNTA")).asInteger();
        p.pergunta = q.field(QStringLiteral("PERGUNTA")).asString();
        p.descrTipo = q.field(QStringLiteral("DESCR_TIPO")).asString();
        p.opcoesResp = q.field(QStringLiteral("OPCOES_RESP")).asString();
        p.tipo = q.field(QStringLiteral("TIPO")).asInteger();
        p.idTamanho = q.field(QStringLiteral("ID_TAMANHO")).asInteger();
        p.ordem = q.field(QStringLiteral("ORDEM")).asInteger();
        r.push_back(p);
    }
    return r;
}

// Fills the structure for one product. When BraskNovo() is false only the three ids are set and no
// table is read.
TDadosRestaurante CarregaAbaRestaurante(platform::db::Connection &conexao, int idEstoque, int idFavorito,
                                        int idCategoria)
{
    TDadosRestaurante d;
    d.idEstoque = idEstoque;
    d.idFavorito = idFavorito;
    d.idCategoria = idCategoria;
    if (!BraskNovo())
        return d;
    d.atlzCustoFichaTecnica =
        shared::LeParametro(conexao, QStringLiteral("CUSTO_FICHATEC_ITEM_TAMANHO")) == QLatin1String("S");
    d.favoritos = LeFavoritos(conexao);
    d.tamanhos = LeTamanhosGrupo(conexao, idFavorito, idEstoque);
    // ultFavorito remembers the last accepted group, so that CarregaTamanhos can go back to it
    // after a refusal.
    d.ultFavorito = idFavorito;
    d.ultCategoria = idCategoria;
    d.ficha = LeFichaTecnica(conexao, idEstoque);
    // Has to follow the loading of favoritos: with that list empty no group looks like pizza, and
    // questions would be read for a pizza product as well.
    if (FavoritoNaoPizza(d))
        d.perguntas = LePerguntas(conexao, idEstoque);
    return d;
}

// The group may change freely on a new product, and on a stored one until it has a size row in the
// database.
bool HabilitaFavorito(const TDadosRestaurante &d)
{
    if (d.idEstoque <= 0)
        return true;
    return std::none_of(d.tamanhos.begin(), d.tamanhos.end(),
                        [](const TTamanhoProduto &t) { return t.cadastrado; });
}

// Locks the category only when four things hold together: the product is saved, it has a category,
// it has a group and that group is pizza.
bool HabilitaCategoria(const TDadosRestaurante &d, bool produtoGravado)
{
    return !(produtoGravado && d.idCategoria > 0 && d.idFavorito > 0 && d.grupoPizza());
}

QString MensagemTrocaGrupoTamanho(const TDadosRestaurante &d, bool semAntigos, bool semNovos)
{
    const QString g = QStringLiteral("Grupo de Favoritos");
    auto comSem = [](bool sem) { return sem ? QStringLiteral("sem") : QStringLiteral("com"); };
    QString s;
    if (d.ultFavorito > 0 && d.idFavorito > 0)
        s = QStringLiteral("A troca do ") + g + QLatin1Char(' ') + comSem(semAntigos) +
            QStringLiteral(" controle de tamanho ") + QStringLiteral(" para outro ") + comSem(semNovos) +
            QStringLiteral(" controle de tamanho ");
    else if (d.ultFavorito > 0)
        s = QStringLiteral("A remoção do ") + g + QLatin1Char(' ') + comSem(semAntigos) +
            QStringLiteral(" controle de tamanho ");
    else
        s = QStringLiteral("A associação do ") + g + QLatin1Char(' ') + comSem(semNovos) +
            QStringLiteral(" controle de tamanho ");
    return s + QStringLiteral("não é permitida com ficha técnica ou perguntas por tamanho cadastrada.") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("Exclua a ficha técnica e as perguntas para trocar o ") + g +
           QStringLiteral(" ou cadastre um novo produto.");
}

// Changes the favourites group, or refuses. On a refusal recusa carries the message and d goes
// back to its former group; on success recarregou is true and the sizes are the new group's. Both
// stay unset when nothing was changed.
TTrocaGrupo CarregaTamanhos(platform::db::Connection &conexao, TDadosRestaurante &d, int idFavorito)
{
    TTrocaGrupo r;
    if (!BraskNovo())
        return r;
    if (!d.tamanhos.empty() && (!HabilitaFavorito(d) || idFavorito == d.ultFavorito)) {
        // a locked group does not change (its lookup is disabled)
        d.idFavorito = d.ultFavorito;
        return r;
    }
    const std::vector<TTamanhoProduto> novos = LeTamanhosGrupo(conexao, idFavorito, d.idEstoque);
    const int anterior = d.idFavorito;
    // Set before the checks because the message and d.favorito() read it from d. Each refusal
    // below must therefore put the former group back.
    d.idFavorito = idFavorito;
    // The rules about sheet and questions matter when the old or the new group controls sizes.
    // Questions without a size do not block the change, and sized ones do only if sizes were
    // loaded.
    if (!d.tamanhos.empty() || !novos.empty()) {
        const bool perguntasPorTamanho =
            !d.tamanhos.empty() && std::any_of(d.perguntas.begin(), d.perguntas.end(),
                                               [](const TPerguntaProduto &p) { return p.idTamanho > 0; });
        if (!d.ficha.empty() || perguntasPorTamanho) {
            r.recusa = MensagemTrocaGrupoTamanho(d, d.tamanhos.empty(), novos.empty());
            d.idFavorito = d.ultFavorito > 0 ? d.ultFavorito : anterior;
            return r;
        }
    }
    // Three rules for groups with sizes, tried in turn: grade, kit and composition. The first
    // message wins, and the two that query the database run only while there is none.
    if (!novos.empty()) {
        const TFavorito *f = d.favorito();
        const bool pizza = f && f->pizza;
        QString m = GradeConflitaTamanho(novos, pizza, d.produtoGrade, false);
        if (m.isEmpty())
            m = ComponeKit(conexao, d.idEstoque, pizza);
        if (m.isEmpty())
            m = ValidaTamanhoComComposicao(conexao, d.idEstoque, pizza);
        if (!m.isEmpty()) {
            r.recusa = m;
            d.idFavorito = d.ultFavorito > 0 ? d.ultFavorito : anterior;
            return r;
        }
    }
    // No refusal happens past this point, so the new group becomes the one to return to.
    d.ultFavorito = idFavorito;
    d.tamanhos = novos;
    d.ficha.clear();
    // Questions tied to a size go with the old sizes, while those without one remain valid for the
    // new group.
    d.perguntas.erase(std::remove_if(d.perguntas.begin(), d.perguntas.end(),
                                     [](const TPerguntaProduto &p) { return p.idTamanho > 0; }),
                      d.perguntas.end());
    // A pizza group takes no questions, so the remaining ones are dropped as well. The test
    // already sees the new group, as idFavorito was set above.
    if (!FavoritoNaoPizza(d))
        d.perguntas.clear();
    r.recarregou = true;
    return r;
}

// Only additions with status 'A' are listed, in alphabetical order.
std::vector<TAdicionalCategoria> LeAdicionaisCategoria(platform::db::Connection &conexao, int idCategoria)
{
    std::vector<TAdicionalCategoria> adicionais;
    Query q(conexao, QStringLiteral("select tpa.adicional, tpa.valor from TB_PREVENDA_ADICIONAL tpa where "
                                    "tpa.id_categoria = :C and tpa.status = 'A' order by tpa.adicional"));
    q.param(QStringLiteral("C")).setInteger(idCategoria);
    for (q.open(); !q.eof(); q.next())
        adicionais.push_back({q.field(0).asString(), q.field(1).asCurrency()});
    return adicionais;
}

std::vector<TCategoriaAdicional> LeCategorias(platform::db::Connection &conexao)
{
    std::vector<TCategoriaAdicional> r;
    if (!BraskNovo())
        return r;
    Query q(conexao, QStringLiteral("select ID_CATEGORIA, DESCRICAO from TB_PREVENDA_CATEG_ADICIONAL "
                                    "order by DESCRICAO"));
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString()});
    return r;
}

// Narrows the category list to those configured for a pizza group, and may clear the chosen
// category in d. For other groups the list passes through unchanged and the caption stays empty.
TCategoriasDoGrupo FiltraCategoriasGrupo(TDadosRestaurante &d, const std::vector<TCategoriaAdicional> &todas)
{
    TCategoriasDoGrupo r;
    const TFavorito *f = d.favorito();
    r.lista = todas;
    if (f && f->pizza && d.idFavorito > 0) {
        std::vector<TCategoriaAdicional> limitada;
        for (const TCategoriaAdicional &c : todas)
            if (f->categoriasPizza.contains(c.idCategoria))
                limitada.push_back(c);
        const QString legenda =
            QStringLiteral("Controle de Pizza. %1 as categorias de massas, bordas e sabores");
        // A pizza group with none of its categories in the list keeps the full list, and the
        // caption asks the user to configure them. An empty list would leave nothing to choose.
        if (limitada.empty()) {
            r.legenda = legenda.arg(QStringLiteral("Configure"));
        } else {
            r.legenda = legenda.arg(QStringLiteral("Escolha entre"));
            r.lista = std::move(limitada);
        }
    }
    // A category that is no longer offered cannot stay selected: with 3 and 5 listed, a chosen 7
    // becomes 0, and categoriaLimpa tells the caller about it.
    if (d.idCategoria > 0 && std::none_of(r.lista.begin(), r.lista.end(), [&d](const TCategoriaAdicional &c) {
            return c.idCategoria == d.idCategoria;
        })) {
        d.idCategoria = 0;
        r.categoriaLimpa = true;
    }
    return r;
}

// Sizes and grade exclude each other. The same conflict is phrased from the side the user is
// working on: the grade comes first when choosing a grade, the group when choosing a group. An
// empty string means no conflict.
QString GradeConflitaTamanho(const std::vector<TTamanhoProduto> &tamanhos, bool pizza, bool produtoGrade,
                             bool escolhendoGrade)
{
    if (!BraskNovo() || tamanhos.empty() || !(produtoGrade || escolhendoGrade))
        return QString();
    const QString grupo = QStringLiteral("Grupo de Favoritos com controle de ") +
                          (pizza ? QStringLiteral("Pizza") : QStringLiteral("Tamanho"));
    const QString grade = QStringLiteral("Grade");
    const QString liga = QStringLiteral(" não pode ser usado com ");
    return (escolhendoGrade ? grade + liga + grupo : grupo + liga + grade) + QLatin1Char('.');
}

// A size that is not in the list, such as 0 for general rows, does not count as unavailable.
bool TamanhoIndisponivel(const TDadosRestaurante &d, int idTamanho)
{
    const int i = d.tamanhoIndice(idTamanho);
    return i >= 0 && d.tamanhos[std::size_t(i)].status == QLatin1String("I");
}

// The key is tested before the query, so a product not saved yet is answered without reading the
// database.
bool PossuiComposicao(platform::db::Connection &conexao, int idEstoque)
{
    return BraskNovo() && idEstoque > 0 && TemComposicao(conexao, idEstoque, true, true);
}

QString ValidaFichaComComposicao(platform::db::Connection &conexao, int idEstoque)
{
    if (PossuiComposicao(conexao, idEstoque))
        return QStringLiteral("Ficha Técnica não pode ser usada em itens com cadastro de Composição.");
    return QString();
}

QString ValidaTamanhoComComposicao(platform::db::Connection &conexao, int idEstoque, bool pizza)
{
    if (PossuiComposicao(conexao, idEstoque))
        return QStringLiteral("Grupo de Favoritos com controle de ") +
               (pizza ? QStringLiteral("Pizza") : QStringLiteral("Tamanho")) +
               QStringLiteral("\r\nnão pode ser usado em itens com cadastro de Composição.");
    return QString();
}

// Kit rows refer to an identifier while the product is known by ID_ESTOQUE, hence the join: being
// a kit item through any of its identifiers is enough. "first 1 1" fetches a single row, as only
// existence matters.
QString ComponeKit(platform::db::Connection &conexao, int idEstoque, bool pizza)
{
    if (!BraskNovo() || idEstoque <= 0)
        return QString();
    Query q(conexao,
            QStringLiteral("select first 1 1 from TB_EST_KIT_ITEM k inner join TB_EST_IDENTIFICADOR i on "
                           "i.id_identificador = k.id_identificador where i.id_estoque = :E"));
    q.param(QStringLiteral("E")).setInteger(idEstoque);
    q.open();
    if (q.eof())
        return QString();
    return QStringLiteral("Grupo de Favoritos com controle de ") +
           (pizza ? QStringLiteral("Pizza") : QStringLiteral("Tamanho")) +
           QStringLiteral("\r\nnão pode ser usado em itens que compõe Kit.");
}

// Tells whether the product is an input in some other sheet, through any of its identifiers. The
// link runs over id_ident_insumo, not over the sheet's own id_estoque.
bool UsadoEmFichaTecnica(platform::db::Connection &conexao, int idEstoque)
{
    if (!BraskNovo() || idEstoque <= 0)
        return false;
    Query q(conexao,
            QStringLiteral("select first 1 1 from TB_EST_FICHATECNICA f inner join TB_EST_IDENTIFICADOR i "
                           "on i.id_identificador = f.id_ident_insumo where i.id_estoque = :E"));
    q.param(QStringLiteral("E")).setInteger(idEstoque);
    q.open();
    return !q.eof();
}

QString ConfereTipoItemFichaTecnica(platform::db::Connection &conexao, int idEstoque, int tipoCarregado,
                                    int tipoNovo)
{
    // Refuses just one change: from a type allowed as input to one that is not, while the product
    // is in use. The database is asked last, when the cheaper tests have not settled the matter.
    if (tipoNovo == tipoCarregado || !TipoItem_Permitido(tipoCarregado) || TipoItem_Permitido(tipoNovo) ||
        !UsadoEmFichaTecnica(conexao, idEstoque))
        return QString();
    return QStringLiteral("Item está sendo usado em Ficha Técnica.\r\n") + QStringLiteral("Tipo de Item") +
           QStringLiteral(" não pode ser alterado.");
}

// True as well when there is no group or it is unknown. Loading, changing the group and saving all
// use it to decide whether the product may have questions.
bool FavoritoNaoPizza(const TDadosRestaurante &d)
{
    return d.idFavorito < 1 || !d.grupoPizza();
}

// Adds up the cost of one size, passes it on as the size's or the product's cost if the parameter
// asks for that, and refreshes each row's share. Rows of other sizes are left alone.
Currency CalculaCustoFichaTecnica(TDadosRestaurante &d, int idTamanho, int casasPreco, Currency *custoProduto)
{
    Currency total;
    for (const TItemFichaTecnica &i : d.ficha)
        if (i.idTamanho == idTamanho)
            total += i.prcCusto.rounded(casasPreco);
    // A total of zero is not passed on, so an empty sheet does not wipe a cost that was typed in.
    if (d.atlzCustoFichaTecnica && total > Currency(0)) {
        const int t = d.tamanhoIndice(idTamanho);
        if (t >= 0)
            d.tamanhos[std::size_t(t)].prcCusto = total;
        else if (custoProduto)
            *custoProduto = total;
    }
    // The share is set even when the cost is not passed on: rows of 6.00 and 2.00 total 8.00 and
    // get 75 and 25 percent. Testing the total first avoids dividing by zero, and such rows get 0.
    for (TItemFichaTecnica &i : d.ficha)
        if (i.idTamanho == idTamanho)
            i.percCusto = total > Currency(0) && i.prcCusto > Currency(0) ? i.prcCusto / total * Currency(100)
                                                                          : Currency();
    return total;
}

namespace {

// Closes gaps in the numbering of one size: orders 1, 3, 4 become 1, 2, 3. It sorts pointers, so
// the vector keeps its arrangement and indexes held by callers stay valid; rows with equal numbers
// keep their relative position.
template <typename Linha> void renumera(std::vector<Linha> &linhas, int idTamanho)
{
    std::vector<Linha *> doTamanho;
    for (Linha &l : linhas)
        if (l.idTamanho == idTamanho)
            doTamanho.push_back(&l);
    std::stable_sort(doTamanho.begin(), doTamanho.end(),
                     [](const Linha *a, const Linha *b) { return a->ordem < b->ordem; });
    int n = 0;
    for (Linha *l : doTamanho)
        l->ordem = ++n;
}

// Swaps the ordem of two neighbours within a size and does not move the elements themselves. An
// index beyond the end is ignored.
template <typename Linha> void move(std::vector<Linha> &linhas, std::size_t indice, bool paraCima)
{
    if (indice >= linhas.size())
        return;
    const int tamanho = linhas[indice].idTamanho;
    // Neighbours are found by number, one more or one less, which works only if the sequence has
    // no gaps or repeats.
    renumera(linhas, tamanho);
    const int alvo = linhas[indice].ordem + (paraCima ? -1 : 1);
    // Moving row 2 up looks for number 1 and swaps the two. At the ends the target, 0 or one past
    // the last, does not exist, and nothing happens.
    for (Linha &l : linhas)
        if (l.idTamanho == tamanho && l.ordem == alvo) {
            std::swap(l.ordem, linhas[indice].ordem);
            return;
        }
}

} // namespace

void ExcluiItemFicha(TDadosRestaurante &d, std::size_t indice)
{
    if (indice >= d.ficha.size())
        return;
    // The size is read before the erase, as the index refers to another row, or to none,
    // afterwards.
    const int tamanho = d.ficha[indice].idTamanho;
    d.ficha.erase(d.ficha.begin() + std::ptrdiff_t(indice));
    // The flag is raised for stored products only, since a new one has no sheet in the database to
    // remove.
    if (d.idEstoque > 0)
        d.excluiuFichaTecnica = true;
    renumera(d.ficha, tamanho);
}

// Explains why another size cannot be copied into this one, or returns an empty string when it
// can. Sheets may be copied into size 0, questions may not.
QString ImpedimentoCopiaTamanho(const TDadosRestaurante &d, bool ficha, int idTamanho)
{
    if (!ficha && idTamanho <= 0)
        return QStringLiteral("Opção indisponível na opção ") + kTodos + QLatin1Char('.');
    const TMsgCadastro_Copiar m =
        TxtCad(ficha ? TCadastro_Copiar::cadFichaTecnica : TCadastro_Copiar::cadPerguntas);
    std::size_t total = 0, doTamanho = 0;
    auto conta = [&](const auto &linhas) {
        for (const auto &l : linhas) {
            ++total;
            // The comparison adds 1 or 0, so doTamanho counts the rows of the wanted size among
            // the total.
            doTamanho += l.idTamanho == idTamanho;
        }
    };
    if (ficha)
        conta(d.ficha);
    else
        conta(d.perguntas);
    if (total == 0)
        return QStringLiteral("A") + m.s + QLatin1Char(' ') + m.Cadastro + QStringLiteral(" ainda não ") +
               m.Foi + QStringLiteral(" cadastrada") + m.s +
               QStringLiteral(" para nenhum tamanho desse item.\r\n") + QStringLiteral("Cadastre a") + m.s +
               QLatin1Char(' ') + m.Cadastro + QStringLiteral(" para poder copiar para os outros tamanhos.");
    // If all rows belong to this size there is no source to copy from: 3 rows in total and 3 here
    // are refused, whereas 3 and 2 leave one to copy.
    if (total == doTamanho)
        return QStringLiteral("A") + m.s + QLatin1Char(' ') + m.Cadastro + QLatin1Char(' ') + m.Foi +
               QStringLiteral(" cadastrada") + m.s + QStringLiteral(" apenas para esse tamanho.\r\n") +
               QStringLiteral("Não há ") + m.Cadastro +
               QStringLiteral(" em outros tamanhos para fazer a cópia.");
    return QString();
}

namespace {

// Removes the size's rows and appends the copies under that size, whatever size they carried.
// Their ordem is taken over as it is, and rows of other sizes remain. The copies come by value so
// that they can be moved in.
template <typename Linha>
void substituiDoTamanho(std::vector<Linha> &linhas, int idTamanho, std::vector<Linha> copia)
{
    std::erase_if(linhas, [idTamanho](const Linha &l) { return l.idTamanho == idTamanho; });
    for (auto &l : copia) {
        l.idTamanho = idTamanho;
        linhas.push_back(std::move(l));
    }
}

} // namespace

void SubstituiFichaDoTamanho(TDadosRestaurante &d, int idTamanho, std::vector<TItemFichaTecnica> copia)
{
    // The copies may stem from rows that are stored for another size, but for this one they are
    // new.
    for (auto &i : copia)
        i.salvo = false;
    substituiDoTamanho(d.ficha, idTamanho, std::move(copia));
    if (d.idEstoque > 0)
        d.excluiuFichaTecnica = true;
}

void SubstituiPerguntasDoTamanho(TDadosRestaurante &d, int idTamanho, std::vector<TPerguntaProduto> copia)
{
    substituiDoTamanho(d.perguntas, idTamanho, std::move(copia));
    if (d.idEstoque > 0)
        d.excluiuPergunta = true;
}

void MoveItemFicha(TDadosRestaurante &d, std::size_t indice, bool paraCima)
{
    move(d.ficha, indice, paraCima);
}

void MovePergunta(TDadosRestaurante &d, std::size_t indice, bool paraCima)
{
    move(d.perguntas, indice, paraCima);
}

// Follows the same steps as ExcluiItemFicha, including the renumbering that keeps the count in
// DefinePergunta correct.
void ExcluiPergunta(TDadosRestaurante &d, std::size_t indice)
{
    if (indice >= d.perguntas.size())
        return;
    const int tamanho = d.perguntas[indice].idTamanho;
    d.perguntas.erase(d.perguntas.begin() + std::ptrdiff_t(indice));
    if (d.idEstoque > 0)
        d.excluiuPergunta = true;
    renumera(d.perguntas, tamanho);
}

// The argument is the user's present choice, and the existing questions are of the opposite kind:
// true says they are registered for all sizes and must go before adding some by size.
QString AvisaPerguntasExistentes(bool comboEmTamanho)
{
    const QString t = QStringLiteral("na opção ") + kTodos;
    const QString s = QStringLiteral("por tamanho");
    return QStringLiteral("Já há perguntas cadastradas ") + (comboEmTamanho ? t : s) + QStringLiteral(".") +
           QStringLiteral("\r\n") + QStringLiteral("Para cadastrar ") + (comboEmTamanho ? s : t) +
           QStringLiteral(", primeiramente exclua as perguntas atuais.");
}

// Questions are either general or by size, not a mix. With a question stored under size 0,
// choosing a specific size is refused, and the reverse holds too. With no questions both choices
// are open.
QString ValidaEscolhaTamanhoPerguntas(const TDadosRestaurante &d, bool comboEmTamanho)
{
    if (d.perguntas.empty())
        return QString();
    const bool paraTodos = std::any_of(d.perguntas.begin(), d.perguntas.end(),
                                       [](const TPerguntaProduto &p) { return p.idTamanho == 0; });
    const bool porTamanho = std::any_of(d.perguntas.begin(), d.perguntas.end(),
                                        [](const TPerguntaProduto &p) { return p.idTamanho > 0; });
    if (comboEmTamanho && paraTodos)
        return AvisaPerguntasExistentes(true);
    if (!comboEmTamanho && porTamanho)
        return AvisaPerguntasExistentes(false);
    return QString();
}

QString MensagemPerguntaRepetida()
{
    return QStringLiteral("Essa pergunta já foi selecionada para esse item.");
}

// Adds a question to a size or refreshes the one already there, and returns true in the second
// case. The same question may appear under different sizes, because the match needs both ids.
bool DefinePergunta(TDadosRestaurante &d, const TPerguntaProduto &pergunta, int idTamanho)
{
    for (TPerguntaProduto &p : d.perguntas)
        if (p.idPergunta == pergunta.idPergunta && p.idTamanho == idTamanho) {
            // The incoming data replaces the entry, but its place in the sequence is kept.
            const int ordem = p.ordem;
            p = pergunta;
            p.idTamanho = idTamanho;
            p.ordem = ordem;
            return true;
        }
    TPerguntaProduto nova = pergunta;
    nova.idTamanho = idTamanho;
    // The new question goes to the end of its size: with two present it gets 3. This relies on the
    // numbering being without gaps, which the deletion ensures by renumbering.
    nova.ordem =
        int(std::count_if(d.perguntas.begin(), d.perguntas.end(),
                          [idTamanho](const TPerguntaProduto &p) { return p.idTamanho == idTamanho; })) +
        1;
    d.perguntas.push_back(nova);
    return false;
}

// Builds the list from a sorted copy, by size and then by ordem, because moving questions changes
// only their numbers and not their place in the vector.
std::vector<TLinhaSimulacao> ListaSimulacao(const TDadosRestaurante &d)
{
    std::vector<TPerguntaProduto> ordenadas = d.perguntas;
    std::stable_sort(ordenadas.begin(), ordenadas.end(),
                     [](const TPerguntaProduto &a, const TPerguntaProduto &b) {
                         return a.idTamanho != b.idTamanho ? a.idTamanho < b.idTamanho : a.ordem < b.ordem;
                     });
    std::vector<TLinhaSimulacao> r;
    for (const TPerguntaProduto &p : ordenadas)
        r.push_back({p.idPergunta, p.idTamanho});
    return r;
}

// Returns the first refusal, with the name of the control to go to, or nullopt when the data may
// be saved. An empty text means that the user has just answered a question and needs no further
// message.
std::optional<TRecusaRestaurante> ValidaRestaurante(platform::db::Connection &conexao,
                                                    const TDadosRestaurante &d, int idIdentificador,
                                                    TInteracaoProduto &interacao)
{
    if (!BraskNovo())
        return std::nullopt;
    // Checked before the early exit below, so that a pizza group without sizes still requires a
    // category.
    if (d.grupoPizza() && d.idFavorito > 0 && d.idCategoria < 1)
        return TRecusaRestaurante{
            QStringLiteral("A Categoria é obrigatória para Grupo de Favoritos do tipo Pizza."),
            QStringLiteral("DBLCategoria")};
    if (d.tamanhos.empty())
        return std::nullopt;
    if (const QString conflito = GradeConflitaTamanho(d.tamanhos, d.grupoPizza(), d.produtoGrade, false);
        !conflito.isEmpty())
        return TRecusaRestaurante{conflito, QStringLiteral("DBLFavoritos")};
    const bool algumAtivo = std::any_of(d.tamanhos.begin(), d.tamanhos.end(), [](const TTamanhoProduto &t) {
        return t.status == QLatin1String("A");
    });
    // Having no active size is allowed if the user confirms it: a yes to marking them now stops
    // the save and leads to the grid, a no lets it go on.
    if (!algumAtivo &&
        interacao.pergunta(
            QStringLiteral("Nenhum tamanho foi marcado.Deseja marcar os tamanhos para venda agora?"),
            QString()))
        return TRecusaRestaurante{QString(), QStringLiteral("DBCtrlGridTamanhos")};
    const TFavorito *f = d.favorito();
    const bool naoPizza = !f || !f->pizza;
    Currency precoAnterior;
    QString nomeAnterior;
    bool primeiro = true;
    for (const TTamanhoProduto &t : d.tamanhos) {
        if (t.status != QLatin1String("A")) {
            // Concerns sizes switched off in this edit on a stored product. The question is put
            // only if the size serves as an answer option there, and anything but a yes stops the
            // save.
            if (t.statusCarregado == QLatin1String("A") && idIdentificador > 0) {
                Query q(conexao,
                        QStringLiteral("select first 1 1 from TB_BRASK_RESP_PROD where ID_TAMANHO = :T and "
                                       "ID_IDENTIFICADOR = :I"));
                q.param(QStringLiteral("T")).setInteger(t.idTamanho);
                q.param(QStringLiteral("I")).setInteger(idIdentificador);
                q.open();
                if (!q.eof() &&
                    !interacao.pergunta(
                        QStringLiteral("O tamanho ") + t.tamanho +
                            QStringLiteral(" está cadastrado e deixará de ser exibido, como") +
                            QStringLiteral(" opção de resposta nas perguntas se for inativado.") +
                            QStringLiteral("\r\n") + QStringLiteral("Deseja inativar mesmo assim?"),
                        QString()))
                    return TRecusaRestaurante{QString(), QStringLiteral("dbchkSTATUS_Tam")};
            }
            primeiro = false;
            // Inactive sizes skip the price rules and leave precoAnterior alone: with 10.00
            // active, 5.00 inactive and 12.00 active, the last is compared with 10.00.
            continue;
        }
        // An active size needs a price above zero, except in a pizza group.
        if (naoPizza && d.idFavorito > 0 && t.prcVenda <= Currency(0))
            return TRecusaRestaurante{QStringLiteral("Informe o preço de venda ou desmarque o tamanho ") +
                                          t.tamanho + QLatin1Char('.'),
                                      QStringLiteral("dbedtPRC_VENDA_Tam")};
        // Prices are expected to rise from one active size to the next: 30.00 after 35.00, or
        // again 35.00, raises the question. It is only advice, as a no accepts the prices and the
        // loop continues.
        if (!primeiro && !nomeAnterior.isEmpty() && t.prcVenda <= precoAnterior && t.prcVenda > Currency(0) &&
            interacao.pergunta(
                QStringLiteral("O preço de venda do tamanho ") + t.tamanho + QStringLiteral(" está ") +
                    (t.prcVenda < precoAnterior ? QStringLiteral("menor que o")
                                                : QStringLiteral("igual ao")) +
                    QStringLiteral(" preço do tamanho ") + nomeAnterior + QLatin1Char('.') +
                    QStringLiteral("\r\n") + QStringLiteral("Deseja rever os preços de venda?"),
                QString()))
            return TRecusaRestaurante{QString(), QStringLiteral("dbedtPRC_VENDA_Tam")};
        precoAnterior = t.prcVenda;
        nomeAnterior = t.tamanho;
        primeiro = false;
    }
    return std::nullopt;
}

// Writes nothing itself but returns a step that the product's save runs inside its transaction.
// The data are captured by value, so later edits to the caller's structure do not reach the save.
// Deletions and insertions share that transaction and take effect together or not at all.
EtapaGravacaoProduto GravaDadosRestaurante(const TDadosRestaurante &dados, int casasPreco)
{
    return [dados, casasPreco](platform::db::Transaction &t, const TCadastroProduto &, int idIdentificador) {
        if (!BraskNovo())
            return;
        auto &conexao = t.connection();
        Query q(conexao, &t);
        int idEstoque = dados.idEstoque;
        if (idEstoque <= 0) { // a new product: its key was drawn by this save
            q.setSql(
                QStringLiteral("select ID_ESTOQUE from TB_EST_IDENTIFICADOR where ID_IDENTIFICADOR = :I"));
            q.param(QStringLiteral("I")).setInteger(idIdentificador);
            q.open();
            // Without a key the rows could not be tied to the product, so the step fails here
            // before writing anything.
            if (q.eof())
                throw std::runtime_error("restaurant rows: the product's identifier was not written");
            idEstoque = q.field(0).asInteger();
            q.close();
        }
        // Sizes below 1 are stored as null, the counterpart of reading a null size as 0.
        auto nuloOuInteiro = [](platform::db::Param &p, int v) {
            if (v < 1)
                p.setNull();
            else
                p.setInteger(v);
        };
        // Sizes are updated or inserted, inactive ones included, and none is deleted. An inactive
        // size thus keeps its cost and price.
        for (const TTamanhoProduto &tam : dados.tamanhos) {
            q.setSql(QStringLiteral(
                "update or insert into TB_EST_TAMANHO (ID_ESTOQUE, ID_TAMANHO, PRC_CUSTO, PRC_VENDA, "
                "STATUS) values (:ID_ESTOQUE, :ID_TAMANHO, :PRC_CUSTO, :PRC_VENDA, :STATUS) "
                "matching (ID_ESTOQUE, ID_TAMANHO)"));
            q.param(QStringLiteral("ID_ESTOQUE")).setInteger(idEstoque);
            q.param(QStringLiteral("ID_TAMANHO")).setInteger(tam.idTamanho);
            q.param(QStringLiteral("PRC_CUSTO")).setCurrency(tam.prcCusto.rounded(casasPreco));
            q.param(QStringLiteral("PRC_VENDA")).setCurrency(tam.prcVenda.rounded(casasPreco));
            q.param(QStringLiteral("STATUS")).setString(tam.status);
            q.execute();
        }
        // Every stored row of the sheet and the questions is rewritten from the lists: ORDEM restarts at 1
        // at each size, in the order shown.
        q.setSql(QStringLiteral("delete from TB_EST_FICHATECNICA where ID_ESTOQUE = :E"));
        q.param(QStringLiteral("E")).setInteger(idEstoque);
        q.execute();
        std::vector<TItemFichaTecnica> ficha = dados.ficha;
        std::stable_sort(
            ficha.begin(), ficha.end(), [](const TItemFichaTecnica &a, const TItemFichaTecnica &b) {
                return a.idTamanho != b.idTamanho ? a.idTamanho < b.idTamanho : a.ordem < b.ordem;
            });
        // The start value -1 matches no size, so the first row begins at 1. Rows of sizes 0, 0 and
        // 4 are numbered 1, 2 and 1.
        int ordem = 0, tamanhoAnterior = -1;
        for (const TItemFichaTecnica &i : ficha) {
            ordem = i.idTamanho == tamanhoAnterior ? ordem + 1 : 1;
            tamanhoAnterior = i.idTamanho;
            // The matching clause treats two nulls as equal, so an input repeated within one size,
            // or among rows without a size, ends up as one row with the last quantity.
            q.setSql(
                QStringLiteral("update or insert into TB_EST_FICHATECNICA (ID_ESTOQUE, ID_IDENT_INSUMO, QTD, "
                               "ID_TAMANHO, ORDEM) values (:ID_ESTOQUE, :ID_IDENT_INSUMO, :QTD, :ID_TAMANHO, "
                               ":ORDEM) matching (ID_ESTOQUE, ID_IDENT_INSUMO, ID_TAMANHO)"));
            q.param(QStringLiteral("ID_ESTOQUE")).setInteger(idEstoque);
            q.param(QStringLiteral("ID_IDENT_INSUMO")).setInteger(i.idIdentInsumo);
            q.param(QStringLiteral("QTD")).setCurrency(i.qtd);
            nuloOuInteiro(q.param(QStringLiteral("ID_TAMANHO")), i.idTamanho);
            q.param(QStringLiteral("ORDEM")).setInteger(ordem);
            q.execute();
        }
        q.setSql(QStringLiteral("delete from TB_EST_PERGUNTA where ID_ESTOQUE = :E"));
        q.param(QStringLiteral("E")).setInteger(idEstoque);
        q.execute();
        // Placed after the delete on purpose: a product moved to a pizza group loses its stored
        // questions and gets no new ones.
        if (!FavoritoNaoPizza(dados))
            return;
        std::vector<TPerguntaProduto> perguntas = dados.perguntas;
        std::stable_sort(
            perguntas.begin(), perguntas.end(), [](const TPerguntaProduto &a, const TPerguntaProduto &b) {
                return a.idTamanho != b.idTamanho ? a.idTamanho < b.idTamanho : a.ordem < b.ordem;
            });
        // Both are reset because the sheet's last size may equal the first size of the questions,
        // whose numbering would then continue from the sheet's.
        ordem = 0;
        tamanhoAnterior = -1;
        for (const TPerguntaProduto &p : perguntas) {
            ordem = p.idTamanho == tamanhoAnterior ? ordem + 1 : 1;
            tamanhoAnterior = p.idTamanho;
            q.setSql(QStringLiteral(
                "update or insert into TB_EST_PERGUNTA (ID_ESTOQUE, ID_PERGUNTA, ORDEM, ID_TAMANHO) "
                "values (:ID_ESTOQUE, :ID_PERGUNTA, :ORDEM, :ID_TAMANHO) matching (ID_ESTOQUE, "
                "ID_PERGUNTA, ID_TAMANHO)"));
            q.param(QStringLiteral("ID_ESTOQUE")).setInteger(idEstoque);
            q.param(QStringLiteral("ID_PERGUNTA")).setInteger(p.idPergunta);
            q.param(QStringLiteral("ORDEM")).setInteger(ordem);
            nuloOuInteiro(q.param(QStringLiteral("ID_TAMANHO")), p.idTamanho);
            q.execute();
        }
    };
}

} // namespace tavil::backoffice
