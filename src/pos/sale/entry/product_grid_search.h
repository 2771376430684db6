#pragma once

#include <QList>
#include <QString>
#include <QVector>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The product grid that drops under the command line while a description or reference is typed: when a
// key starts a search, the query over V_GRADE (read a page at a time) and the command text a chosen row
// leaves. No widgets: the sale screen shows the rows.
namespace tavil::pos {

// The item-type condition of the searches: " not in (" + the types whose EXIBIR_NFCE is "N" + ")", or
// " > -1 " when none is hidden. Built from the integers the database holds.
QString MontaFiltroTipoItem(platform::db::Connection &conexao);

// The text the search looks for: the command text, or what follows its first "*".
QString TextoPesquisaProduto(const QString &comando);
// Whether a search text starts the search by itself: more than 3 characters, at least 2 of them letters.
bool TextoIniciaPesquisa(const QString &texto);
// The command text a chosen row leaves: the row's id, after "<qty>*" when the command held a "*".
QString ComandoDaLinhaEscolhida(const QString &comando, int idIdentificador);

// One row of the grid.
struct TLinhaGradeProduto
{
    int idEstoque = 0;
    int idIdentificador = 0;
    QString descricao; // the product's description, with its grade's
    platform::Currency qtdAtual;
    platform::Currency prcVenda; // today's price from TB_ESTOQUE_PRECOS when above 0, else the product's
    platform::Currency qtdReserv;
    QString tipoItem;
    QString status;
    int idTipoItem = 0;
};

// The search of one text: "COMEÇANDO" (any case) searches descriptions beginning with the text as typed,
// any other kind every blank-separated word anywhere in the description (case and accents aside); both
// take references beginning with the text. Active products and grades, shown item types only, ordered
// by description. The text and each word are bound values.
class TConsultaGradeProdutos
{
public:
    TConsultaGradeProdutos(platform::db::Connection &conexao, QString tipoPesquisa, QString filtroTipoItem,
                           int tamanhoPagina = 50);

    // Runs the search of `texto` and reads its first page.
    void Consulta(const QString &texto);
    // Reads the next page into the rows; false when there was none.
    bool LeProximaPagina();

    const QVector<TLinhaGradeProduto> &linhas() const { return m_linhas; }
    bool temMais() const { return m_temMais; }
    bool comecando() const { return m_comecando; }

private:
    void lePagina();

    platform::db::Connection &m_conexao;
    bool m_comecando;
    QString m_filtroTipoItem;
    int m_tamanhoPagina;
    QString m_texto;
    QStringList m_palavras;
    QVector<TLinhaGradeProduto> m_linhas;
    bool m_temMais = false;
};

} // namespace tavil::pos
