#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// What the tax windows read beside their records: the company's state and regime, the benefit codes, a
// nature's description, and the statements of their grids and pickers (each whole table or view in the
// order the grid shows it). A failed read raises.
namespace tavil::backoffice {

class TConsultasTributos
{
public:
    explicit TConsultasTributos(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // V_EMITENTE's UF; empty without a company.
    QString UfEmpresa() const;
    // The nature's CSOSN is offered unless the company's Simples option is "N": a company that has not
    // informed it counts as in the Simples Nacional; false without a company.
    bool EmpresaNaoExcluidaDoSimples() const;
    // The benefit codes by code, and their keys in the same order.
    QStringList CodigosBeneficio() const;
    QList<int> IdsCodigosBeneficio() const;
    // The nature's description; empty when there is none.
    QString DescricaoNatureza(int idNatOpe) const;

    // The state rates, their ICMS and ICMS-ST bases and their CSTs per state.
    static QString TaxasUF();
    static QString BasesUF();
    static QString BasesSTUF();
    static QString CSTsUF();
    // The natures but the system's (key above 0) by CFOP, with the first 200 characters of their remark as
    // DESCOBSERVACAO.
    static QString Naturezas();
    // The tax indicators, and the active ones by description.
    static QString IndicadoresTributacao();
    static QString IndicadoresAtivos();
    // The CFOP and CST parametrisation by CFOP, CST, rate, CSOSN and NCM.
    static QString ParametrizacaoCFOP();
    // The CFOP conversions with both CFOPs' descriptions (DESC_ORIGEM, DESC_CONV) by the original CFOP.
    static QString ConversoesCFOP();
    // The means of transport of an import declaration by description.
    static QString ViasTransporte();

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
