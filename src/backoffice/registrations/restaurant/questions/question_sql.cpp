/*
 * Builds SQL text for restaurant sale questions and holds the process-wide switch that decides
 * whether its restaurant parts appear. LeBraskNovo only reads the setting from the database; the
 * value takes effect once it is handed to DefineBraskNovo, so that must happen before any text is
 * built. The overloads without a braskNovo argument take the stored switch and pass it on, while
 * the others depend on their arguments alone. SQL_Perguntas assembles the smaller fragments into
 * one statement, and these agree on the table aliases tbe, tei, tn1, tn2, tet and tct, so renaming
 * one means changing them together.
 */
#include "backoffice/registrations/restaurant/questions/question_sql.h"

#include <stdexcept>

#include <QRegularExpression>

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/restaurant_sql.h"

namespace tavil::backoffice {

namespace {

// Stays off until DefineBraskNovo runs. A statement built earlier keeps the text it was built
// with.
bool g_braskNovo = false;

// The names are compared as the catalogue stores them, so unquoted identifiers must be passed in
// upper case.
bool colunaExiste(platform::db::Connection &conexao, const QString &tabela, const QString &coluna)
{
    platform::db::Query q(conexao, QStringLiteral("select 1 from RDB$RELATION_FIELDS where "
                                                  "RDB$RELATION_NAME = :T and RDB$FIELD_NAME = :C"));
    q.param(QStringLiteral("T")).setString(tabela);
    q.param(QStringLiteral("C")).setString(coluna);
    q.open();
    return !q.eof();
}

// The answers of one question joined into one text of at most 1000 characters.
QString ListaRespostasSQL(const QString &coluna, const QString &subconsulta)
{
    // LIST separates with a bare comma, so the blank put before each value yields ", " and trim
    // drops the leading one: A and B become " A, B", then "A, B". That blank counts towards the
    // 1000 characters. Null values are skipped, and a question without answers gives null. The
    // order comes from the ORDER BY inside subconsulta, which must also expose coluna.
    return QStringLiteral("cast((select trim(substring(list(' ' || ") + coluna +
           QStringLiteral(") from 1 for 1000)) from ( ") + subconsulta +
           QStringLiteral(" )) as varchar(1000)) as opcoes_resp ");
}

} // namespace

bool BraskNovo()
{
    return g_braskNovo;
}

void DefineBraskNovo(bool ligado)
{
    g_braskNovo = ligado;
}

bool LeBraskNovo(platform::db::Connection &conexao)
{
    // The column is looked up first because a select naming a missing column would fail. Once it
    // exists it alone decides: an empty table means off, and the parameter is not consulted.
    if (colunaExiste(conexao, QStringLiteral("RDB$SUP"), QStringLiteral("BRASK_NOVO"))) {
        platform::db::Query q(conexao, QStringLiteral("select first 1 BRASK_NOVO from RDB$SUP"));
        q.open();
        return !q.eof() && q.field(0).asInteger() == 1;
    }
    return shared::LeParametro(conexao, QStringLiteral("BRASK_NOVO")) == QLatin1String("S");
}

int CorTipoPergunta(int tipo)
{
    switch (tipo) {
    case tpObservacao:
        return kCorObservacao;
    case tpAdicional:
        return kCorAdicional;
    case tpProduto:
        return kCorProduto;
    // Covers tpNaoDefinido and every unknown value, matching the last branch of SQL_Perguntas.
    default:
        return kCorNaoDefinido;
    }
}

QString FiltroTipoPergunta(const QString &alias, bool todosTipos, const QString &conector)
{
    return FiltroTipoPergunta(alias, todosTipos, conector, BraskNovo());
}

QString FiltroTipoPergunta(const QString &alias, bool todosTipos, const QString &conector, bool braskNovo)
{
    return shared::FiltroTipoPergunta(alias, todosTipos, conector, braskNovo);
}

QString SufixoTamanho(bool abreviacao)
{
    // Starts with || and so must follow a text expression, in a statement that joins the size
    // table as tct. Without a size the inner concatenation is null and coalesce turns it into '',
    // keeping the description; with abbreviation G it adds " - (G)".
    return QStringLiteral(" || coalesce(' - (' || tct.") +
           (abreviacao ? QStringLiteral("abreviacao") : QStringLiteral("descricao")) +
           QStringLiteral(" || ')', '')");
}

QString ColunaQtdFichaTecnica(const QString &expressao, bool zero, bool soma)
{
    return ColunaQtdFichaTecnica(expressao, zero, soma, BraskNovo());
}

QString ColunaQtdFichaTecnica(const QString &expressao, bool zero, bool soma, bool braskNovo)
{
    return shared::ColunaQtdFichaTecnica(expressao, zero, soma, braskNovo);
}

QString ColunaQtdTamanhos(const QString &expressao, bool zero, bool comAlias)
{
    return ColunaQtdTamanhos(expressao, zero, comAlias, BraskNovo());
}

QString ColunaQtdTamanhos(const QString &expressao, bool zero, bool comAlias, bool braskNovo)
{
    return shared::ColunaQtdTamanhos(expressao, zero, comAlias, braskNovo);
}

QString SQLDescricaoComNivel()
{
    // Each separator depends on its own level: "Camisa", "Azul" and "M" give "Camisa - Azul / M",
    // and without the first level "Camisa / M". The coalesces keep a missing level from making the
    // whole text null.
    return QStringLiteral(
        "trim((TBE.DESCRICAO  || (CASE WHEN TN1.DESCRICAO IS NOT NULL THEN ' - ' ELSE '' END) "
        "|| COALESCE(TN1.DESCRICAO,'') || (CASE WHEN TN2.DESCRICAO IS NOT NULL THEN ' / ' "
        "ELSE '' END) || COALESCE(TN2.DESCRICAO,''))) ");
}

QString SQLJoinProduto(const QString &alias)
{
    // The order matters because tbe is reached through tei. Levels are optional and use left
    // joins, so products without a grid stay in the result. The table behind the alias must have
    // id_identificador, id_nivel1 and id_nivel2.
    return QStringLiteral(
               "inner join TB_EST_IDENTIFICADOR tei on tei.id_identificador = %1.id_identificador\n"
               "inner join TB_ESTOQUE tbe on tei.id_estoque = tbe.id_estoque\n"
               "left join TB_EST_PROD_NIVEL1 tn1 on %1.id_nivel1 = tn1.id_nivel1\n"
               "left join TB_EST_PROD_NIVEL2 tn2 on %1.id_nivel2 = tn2.id_nivel2\n")
        .arg(alias);
}

// SQL_Perguntas spells these table names out in its own text, so a changed name must be changed
// there too.
QString Tabela_Pergunta()
{
    return QStringLiteral("TB_BRASK_PERGUNTAS");
}

QString TabelaResp_Obs()
{
    return QStringLiteral("TB_BRASK_RESP_OBS");
}

QString TabelaResp_Adicional()
{
    return QStringLiteral("TB_BRASK_RESP_ADIC");
}

QString TabelaResp_Produto()
{
    return QStringLiteral("TB_BRASK_RESP_PROD");
}

QString SQL_Perguntas(const QStringList &colunas, const QString &where, const QString &tabelaJuncao)
{
    if (!tabelaJuncao.isEmpty() &&
        tabelaJuncao.compare(QLatin1String("TB_EST_PERGUNTA"), Qt::CaseInsensitive) != 0)
        throw std::invalid_argument("SQL_Perguntas: join table not allowed");
    // Names cannot be bound as parameters, so each column must match this pattern before it enters
    // the text. "x as y" becomes "tj.x as y, ", whose trailing comma leads into the answers
    // column.
    static const QRegularExpression coluna(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*( as [A-Za-z_][A-Za-z0-9_]*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    QString colunasJuncao;
    QString juncao;
    if (!tabelaJuncao.isEmpty()) {
        for (const QString &c : colunas) {
            if (!coluna.match(c.trimmed()).hasMatch())
                throw std::invalid_argument("SQL_Perguntas: column not allowed");
            colunasJuncao += QStringLiteral("tj.") + c.trimmed() + QStringLiteral(", ");
        }
        juncao = QStringLiteral("inner join ") + tabelaJuncao +
                 QStringLiteral(" tj on tj.id_pergunta = tcp.id_pergunta ");
    }
    // The text is appended with "and" to each branch's tipo condition, so an OR inside it needs
    // its own parentheses or it would let in questions of other kinds.
    const QString filtroExtra = where.isEmpty() ? QString() : QStringLiteral(" and ") + where;
    // Every branch must return the same columns in the same order for the union, hence the shared
    // casts to varchar(15) and varchar(1000). With a join, a question comes out once for each
    // matching tj row.
    auto ramo = [&](const QString &tipo, const QString &respostas, const QString &filtro) {
        return QStringLiteral("select tcp.*, cast('") + tipo +
               QStringLiteral("' as varchar(15)) as descr_tipo, ") + colunasJuncao + respostas +
               QStringLiteral("from TB_BRASK_PERGUNTAS tcp ") + juncao + filtro + filtroExtra +
               QLatin1Char(' ');
    };

    const QString obs =
        ramo(QStringLiteral("Observacao"),
             ListaRespostasSQL(QStringLiteral("resposta"),
                               QStringLiteral("select tcro.resposta from TB_BRASK_RESP_OBS tcro "
                                              "where tcro.id_pergunta=tcp.id_pergunta order by tcro.ORDEM")),
             QStringLiteral("where tcp.tipo = 0"));
    const QString adic =
        ramo(QStringLiteral("Adicional"),
             ListaRespostasSQL(QStringLiteral("adicional"),
                               QStringLiteral("select tpa.adicional from TB_BRASK_RESP_ADIC tcra "
                                              "inner join TB_PREVENDA_ADICIONAL tpa on tpa.id_adicional = "
                                              "tcra.id_adicional where tcra.id_pergunta=tcp.id_pergunta "
                                              "order by tpa.adicional")),
             QStringLiteral("where tcp.tipo = 1"));
    // The size join accepts only active sizes, and the later condition then drops answers whose
    // size is inactive while keeping those without a size. "order by 2" sorts by ordem_desc, the
    // plain stock description without levels or size.
    const QString prod = ramo(
        QStringLiteral("Produto"),
        ListaRespostasSQL(
            QStringLiteral("descricao"),
            QStringLiteral("select ") + SQLDescricaoComNivel() + SufixoTamanho(true) +
                QStringLiteral(
                    " as DESCRICAO, tbe.descricao as ordem_desc "
                    "          from TB_EST_PRODUTO tep "
                    "inner join TB_BRASK_RESP_PROD tcr on tep.id_identificador = tcr.id_identificador ") +
                SQLJoinProduto(QStringLiteral("tep")) +
                QStringLiteral("left join TB_EST_TAMANHO tet on tet.id_estoque = tbe.id_estoque "
                               "and tet.id_tamanho = tcr.id_tamanho and tet.status = 'A' "
                               "left join tb_brask_tamanho tct on tct.id_tamanho=tet.id_tamanho "
                               "where tcr.id_pergunta=tcp.id_pergunta and tbe.STATUS = 'A' and "
                               "tep.STATUS = 'A' and (tcr.id_tamanho is null or tet.status='A') ") +
                FiltroTipoPergunta(QStringLiteral("tbe"), true, QStringLiteral(" and ")) +
                QStringLiteral(" order by 2")),
        QStringLiteral("where tcp.tipo = 2"));
    // Takes the remaining kinds, such as -1, so no question falls into two branches and union all
    // adds no duplicates. A null tipo satisfies none of the four conditions.
    const QString nenhum =
        ramo(QStringLiteral("Não Definido"), QStringLiteral("cast('' as varchar(1000)) as opcoes_resp "),
             QStringLiteral("where tcp.tipo <> 0 and tcp.tipo <> 1 and tcp.tipo <> 2"));
    return obs + QStringLiteral("union all ") + adic + QStringLiteral("union all ") + prod +
           QStringLiteral("union all ") + nenhum;
}

} // namespace tavil::backoffice
