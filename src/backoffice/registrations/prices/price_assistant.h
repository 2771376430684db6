#pragma once

#include <array>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// The sale-price assistant ("Assistente para calcular o preço de venda") without widgets: the cost
// (typed, or the composition's), the defaults of its six percentages, the markup computation with its
// explanation, and "Aplicar".
namespace tavil::backoffice {

struct TEntradasAssistente
{
    platform::Currency icmsSaida;
    platform::Currency custoOperacional;
    platform::Currency outrosImpostos;
    platform::Currency comissao;
    platform::Currency lucroDesejado;
    platform::Currency icmsEntrada;
};

struct TResultadoAssistente
{
    platform::Currency ctv;
    platform::Currency creditoIcms;
    platform::Currency mkd;
    platform::Currency precoVenda;
    // ICMS on the sale, operating cost, other taxes, commission, profit
    std::array<platform::Currency, 5> parcelas{};
    platform::Currency lucroBruto;
};

struct TCustoAssistente
{
    platform::Currency custo;
    bool daComposicao = false;
    QString rotulo1; // "Valor pago na última compra" / "Valor de custo do produto"
    QString rotulo2; // "c/ Frete + IPI + outras despesas + ST - Desconto" / "considerando a composição"
};

// Setting `Custo`: the cost given when above 0, else the composition's; raises std::runtime_error with
// the message the assistant shows when that is 0 as well.
TCustoAssistente CustoAssistente(platform::db::Connection &conexao, int idEstoque, platform::Currency custo);

// The defaults of the six edits for the product; `margemAnterior` gets the product's MARGEM_PV.
TEntradasAssistente PadroesAssistente(platform::db::Connection &conexao, int idEstoque, bool simplesNacional,
                                      platform::Currency *margemAnterior);

// The computation; raises std::runtime_error("A soma do Custo Total da Venda não pode exceder 100% do custo
// do preço de venda.") when the CTV is 100 or more.
TResultadoAssistente CalculaPrecoVenda(platform::Currency custo, const TEntradasAssistente &e);

// "Aplicar": the two shared parameters and, when the desired profit changed, MARGEM_PV of that product
// only; one transaction.
void AplicaAssistente(platform::db::Connection &conexao, int idEstoque, const TEntradasAssistente &e,
                      platform::Currency margemAnterior);

// The explanation panel's lines.
QStringList ExplicacaoAssistente(platform::Currency custo, const TEntradasAssistente &e,
                                 const TResultadoAssistente &r);

} // namespace tavil::backoffice
