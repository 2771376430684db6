#include "pos/sale/entry/product_grid_search.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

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
    db::Query q(conexao, QStringLiteral("select ID_TIPOITEM from TB_EST_TIPO_ITEM_SIS "
                                        "where EXIBIR_NFCE = 'N' order by ID_TIPOITEM"));
    QStringList ids;
    for (q.open(); !q.eof(); q.next())
        if (!q.field(0).isNull())
            ids << QString::number(q.field(0).asInteger());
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
        for (const QString &p : m_texto.toUpper().split(u' ', Qt::SkipEmptyParts))
            m_palavras << p;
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
    // The description condition: every word somewhere in it, or the text at its beginning.
    QString descricao;
    if (m_comecando) {
        descricao = QStringLiteral("gra.DESCRICAO starting with cast(:TEXTO as varchar(255))");
    } else if (m_palavras.isEmpty()) {
        descricao = QStringLiteral("1 = 1");
    } else {
        QStringList partes;
        for (int i = 0; i < m_palavras.size(); ++i)
            partes << QStringLiteral("gra.DESCRICAO collate UNICODE_CI_AI containing "
                                     "cast(:P%1 as varchar(255))")
                          .arg(i);
        descricao = partes.join(QStringLiteral(" and "));
    }
    // One row more than the page tells whether another page follows.
    const QString sql =
        QStringLiteral(
            "select first %1 skip %2 gra.ID_ESTOQUE, gra.ID_IDENTIFICADOR, "
            "trim(gra.DESCRICAO || coalesce(' ' || gra.DESCRICAO_GRADE, '')) as DESCRICAO, gra.QTD_ATUAL, "
            "case when pre.PRC_VENDA > 0 then pre.PRC_VENDA else gra.PRC_VENDA end as PRC_VENDA, "
            "gra.QTD_RESERV, gra.TIPOITEM, gra.STATUS, gra.ID_TIPOITEM "
            "from V_GRADE gra "
            "left join TB_ESTOQUE_PRECOS pre on pre.ID_IDENTIFICADOR = gra.ID_IDENTIFICADOR "
            "and pre.DT_INICIO <= current_date and pre.DT_FIM >= current_date "
            "where ((%3) or gra.REFERENCIA starting with cast(:TEXTO as varchar(255))) "
            "and gra.STATUS = 'A' and gra.STATUS_GRADE = 'A' and (gra.ID_TIPOITEM is null or gra.ID_TIPOITEM %4) "
            "order by gra.DESCRICAO, gra.ID_IDENTIFICADOR")
            .arg(m_tamanhoPagina + 1)
            .arg(m_linhas.size())
            .arg(descricao, m_filtroTipoItem);
    db::Query q(m_conexao, sql);
    q.param(QStringLiteral("TEXTO")).setString(m_texto);
    for (int i = 0; i < m_palavras.size(); ++i)
        q.param(QStringLiteral("P%1").arg(i)).setString(m_palavras.at(i));
    int lidas = 0;
    m_temMais = false;
    for (q.open(); !q.eof(); q.next()) {
        if (lidas == m_tamanhoPagina) {
            m_temMais = true;
            break;
        }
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
        ++lidas;
    }
}

} // namespace tavil::pos
