#include "pos/sale/entry/product_grid_search.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "pos/settings/item_types.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

namespace db = platform::db;

namespace {

// Typed texts are bound as VARCHAR(255): nothing longer can name a product.
constexpr int kTamanhoMaximoTexto = 255;

QString Limita(const QString &texto)
{
    return texto.left(kTamanhoMaximoTexto);
}

} // namespace

QString MontaFiltroTipoItem(db::Connection &conexao)
{
    QStringList ids;
    for (int id : TiposItemOcultos(conexao))
        ids << QString::number(id);
    if (ids.isEmpty())
        return QStringLiteral(" > -1 ");
    return QStringLiteral(" not in (") + ids.join(u',') + QStringLiteral(")");
}

QString TextoPesquisaProduto(const QString &comando)
{
    const qsizetype asterisco = comando.indexOf(u'*');
    return asterisco < 0 ? comando : comando.mid(asterisco + 1);
}

bool TextoIniciaPesquisa(const QString &texto)
{
    int letras = 0;
    for (const QChar c : texto)
        if (c.isLetter())
            ++letras;
    return texto.size() > 3 && letras >= 2;
}

QString ComandoDaLinhaEscolhida(const QString &comando, int idIdentificador)
{
    const qsizetype asterisco = comando.indexOf(u'*');
    const QString id = QString::number(idIdentificador);
    return asterisco < 0 ? id : comando.left(asterisco + 1) + id;
}

TConsultaGradeProdutos::TConsultaGradeProdutos(db::Connection &conexao, QString tipoPesquisa,
                                               QString filtroTipoItem, int tamanhoPagina)
    : m_conexao(conexao),
      m_comecando(tipoPesquisa.trimmed().toUpper() == QStringLiteral("COMEÇANDO")),
      m_filtroTipoItem(filtroTipoItem.isEmpty() ? QStringLiteral(" > -1 ") : std::move(filtroTipoItem)),
      m_tamanhoPagina(tamanhoPagina < 1 ? 1 : tamanhoPagina)
{
}

void TConsultaGradeProdutos::Consulta(const QString &texto)
{
    m_texto = Limita(texto);
    m_palavras.clear();
    if (!m_comecando)
        for (const QString &p : m_texto.split(u' ', Qt::SkipEmptyParts))
            m_palavras << shared::TextoPesquisa(p);
    m_linhas.clear();
    m_temMais = false;
    lePagina();
}

bool TConsultaGradeProdutos::LeProximaPagina()
{
    if (!m_temMais)
        return false;
    lePagina();
    return true;
}

void TConsultaGradeProdutos::lePagina()
{
    // 1. The page's product codes on the base tables, each way by its own index where it has one: the
    //    description (every word somewhere in its plain-text copy, upper case without accents, or the text
    //    at its beginning) and the reference's beginning. Active products and grades of the shown item types, by description.
    QString descricao;
    if (m_comecando) {
        descricao = QStringLiteral("est.DESCRICAO starting with cast(:TEXTO as varchar(255))");
    } else if (m_palavras.isEmpty()) {
        descricao = QStringLiteral("1 = 1");
    } else {
        QStringList partes;
        // LIKE scans faster than position(); the word's own "%", "_" and "\" are escaped, so they stay
        // plain characters.
        for (int i = 0; i < m_palavras.size(); ++i)
            partes << QStringLiteral("est.DESC_PESQUISA like cast(:P%1 as varchar(1024)) escape '\\'").arg(i);
        descricao = partes.join(QStringLiteral(" and "));
    }
    const QString ativos = QStringLiteral("est.STATUS = 'A' and coalesce(prd.STATUS, 'A') = 'A' "
                                          "and (est.ID_TIPOITEM is null or est.ID_TIPOITEM %1)")
                               .arg(m_filtroTipoItem);
    const QString estoqueAtivo = QStringLiteral("est.STATUS = 'A' and (est.ID_TIPOITEM is null or est.ID_TIPOITEM %1)")
                                     .arg(m_filtroTipoItem);
    // One code more than the page tells whether another page follows.
    // The descriptions are filtered first, in a derived table the optimizer keeps apart (its FIRST): joined
    // first, the words were tested after a join of every product, twice the cost of the scan itself.
    const QString sqlCodigos =
        QStringLiteral("select first %1 skip %2 ID_IDENTIFICADOR from ("
                       "select ide.ID_IDENTIFICADOR, est.DESCRICAO from ("
                       "select first 2147483647 est.ID_ESTOQUE, est.DESCRICAO, est.STATUS, est.ID_TIPOITEM "
                       "from TB_ESTOQUE est where %3 and %5) est "
                       "join TB_EST_IDENTIFICADOR ide on ide.ID_ESTOQUE = est.ID_ESTOQUE "
                       "left join TB_EST_PRODUTO prd on prd.ID_IDENTIFICADOR = ide.ID_IDENTIFICADOR "
                       "where %4 "
                       "union select prd.ID_IDENTIFICADOR, est.DESCRICAO from TB_EST_PRODUTO prd "
                       "join TB_EST_IDENTIFICADOR ide on ide.ID_IDENTIFICADOR = prd.ID_IDENTIFICADOR "
                       "join TB_ESTOQUE est on est.ID_ESTOQUE = ide.ID_ESTOQUE "
                       "where prd.REFERENCIA starting with cast(:TEXTO as varchar(255)) and %4) "
                       "order by DESCRICAO, ID_IDENTIFICADOR")
            .arg(m_tamanhoPagina + 1)
            .arg(m_linhas.size())
            .arg(descricao, ativos, estoqueAtivo);
    db::Query codigos(m_conexao, sqlCodigos);
    codigos.param(QStringLiteral("TEXTO")).setString(m_texto);
    for (int i = 0; i < m_palavras.size(); ++i) {
        QString palavra = m_palavras.at(i);
        palavra.replace(u'\\', QStringLiteral("\\\\"))
            .replace(u'%', QStringLiteral("\\%"))
            .replace(u'_', QStringLiteral("\\_"));
        codigos.param(QStringLiteral("P%1").arg(i)).setString(u'%' + palavra + u'%');
    }
    QStringList ids;
    m_temMais = false;
    for (codigos.open(); !codigos.eof(); codigos.next()) {
        if (ids.size() == m_tamanhoPagina) {
            m_temMais = true;
            break;
        }
        ids << QString::number(codigos.field(0).asInteger());
    }
    if (ids.isEmpty())
        return;

    // 2. Their rows from V_GRADE (the codes are integers read from the database), with today's price.
    const QString sql =
        QStringLiteral(
            "select gra.ID_ESTOQUE, gra.ID_IDENTIFICADOR, "
            "trim(gra.DESCRICAO || coalesce(' ' || gra.DESCRICAO_GRADE, '')) as DESCRICAO, gra.QTD_ATUAL, "
            "case when pre.PRC_VENDA > 0 then pre.PRC_VENDA else gra.PRC_VENDA end as PRC_VENDA, "
            "gra.QTD_RESERV, gra.TIPOITEM, gra.STATUS, gra.ID_TIPOITEM "
            "from V_GRADE gra "
            "left join TB_ESTOQUE_PRECOS pre on pre.ID_IDENTIFICADOR = gra.ID_IDENTIFICADOR "
            "and pre.DT_INICIO <= current_date and pre.DT_FIM >= current_date "
            "where gra.ID_IDENTIFICADOR in (%1) "
            "order by gra.DESCRICAO, gra.ID_IDENTIFICADOR")
            .arg(ids.join(u','));
    db::Query q(m_conexao, sql);
    for (q.open(); !q.eof(); q.next()) {
        TLinhaGradeProduto l;
        l.idEstoque = q.field(0).asInteger();
        l.idIdentificador = q.field(1).asInteger();
        l.descricao = q.field(2).asString();
        l.qtdAtual = q.field(3).asCurrency();
        l.prcVenda = q.field(4).asCurrency();
        l.qtdReserv = q.field(5).asCurrency();
        l.tipoItem = q.field(6).asString();
        l.status = q.field(7).asString();
        l.idTipoItem = q.field(8).asInteger();
        m_linhas << l;
    }
}

} // namespace tavil::pos
