#pragma once

#include <QList>
#include <QString>

#include "shared/routines/business/issuer_facts.h"

namespace tavil::platform::db {
class Connection;
}

// What the settings windows read outside the settings themselves: the company's line of business and
// regime, and the active invoice series and models of the sale invoice.
namespace tavil::backoffice {

struct TSerieModeloNFe
{
    int idSerMod = 0;
    QString serie, modelo;
};

class TConsultasParametrizacao
{
public:
    explicit TConsultasParametrizacao(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // TB_EMITENTE's ID_RAMO; 0 without a company or when it cannot be read.
    int RamoEmpresa() const;
    // The company's Simples Nacional option; SemEmpresa without a company or when it cannot be read.
    shared::TOpcaoSimples OpcaoSimplesEmpresa() const;
    // The active series but those of the NFC-e (65), the SAT (59) and the "NS" model, by key. A failed read
    // raises platform::db::DbError.
    QList<TSerieModeloNFe> SeriesNFe() const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
