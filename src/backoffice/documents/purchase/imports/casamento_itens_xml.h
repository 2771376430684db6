#pragma once

#include <optional>

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

// Which registered product an item of a supplier's NF-e stands for: the supplier's own code first, then
// (when the import suggests items) the GTIN, the exact description and the description's first 20 characters.
// Its look-ups are ReusedQuery reads: under a QueryPoolScope on the connection (the imports open one for
// their items) each text is prepared once and every look-up reads in the scope's one read-only transaction.
namespace tavil::backoffice {

// Binds :CNPJ_MASCARA and :CNPJ to a supplier's CNPJ (kept masked or as digits).
void BindCnpjFornecedorXml(platform::db::Query &q, const QString &cnpj);

// A product's description with its grid levels (DESC_COM_NIVEL): " - " and the level-1 description when there
// is one, " / " and the level-2 description when there is one.
QString DescricaoComNiveisXml(const QString &descricao, const QString &nivel1, const QString &nivel2);

// An active supplier-code link of an active product (TB_ESTOQUE_FORNECEDOR).
struct TVinculoFornecedorXml
{
    int idIdentificador = 0;
    QString codigo, unidade, cst, csosn, cstCofins, cstPis, cfop;
    platform::Currency cofins, pis, aliqIcms, mva;
};

// An active product found for the item.
struct TProdutoXml
{
    int idIdentificador = 0;
    int idEstoque = 0;
    QString descricao; // with its group levels ("X - LEVEL1 / LEVEL2")
    QString unidade, ncm, gradeSerie;
};

struct TItemParaCasar
{
    QString cProd, cEAN, cEANTrib, descricao;
};

struct TCasamentoItem
{
    int situacao = 1; // 1 not found, 2 suggested, 3 linked by the supplier's code
    std::optional<TVinculoFornecedorXml> vinculo;
    std::optional<TProdutoXml> produto;
    bool maisDeUm = false; // a look-up found several products (the most recent was taken)
};

struct TOpcoesCasamento
{
    bool sugerir = true; // IMP_XML_SUGERIR_ITEM = "S"
    bool desconsiderarEAN = false;
    bool desconsiderarDescricao = false;
};

// The matching of one document: the supplier's links are read once (the supplier found by its CNPJ, kept
// masked or as digits); GTINs through the bar-code index; the description only for items still unmatched.
class TCasamentoItensXml
{
public:
    TCasamentoItensXml(platform::db::Connection &conexao, const QString &cnpjFornecedor,
                       TOpcoesCasamento opcoes);

    TCasamentoItem Casa(const TItemParaCasar &item);
    // Whether the supplier already has its code `cProd` linked to that identifier (any link row of the
    // active supplier, read once with the links): the rule of ItemParametrizado.
    bool ItemParametrizado(int idIdentificador, const QString &cProd) const
    {
        return m_parametrizados.contains(qMakePair(cProd, idIdentificador));
    }
    // Descriptions of the items for which several products were found.
    const QStringList &ItensComVariosProdutos() const { return m_varios; }
    // "Mais de um produto encontrado para os itens: \r" + the descriptions + "\r\rO sistema selecionou o
    // último item localizado."; empty when there are none.
    QString MensagemVariosProdutos() const;

private:
    std::optional<TProdutoXml> busca(const QString &condicao, const QString &valor, const QString &valor2,
                                     bool &maisDeUm);

    platform::db::Connection &m_conexao;
    TOpcoesCasamento m_opcoes;
    QHash<QString, TVinculoFornecedorXml> m_vinculos;
    QSet<QPair<QString, int>> m_parametrizados;
    QStringList m_varios;
};

} // namespace tavil::backoffice
