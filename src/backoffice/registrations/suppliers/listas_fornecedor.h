#pragma once

#include <QList>
#include <QString>

#include "backoffice/registrations/customers/listas_cliente.h"
#include "backoffice/registrations/tax/tabelas_fiscais.h"

namespace tavil::platform::db {
class Connection;
}

// What the supplier form and its product dialog offer in their lists, and the sharing switch of the
// supplier's product codes. Countries and lines of business are the customer form's lists, the ICMS
// situations the tax code tables'. A failed read raises.
namespace tavil::backoffice {

class TListasFornecedor
{
public:
    explicit TListasFornecedor(platform::db::Connection &conexao) : m_conexao(conexao) {}

    QList<TOpcaoCliente> Paises() const;
    QList<TOpcaoCliente> Ramos() const;
    // The cities of a state by name.
    QList<TOpcaoCliente> Cidades(const QString &uf) const;

    // Code and description, both trimmed: CSOSN and CST by code, the active units and `unidade` whatever its
    // state by unit, the entry CFOPs (below 3999) and the IPI situations by code.
    QList<TCodigoDescricao> CSOSN() const;
    QList<TCodigoDescricao> CST() const;
    QList<TCodigoDescricao> Unidades(const QString &unidade) const;
    QList<TCodigoDescricao> CFOPsEntrada() const;
    QList<TCodigoDescricao> CstIpi() const;

    // TB_MULTI_CONFIG.SINC_ESTOQUE_FORNECEDOR "1": the codes are shared between companies (false when it
    // cannot be read).
    bool CodigosCompartilhados() const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
