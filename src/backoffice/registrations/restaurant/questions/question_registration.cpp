/*
 * Builds the SQL for a question whose answers are additionals, products or free observations,
 * loads the answers and saves them. The small functions at the top map a question type to its
 * table, key, join, condition and sort fields; SQLCarregaRespostas and CategoriasEmUso put their
 * statements together from these, so the aliases must agree. CarregaRespostas fills a data set in
 * which MARCADO tells the chosen rows, and GravaPergunta writes that set back in one transaction.
 * The filter on marked rows hides the other candidates, so it is lifted while saving and put back
 * afterwards.
 */
#include "backoffice/registrations/restaurant/questions/question_registration.h"

#include "backoffice/registrations/restaurant/questions/question_sql.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/provider.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"

namespace tavil::backoffice {

using platform::dataset::ClientDataSet;

// Types other than these two give an empty string: they have no register to pick from, just as
// Tabela_Listar has no table for them.
QString Cadastro_Listar(int tipo, bool singular)
{
    if (tipo == tpAdicional)
        return singular ? QStringLiteral("Adicional") : QStringLiteral("Adicionais");
    if (tipo == tpProduto)
        return singular ? QStringLiteral("Produto") : QStringLiteral("Produtos");
    return QString();
}

// `comoSQL` chooses between the expression for a select list and the name the column has in the
// opened data set. The two must stay in step, since OrdemTipo sorts by the name. Size matters for
// products alone, so an additional ignores `comTamanho`.
QString Campo_Descricao(int tipo, bool comoSQL, bool comTamanho)
{
    if (tipo == tpAdicional)
        return comoSQL ? QStringLiteral("tl.ADICIONAL") : QStringLiteral("ADICIONAL");
    if (tipo != tpProduto)
        return QString();
    const QString nome =
        comTamanho ? QStringLiteral("DESC_COM_NIVEL_TAMANHO") : QStringLiteral("DESC_COM_NIVEL");
    if (!comoSQL)
        return nome;
    // The alias is the same name returned above for the data set. The variants with and without
    // size have different aliases, so one select can carry both.
    return QStringLiteral("cast(") + SQLDescricaoComNivel() +
           (comTamanho ? SufixoTamanho(false) : QString()) + QStringLiteral(" as varchar(200)) as ") + nome;
}

QString Campo_Valor(int tipo, bool comoSQL)
{
    if (tipo == tpAdicional)
        return comoSQL ? QStringLiteral("tl.VALOR") : QStringLiteral("VALOR");
    // A product with a joined size row takes the price of that size; without one the product's own
    // price is used. The alias makes both cases arrive as PRC_VENDA.
    if (tipo == tpProduto)
        return comoSQL
                   ? QStringLiteral("case when tet.id_tamanho is null then tbe.PRC_VENDA else tet.prc_venda "
                                    "end as PRC_VENDA")
                   : QStringLiteral("PRC_VENDA");
    return QString();
}

// Additionals have no size, yet their select still gives an ID_TAMANHO column, as a null cast to
// integer, so both kinds of result have it. Asked for as a field name, they give an empty string.
QString Campo_IDTamanho(int tipo, bool comoSQL)
{
    if (tipo == tpProduto)
        return comoSQL ? QStringLiteral("tet.ID_TAMANHO") : QStringLiteral("ID_TAMANHO");
    return comoSQL ? QStringLiteral("cast(null as integer) as ID_TAMANHO") : QString();
}

// The column has the same name in the listed table and in the answer table, which is what lets
// SQLCarregaRespostas join on it. Types other than the two fall back to the observation key, as
// Tabela_Resp falls back to the observation table.
QString Campo_FK_Resp(int tipo)
{
    if (tipo == tpAdicional)
        return QStringLiteral("ID_ADICIONAL");
    if (tipo == tpProduto)
        return QStringLiteral("ID_IDENTIFICADOR");
    return QStringLiteral("ID_RESP_OBS");
}

QString Tabela_Resp(int tipo)
{
    if (tipo == tpAdicional)
        return TabelaResp_Adicional();
    if (tipo == tpProduto)
        return TabelaResp_Produto();
    return TabelaResp_Obs();
}

QString Tabela_Listar(int tipo)
{
    if (tipo == tpAdicional)
        return QStringLiteral("TB_PREVENDA_ADICIONAL");
    if (tipo == tpProduto)
        return QStringLiteral("TB_EST_PRODUTO");
    return QString();
}

// The test for active sizes stands in the join and not in the where, so a product without an
// active size is kept, with null size columns, while one with two active sizes is listed for each
// of them. SQLJoinProduto must come first because the join after it refers to tbe.
QString Join_Tabela_Listar(int tipo)
{
    if (tipo != tpProduto)
        return QString();
    return SQLJoinProduto(QStringLiteral("tl")) +
           QStringLiteral("left join tb_est_tamanho tet on tet.id_estoque = tbe.id_estoque \n"
                          "                             and tet.status='A'\n"
                          "left join tb_brask_tamanho tct on tct.id_tamanho=tet.id_tamanho\n");
}

// The caller gives the first word, "where" or "and", so the same condition can open a clause or
// extend an existing one.
QString Where_Tabela_Listar(int tipo, const QString &operador)
{
    if (tipo == tpAdicional)
        return operador + QStringLiteral(" tl.status = 'A' ");
    // The coalesce calls below are needed because in SQL a null compared with <> is not true,
    // which would drop the items that have no type.
    if (tipo != tpProduto)
        return QString();
    // An item without a type is a product for sale (type 0).
    return operador +
           QStringLiteral(" tl.status = 'A' and tbe.status = 'A' "
                          "and coalesce(tbe.ID_TIPOITEM, 0) <> 7 "
                          "and coalesce(tbe.ID_TIPOITEM, 0) <> 8 "
                          "and coalesce(tbe.ID_TIPOITEM, 0) <> 9 ") +
           FiltroTipoPergunta(QStringLiteral("tbe"), true, QStringLiteral(" and "));
}

// The names must exist in the opened data set, so they come from the non-SQL form of
// Campo_Descricao. For products the size id settles the order between rows with equal text.
QString OrdemTipo(int tipo)
{
    if (tipo == tpAdicional)
        return Campo_Descricao(tipo, false, true);
    if (tipo == tpProduto)
        return Campo_Descricao(tipo, false, true) + QStringLiteral(";ID_TAMANHO");
    return QStringLiteral("ORDEM");
}

// For observations the rows are the question's own answers, so all of them come marked, and
// ordem_ant starts equal to ordem as the shadow used for reordering. For the other types the rows
// are the candidates with the question's links joined on: a product with active sizes 1 and 2,
// linked with size 2, gives two rows, marked N and S.
QString SQLCarregaRespostas(int tipo)
{
    if (tipo != tpAdicional && tipo != tpProduto)
        return QStringLiteral("select tcro.*, tcro.ordem as ordem_ant, cast('S' as char(1)) as marcado "
                              "from TB_BRASK_RESP_OBS tcro where tcro.id_pergunta = :id_pergunta "
                              "order by tcro.ordem");
    // The question id is tested in the join, because in the where it would drop the candidates not
    // linked yet. The link's key is selected beside the candidate's own, under the suffix _RESP;
    // where it is null there is no link and marcado is N.
    const QString chave = Campo_FK_Resp(tipo);
    QString sql =
        QStringLiteral("select tcr.ID_PERGUNTA, tcr.PRC_PROMOCIONAL, tcr.") + chave + QStringLiteral(" as ") +
        chave + QStringLiteral("_RESP, coalesce(tcr.QTD_MAX, 1) as QTD_MAX, tl.") + chave +
        QStringLiteral(", ") + (tipo == tpProduto ? QStringLiteral("tbe") : QStringLiteral("tl")) +
        QStringLiteral(".id_categoria, ") + Campo_Descricao(tipo, true, true) + QStringLiteral(", ") +
        (tipo == tpProduto ? Campo_Descricao(tipo, true, false) + QStringLiteral(", ") : QString()) +
        Campo_Valor(tipo, true) + QStringLiteral(", ") + Campo_IDTamanho(tipo, true) +
        QStringLiteral(", cast(case when (tcr.") + chave +
        QStringLiteral(" is not null) then 'S' else 'N' end as char(1)) as marcado from ") +
        Tabela_Listar(tipo) + QStringLiteral(" tl\n") + Join_Tabela_Listar(tipo) +
        QStringLiteral("left join ") + Tabela_Resp(tipo) + QStringLiteral(" tcr on tl.") + chave +
        QStringLiteral(" = tcr.") + chave + QStringLiteral("\n      and tcr.id_pergunta = :id_pergunta ");
    // A product without sizes has null on both sides, and null = null is not true in SQL, so both
    // are turned into 0 before they are compared.
    if (tipo == tpProduto)
        sql += QStringLiteral("and (coalesce(tcr.id_tamanho,0)=coalesce(tet.id_tamanho,0)) ");
    return sql + QLatin1Char('\n') + Where_Tabela_Listar(tipo, QStringLiteral("where"));
}

// The predicate is set just when the filter goes from off to on. Switching it off changes the flag
// alone and brings the unmarked rows back into view.
void FiltraMarcados(ClientDataSet &respostas, bool ligado)
{
    if (ligado && !respostas.filtered())
        respostas.setFilter([](const platform::dataset::RecordView &r) {
            return r.value(QStringLiteral("MARCADO")).toString() == QLatin1String("S");
        });
    respostas.setFiltered(ligado);
}

QString MensagemSemCandidatos(int tipo)
{
    return QStringLiteral("Nenhum ") + Cadastro_Listar(tipo, true) +
           QStringLiteral(" ativo foi encontrado.") + QStringLiteral("\r\n") +
           QStringLiteral("Cadastre os ") + Cadastro_Listar(tipo, false) + QLatin1Char('.');
}

bool CarregaRespostas(platform::db::Connection &conexao, platform::dataset::Provider &provedor,
                      ClientDataSet &respostas, int tipo, int idPergunta)
{
    (void)conexao;
    // Filter and index left from an earlier load are cleared before the new statement is opened,
    // since the index may name a column that the new type's result does not have, such as ORDEM.
    respostas.close();
    respostas.setFiltered(false);
    respostas.setIndexFieldNames(QString());
    provedor.query().setSql(SQLCarregaRespostas(tipo));
    provedor.query().param(QStringLiteral("id_pergunta")).setInteger(idPergunta);
    respostas.setProvider(&provedor);
    respostas.setCommandText(QString());
    respostas.open();
    // The form edits every column and adds answers whose keys the save gives.
    for (int i = 0; i < respostas.fieldCount(); ++i) {
        respostas.field(i).setReadOnly(false);
        respostas.field(i).setRequired(false);
    }
    // Read before the filter goes on. Afterwards an empty list would mean that nothing is marked,
    // not that there is nothing to choose from.
    const bool temCandidatos = !respostas.isEmpty();
    respostas.setIndexFieldNames(OrdemTipo(tipo));
    FiltraMarcados(respostas, true);
    respostas.first();
    // Observations may start with no rows, because their answers are written in the form; for the
    // other types false tells the caller that no candidate exists.
    return tipo == tpObservacao || temCandidatos;
}

// The second value is the number of digits in the maximum: 12 answers give {12, 2}. Without
// answers the maximum is 0 and one digit is still allowed.
TLimiteOpcoes LimiteOpcoes(int qtdRespostas)
{
    if (qtdRespostas <= 0)
        return {0, 1};
    return {qtdRespostas, int(QString::number(qtdRespostas).size())};
}

// With 12 answers and their limit, 15 becomes 12 and -3 becomes 0. The count is tested again so
// that a question without answers gives 0 whatever limit is passed.
int AplicaLimite(int valor, const TLimiteOpcoes &limite, int qtdRespostas)
{
    if (qtdRespostas <= 0)
        return 0;
    return qBound(0, valor, limite.maximo);
}

// A maximum of 0 skips the comparison. Minimum 3 with maximum 3 passes, and minimum 3 with maximum
// 2 gives the message; an empty string means the pair is accepted.
QString ValidaMinimoMaximo(int minimo, int maximo, const QString &oque)
{
    if (maximo > 0 && maximo < minimo)
        return QStringLiteral("A quantidade máxima de %1 deve ser zero ou maior que a quantidade mínima.")
            .arg(oque);
    return QString();
}

namespace {

QString texto(const ClientDataSet &d, const char *campo)
{
    return d.fieldByName(QString::fromLatin1(campo)).asString();
}

// A missing, zero or negative id is bound as null, so a product without a size is stored in one
// form, which SQLCarregaRespostas matches through its coalesce.
void ligaNuloOuInteiro(platform::db::Param &p, const QVariant &v)
{
    if (!v.isValid() || v.toLongLong() <= 0)
        p.setNull();
    else
        p.setInteger(v.toLongLong());
}

} // namespace

// Saves the question first, because the answer rows carry its id, then brings the answer table
// into line with the marks and returns the id, new or kept. An `idPergunta` of 0 or less means a
// new question. Observations have a key of their own and are updated row by row; additionals and
// products are links, deleted and written again. If a step throws, the commit at the end is not
// reached.
int GravaPergunta(platform::db::Connection &conexao, const TDadosPergunta &dados, ClientDataSet &respostas)
{
    using platform::db::Query;
    const bool filtrado = respostas.filtered();
    const int posicao = respostas.recNo();
    // Comes before the filter changes, so that the rows are walked with no edit open.
    respostas.checkBrowseMode();
    FiltraMarcados(respostas, false);
    // The destructor runs on a normal return and on an exception alike. The filter is restored
    // before the position because `posicao` counts rows of the list as it was shown, and qBound
    // covers a list that is now shorter. Being declared before the transaction, it is destroyed
    // after it.
    struct Restaura
    {
        ClientDataSet &d;
        bool filtrado;
        int posicao;
        ~Restaura()
        {
            FiltraMarcados(d, filtrado);
            if (!d.isEmpty())
                d.setRecNo(qBound(1, posicao, d.recordCount()));
        }
    } restaura{respostas, filtrado, posicao};

    // Counted with the filter off, over all rows. The result decides whether the question keeps
    // its type and limits or is stored without them.
    int marcadas = 0;
    for (respostas.first(); !respostas.eof(); respostas.next())
        if (texto(respostas, "MARCADO") == QLatin1String("S"))
            ++marcadas;
    const bool comRespostas = marcadas > 0;
    const bool edicao = dados.idPergunta > 0;
    const int tipo = dados.tipo;
    const bool adicProd = tipo == tpAdicional || tipo == tpProduto;

    platform::db::Transaction t(conexao);
    // The id is fixed before the first write, since the question row and its answers both use it.
    const int id = edicao ? dados.idPergunta
                          : shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_BRASK_PERGUNTAS_ID"));
    Query q(conexao, &t);
    // One statement serves both cases: matching on the id updates a question that exists and
    // inserts one that does not.
    q.setSql(QStringLiteral(
        "update or insert into TB_BRASK_PERGUNTAS\r\n(ID_PERGUNTA, PERGUNTA, TIPO, OBRIGATORIA, "
        "\r\nRESP_MIN, RESP_MAX, ITENS_MIN, ITENS_MAX) \r\nvalues \r\n(:ID_PERGUNTA, :PERGUNTA, "
        ":TIPO, :OBRIGATORIA, \r\n:RESP_MIN, :RESP_MAX, :ITENS_MIN, :ITENS_MAX)\r\nmatching "
        "(ID_PERGUNTA)"));
    q.param(QStringLiteral("ID_PERGUNTA")).setInteger(id);
    q.param(QStringLiteral("PERGUNTA")).setString(dados.pergunta);
    // Without a marked answer the question is stored with the undefined type, zero answer limits
    // and null item limits, whatever `dados` holds.
    q.param(QStringLiteral("TIPO")).setInteger(comRespostas ? tipo : tpNaoDefinido);
    q.param(QStringLiteral("OBRIGATORIA"))
        .setString(dados.obrigatoria ? QStringLiteral("S") : QStringLiteral("N"));
    q.param(QStringLiteral("RESP_MIN")).setInteger(comRespostas ? dados.respMin : 0);
    q.param(QStringLiteral("RESP_MAX")).setInteger(comRespostas ? dados.respMax : 0);
    if (adicProd && comRespostas) {
        q.param(QStringLiteral("ITENS_MIN")).setInteger(dados.itensMin);
        q.param(QStringLiteral("ITENS_MAX")).setInteger(dados.itensMax);
    } else {
        q.param(QStringLiteral("ITENS_MIN")).setNull();
        q.param(QStringLiteral("ITENS_MAX")).setNull();
    }
    q.execute();

    const QString tabela = Tabela_Resp(tipo);
    if (!adicProd) {
        // With no mark left, the answers of an edited question are deleted in one statement; a new
        // question has none to delete.
        if (!comRespostas) {
            if (edicao) {
                q.setSql(QStringLiteral("delete from ") + tabela +
                         QStringLiteral("\r\nwhere id_pergunta = :ID"));
                q.param(QStringLiteral("ID")).setInteger(id);
                q.execute();
            }
        } else {
            // Every row in the order shown, so ORDEM becomes 1..n without gaps.
            const QString indice = respostas.indexFieldNames();
            respostas.setIndexFieldNames(QStringLiteral("ORDEM"));
            int ordem = 0;
            for (respostas.first(); !respostas.eof(); respostas.next()) {
                const int idResp = int(respostas.fieldByName(QStringLiteral("ID_RESP_OBS")).asInteger());
                // An unmarked answer with a key came from the table and is removed from it; one
                // without a key has no row to delete and is just skipped.
                if (texto(respostas, "MARCADO") != QLatin1String("S")) {
                    if (idResp > 0) {
                        q.setSql(QStringLiteral("delete from ") + tabela +
                                 QStringLiteral("\r\nwhere id_pergunta = :ID and ID_RESP_OBS = :IDR"));
                        q.param(QStringLiteral("ID")).setInteger(id);
                        q.param(QStringLiteral("IDR")).setInteger(idResp);
                        q.execute();
                    }
                    continue;
                }
                q.setSql(QStringLiteral(
                    "update or insert into TB_BRASK_RESP_OBS\r\n(ID_RESP_OBS, ID_PERGUNTA, RESPOSTA, "
                    "RESP_IMPRIMIR, ORDEM) \r\nvalues \r\n(:ID_RESP_OBS, :ID_PERGUNTA, :RESPOSTA, "
                    ":RESP_IMPRIMIR, :ORDEM) \r\nmatching (ID_RESP_OBS)"));
                // A key above 0 belongs to a saved answer, which is updated in place. Otherwise
                // the answer was added in the form and receives its key here.
                q.param(QStringLiteral("ID_RESP_OBS"))
                    .setInteger(idResp > 0 ? idResp
                                           : shared::GeraNovoCodigo(
                                                 conexao, QStringLiteral("GEN_TB_BRASK_RESP_OBS_ID")));
                q.param(QStringLiteral("ID_PERGUNTA")).setInteger(id);
                q.param(QStringLiteral("RESPOSTA")).setString(texto(respostas, "RESPOSTA"));
                q.param(QStringLiteral("RESP_IMPRIMIR")).setString(texto(respostas, "RESP_IMPRIMIR"));
                // Raised for the written rows alone, so marks S, N, S store 1 and 2 and leave no
                // gap for the skipped row. The data set's own ORDEM is not touched, so the rows do
                // not move during the walk.
                q.param(QStringLiteral("ORDEM")).setInteger(++ordem);
                q.execute();
            }
            respostas.setIndexFieldNames(indice);
        }
    } else {
        const QString chave = Campo_FK_Resp(tipo);
        // Clearing the links first means that the loop has to write just the marked rows; unmarked
        // candidates lose their link without a check of what was stored before.
        if (edicao) {
            q.setSql(QStringLiteral("delete from ") + tabela + QStringLiteral("\r\nwhere id_pergunta = :ID"));
            q.param(QStringLiteral("ID")).setInteger(id);
            q.execute();
        }
        const bool produto = tipo == tpProduto;
        // The test of comRespostas ends the loop at once when nothing is marked, leaving an edited
        // question without links.
        for (respostas.first(); comRespostas && !respostas.eof(); respostas.next()) {
            if (texto(respostas, "MARCADO") != QLatin1String("S"))
                continue;
            // For products the size is part of the match, so the same product can be linked once
            // for each of its sizes.
            q.setSql(QStringLiteral("update or insert into ") + tabela +
                     QStringLiteral("\r\n(ID_PERGUNTA, ") + chave +
                     QStringLiteral(", QTD_MAX, PRC_PROMOCIONAL") +
                     (produto ? QStringLiteral(", ID_TAMANHO") : QString()) +
                     QStringLiteral(")\r\nvalues \r\n(:ID_PERGUNTA, :") + chave +
                     QStringLiteral(", :QTD_MAX, :PRC_PROMOCIONAL") +
                     (produto ? QStringLiteral(", :ID_TAMANHO") : QString()) +
                     QStringLiteral(")\r\nmatching (ID_PERGUNTA, ") + chave +
                     (produto ? QStringLiteral(", ID_TAMANHO") : QString()) + QStringLiteral(")"));
            q.param(QStringLiteral("ID_PERGUNTA")).setInteger(id);
            q.param(chave).setInteger(respostas.fieldByName(chave).asInteger());
            const qint64 qtdMax = respostas.fieldByName(QStringLiteral("QTD_MAX")).asInteger();
            // A quantity of 0 or less is stored as 999, while 3 stays 3.
            q.param(QStringLiteral("QTD_MAX")).setInteger(qtdMax <= 0 ? 999 : qtdMax);
            const auto &promo = respostas.fieldByName(QStringLiteral("PRC_PROMOCIONAL"));
            // Null is kept apart from 0, so a row without a promotional price is not saved as one
            // with a price of zero.
            if (promo.isNull())
                q.param(QStringLiteral("PRC_PROMOCIONAL")).setNull();
            else
                q.param(QStringLiteral("PRC_PROMOCIONAL")).setCurrency(promo.asCurrency());
            if (produto)
                ligaNuloOuInteiro(q.param(QStringLiteral("ID_TAMANHO")),
                                  respostas.fieldByName(QStringLiteral("ID_TAMANHO")).value());
            q.execute();
        }
    }
    // Question and answers become permanent together; a return before this point would lose both.
    t.commit();
    return id;
}

// One link is enough for the answer, so the query asks for a single row and tests just whether it
// came.
bool PerguntaEmUso(platform::db::Connection &conexao, int idPergunta)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select first 1 1 from TB_EST_PERGUNTA where ID_PERGUNTA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idPergunta);
    q.open();
    return !q.eof();
}

QString SQLProdutosVinculados(int tipo)
{
    return QStringLiteral("select ") + SQLDescricaoComNivel() + SufixoTamanho(true) +
           QStringLiteral(" as DESC_COM_NIVEL from TB_EST_PRODUTO tl\n") +
           SQLJoinProduto(QStringLiteral("tl")) +
           QStringLiteral("inner join tb_est_pergunta tperg on tperg.id_estoque = tbe.id_estoque \n"
                          "left join tb_brask_tamanho tct on tct.id_favorito = tbe.id_favorito \n"
                          "left join TB_EST_TAMANHO tet on tet.id_estoque = tbe.id_estoque and "
                          "tet.id_tamanho = tct.id_tamanho\n"
                          "where tperg.id_pergunta = :id_pergunta ") +
           Where_Tabela_Listar(tipo, QStringLiteral("and")) +
           QStringLiteral("and (tct.id_tamanho = tperg.id_tamanho or tperg.id_tamanho is null) "
                          "and (tet.status = 'A' or tet.status is null)");
}

// The list comes in the order the database returns it, as the statement sets none; a question
// without linked products gives an empty list.
QStringList ProdutosVinculados(platform::db::Connection &conexao, int tipo, int idPergunta)
{
    QStringList produtos;
    platform::db::Query v(conexao, SQLProdutosVinculados(tipo));
    v.param(QStringLiteral("id_pergunta")).setInteger(idPergunta);
    for (v.open(); !v.eof(); v.next())
        produtos << v.field(0).asString();
    return produtos;
}

// An unknown id gives nullopt, so the caller can tell it from a question whose values are empty.
// OBRIGATORIA counts as true for "S" alone.
std::optional<TDadosPergunta> LePergunta(platform::db::Connection &conexao, int idPergunta)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select * from TB_BRASK_PERGUNTAS where ID_PERGUNTA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idPergunta);
    q.open();
    if (q.eof())
        return std::nullopt;
    TDadosPergunta d;
    d.idPergunta = idPergunta;
    d.pergunta = q.field(QStringLiteral("PERGUNTA")).asString();
    d.tipo = q.field(QStringLiteral("TIPO")).asInteger();
    d.obrigatoria = q.field(QStringLiteral("OBRIGATORIA")).asString() == QLatin1String("S");
    d.respMin = q.field(QStringLiteral("RESP_MIN")).asInteger();
    d.respMax = q.field(QStringLiteral("RESP_MAX")).asInteger();
    d.itensMin = q.field(QStringLiteral("ITENS_MIN")).asInteger();
    d.itensMax = q.field(QStringLiteral("ITENS_MAX")).asInteger();
    return d;
}

// The union puts three groups under one sort: 0 for the "<Todas>" entry, 1 for named categories
// and 2 for "<Sem Categoria>". Ordering by columns 1 and 3 therefore gives "<Todas>" first, then
// the categories by description, and the one without category last. The second select takes a
// single row from the listed table, so "<Todas>" is missing when that table is empty.
std::vector<TCategoriaEmUso> CategoriasEmUso(platform::db::Connection &conexao, int tipo)
{
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "select distinct case when tpca.id_categoria is not null then 1 else 2 end as ordem,\r\n"
            "tpca.id_categoria, coalesce(tpca.descricao, '<Sem Categoria>') as descricao\r\nfrom ") +
            Tabela_Listar(tipo) + QStringLiteral(" tl\r\n") + Join_Tabela_Listar(tipo) +
            QStringLiteral("\r\nleft join tb_prevenda_categ_adicional tpca \r\non ") +
            (tipo == tpProduto ? QStringLiteral("tbe") : QStringLiteral("tl")) +
            QStringLiteral(".id_categoria = tpca.id_categoria\r\n") +
            Where_Tabela_Listar(tipo, QStringLiteral("where")) +
            QStringLiteral(
                "\r\nunion\r\nselect first 1 0 as ordem, -1 as id_categoria, '<Todas>' as descricao\r\n"
                "from ") +
            Tabela_Listar(tipo) + QStringLiteral(" tl order by 1, 3"));
    std::vector<TCategoriaEmUso> categorias;
    for (q.open(); !q.eof(); q.next()) {
        const int ordem = q.field(QStringLiteral("ORDEM")).asInteger();
        // The group number decides the value stored with the description: -1 stands for all, 0 for
        // rows without a category, whose id is null in the result, and otherwise the category's
        // own id is used.
        categorias.push_back({q.field(QStringLiteral("DESCRICAO")).asString(), ordem == 0 ? QVariant(-1)
                                                                               : ordem == 2
                                                                                   ? QVariant(0)
                                                                                   : q.field(1).asVariant()});
    }
    return categorias;
}

} // namespace tavil::backoffice
