#pragma once

#include <optional>

#include <QList>
#include <QSet>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/business/issuer_facts.h"

namespace tavil::platform::db {
class Connection;
}

// What the line-item editor's tabs read besides the line itself: the CFOPs of a group with their stock
// movement, the active units with their conversion, a unit's fractional sale, the product's similar items and
// description, the chart accounts a line may post on, a serial's stock status, whether a lot was sold, the
// components a saved sale line removed and the company's Simples option. A failed read raises.
namespace tavil::backoffice::items {

struct TCfopItem
{
    QString cfop, descricao;
    QString movimento; // the stock write-off ("S", "E", "N"...); of "A" lines, the one of both ways
};

struct TUnidadeItem
{
    QString unidade; // trimmed
    platform::Currency conversor;
    int operacao = 0;
};

struct TContaItem
{
    int id = 0;
    QString texto; // "COD_CONTA - DESCRICAO", trimmed
};

class TConsultasItem
{
public:
    explicit TConsultasItem(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // The CFOPs whose first digit is `digito`, by code (texts as stored).
    QList<TCfopItem> CFOPsDoGrupo(const QString &digito) const;
    // The units with STATUS "A" (or none), by name.
    QList<TUnidadeItem> UnidadesAtivas() const;
    // The unit's VENDA_FRACIONADA as stored; empty when there is no such unit.
    QString VendaFracionada(const QString &unidade) const;

    bool TemSimilares(int idIdentificador) const;
    // Nothing when the product is gone or has no description.
    std::optional<QString> DescricaoProduto(int idEstoque) const;

    // Active analytic accounts (13 characters and more) but cash and the sale's revenue, by code.
    QList<TContaItem> ContasPlano() const;

    // The status of the product's serial when it is in stock or sold (not "I"): the first by status;
    // nothing when the product has no such serial.
    std::optional<QString> SituacaoSerial(int idIdentificador, const QString &numero) const;
    // A lot an invoice or a coupon has already sold.
    bool LoteVendido(int idLote) const;
    // The product's stored lot of that number: its validity (null when it has none); nothing when the lot
    // number is new for the product.
    std::optional<QVariant> ValidadeLote(int idIdentificador, const QString &numero) const;
    // The identifiers a saved sale line's composition removed ("R").
    QSet<int> ComponentesRemovidos(int idNfvItem) const;

    // The company's Simples Nacional option.
    shared::TOpcaoSimples OpcaoSimplesEmitente() const;

private:
    platform::db::Connection &m_conexao;
};

// The chart accounts a purchase is charged to: the active analytic accounts (codes of 13 characters and
// more) but cash (1.01.01) and the sales revenue (3.01.01.01), by code; columns ID_CTAPLA, DESCRICAO,
// COD_CONTA.
QString SqlContasPlanoCompra();

} // namespace tavil::backoffice::items
